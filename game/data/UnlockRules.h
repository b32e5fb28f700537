#pragma once

#include <cstdint>

// Levels and characters have no record of their own: their unlock state is read straight
// from the store. (Modes and vehicles answer for themselves: ModeDetail and VehicleData.)
class UnlockRules {
public:
    // Level n of mode m: its flag "M" + m + "_L" + n, or n is 1, or an unlock-all flag.
    static bool LevelUnlocked(std::int32_t modeNo, std::int32_t levelNo);
    // Character n: its flag "ChLock" + n.
    static bool CharacterUnlocked(std::int32_t characterId);
};
