/*
 * Keeps the chosen level, mode, vehicle and character in the preference store, with every getter
 * and setter going through Read and Write. The cache fields only mirror the last access, so
 * assigning one directly is lost at the next read. Values are not checked against the catalogues
 * here.
 */
#include "game/data/Selections.h"

#include "engine/platform/Prefs.h"
#include "game/data/PrefKeys.h"

using engine::Prefs;

namespace {

// The getters are not const because reading overwrites the cache. A missing key yields 1 but is
// not written back.
std::int32_t Read(const char* key, std::int32_t& cache) {
    cache = Prefs::GetInt(key, 1);
    return cache;
}

void Write(const char* key, std::int32_t& cache, std::int32_t value) {
    cache = value;
    Prefs::SetInt(key, value);
}

}  // namespace

std::int32_t LevelSelection::LevelNo() {
    return Read(PrefKeys::LevelNo, levelNo);
}
void LevelSelection::SetLevelNo(std::int32_t value) {
    Write(PrefKeys::LevelNo, levelNo, value);
}
std::int32_t LevelSelection::ModeNo() {
    return Read(PrefKeys::ModeNo, modeNo);
}
void LevelSelection::SetModeNo(std::int32_t value) {
    Write(PrefKeys::ModeNo, modeNo, value);
}
void LevelSelection::Reset() {
    SetLevelNo(1);
    SetModeNo(1);
}

std::int32_t VehicleSelection::Id() {
    return Read(PrefKeys::VehicleId, id);
}
void VehicleSelection::SetId(std::int32_t value) {
    Write(PrefKeys::VehicleId, id, value);
}
void VehicleSelection::Reset() {
    SetId(1);
}

std::int32_t CharacterSelection::Id() {
    return Read(PrefKeys::CharacterId, id);
}
void CharacterSelection::SetId(std::int32_t value) {
    Write(PrefKeys::CharacterId, id, value);
}
void CharacterSelection::Reset() {
    SetId(1);
}

// Resets the stored choices only; goToGarage and fromScreen keep their values.
void Selections::Reset() {
    level.Reset();
    vehicle.Reset();
    character.Reset();
}
