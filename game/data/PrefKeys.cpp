/*
 * Builds the numbered preference keys and tests flags. Saved progress is found by these exact
 * spellings, so a changed prefix would lose it. The separator keeps mode 1 level 11 ("M1_L11")
 * apart from mode 11 level 1 ("M11_L1").
 */
#include "game/data/PrefKeys.h"

#include "engine/platform/Prefs.h"

std::string PrefKeys::Mode(int modeId) {
    return "M" + std::to_string(modeId);
}

std::string PrefKeys::Level(int modeNo, int levelNo) {
    return "M" + std::to_string(modeNo) + "_L" + std::to_string(levelNo);
}

std::string PrefKeys::Vehicle(int vehicleId) {
    return "V_" + std::to_string(vehicleId);
}

std::string PrefKeys::Character(int characterId) {
    return "ChLock" + std::to_string(characterId);
}

std::string PrefKeys::VehicleAdCount(int vehicleId) {
    return "AdCount" + std::to_string(vehicleId);
}

// A key never written reads as 0 and so counts as not set.
bool PrefKeys::IsSet(std::string_view key) {
    return engine::Prefs::GetInt(key, 0) == 1;
}
