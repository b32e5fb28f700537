#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The catalogue of game modes, in mode order: mode n is entry n - 1.
struct LevelsConfiguration {
    struct ModeDetail {
        std::int32_t id = 0;  // mode number, 1-based
        std::string name;
        bool unlockedByDefault = false;
        std::int32_t totalLevels = 0;         // levels are numbered 1..totalLevels
        bool isComingSoon = false;            // shown locked, cannot be selected
        std::vector<std::string> levelCards;  // sprite names of the level buttons
        bool unlocked = false;  // cache, written only by MarkAsUnlocked / MarkAsLocked

        // Stored flag "M" + id, else unlocked by default, else one of the unlock-all flags.
        // Reading leaves the cache as it is.
        bool Unlocked() const;
        void MarkAsUnlocked();
        void MarkAsLocked();
        // The card of level n: entry (n - 1) modulo the number of cards; empty without cards.
        std::string LevelCard(std::int32_t levelNo) const;
    };

    std::vector<ModeDetail> modesDetail;

    // Mode modeNo (1-based), or null when there is no such mode.
    ModeDetail* Mode(std::int32_t modeNo);
    const ModeDetail* Mode(std::int32_t modeNo) const;
};
