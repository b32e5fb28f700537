#pragma once

#include <cstdint>
#include <string>

// The player's current choices. The preference store is the source of truth: every read
// goes to it (default 1) and refreshes the cache field, every write updates the cache and
// is stored at once.
struct LevelSelection {
    std::int32_t levelNo = 1;
    std::int32_t modeNo = 1;

    std::int32_t LevelNo();
    void SetLevelNo(std::int32_t value);
    std::int32_t ModeNo();
    void SetModeNo(std::int32_t value);
    void Reset();
};

struct VehicleSelection {
    std::int32_t id = 1;

    std::int32_t Id();
    void SetId(std::int32_t value);
    void Reset();
};

struct CharacterSelection {
    std::int32_t id = 1;

    std::int32_t Id();
    void SetId(std::int32_t value);
    void Reset();
};

struct Selections {
    LevelSelection level;
    VehicleSelection vehicle;
    CharacterSelection character;
    // In-memory hand-off from the result and pause panels to the menu: open the garage,
    // remembering where it was asked for ("LC", "LF" or "Pause").
    bool goToGarage = false;
    std::string fromScreen;

    // Mode 1, level 1, vehicle 1, character 1 (the very first start of the game).
    void Reset();
};
