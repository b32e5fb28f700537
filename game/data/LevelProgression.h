#pragma once

#include <cstdint>
#include <functional>

class GameSettings;

// What finishing (or skipping) a level moves the selection to: the next level of the mode,
// else level 1 of the next mode (which is unlocked), each with its level flag stored; after
// the last level of the last mode a random level of that mode and no flag. A next mode
// that is coming soon, or has no levels, counts as no next mode: it has no scene to load.
class LevelProgression {
public:
    // A whole number from min to max inclusive; the caller supplies the game's random source.
    using Pick = std::function<std::int32_t(std::int32_t min, std::int32_t max)>;

    // playedModeNo and playedLevelNo are the level just played. False (and a log line, with
    // nothing changed) when that mode is not in the catalogue.
    static bool Advance(GameSettings& settings, std::int32_t playedModeNo,
                        std::int32_t playedLevelNo, const Pick& pick);
};
