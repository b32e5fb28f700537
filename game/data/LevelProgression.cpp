#include "game/data/LevelProgression.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "game/data/GameSettings.h"
#include "game/data/PrefKeys.h"

namespace {

// A mode announced as coming soon (or one without levels) has no scene to load: for the
// progression the modes end before it.
bool Playable(const LevelsConfiguration::ModeDetail& mode) {
    return !mode.isComingSoon && mode.totalLevels >= 1;
}

}  // namespace

bool LevelProgression::Advance(GameSettings& settings, std::int32_t playedModeNo,
                               std::int32_t playedLevelNo, const Pick& pick) {
    LevelsConfiguration& levels = settings.Configuration().levelsConfig;
    const LevelsConfiguration::ModeDetail* mode = levels.Mode(playedModeNo);
    if (!mode) {
        engine::Log::Error("Invalid mode number " + std::to_string(playedModeNo) +
                           ": the level progression has nothing to advance to.");
        return false;
    }
    LevelSelection& selection = settings.Selections().level;
    if (playedLevelNo + 1 <= mode->totalLevels) {
        selection.SetLevelNo(playedLevelNo + 1);
    } else if (LevelsConfiguration::ModeDetail* next = levels.Mode(playedModeNo + 1);
               next && Playable(*next)) {
        selection.SetModeNo(playedModeNo + 1);
        selection.SetLevelNo(1);
        next->MarkAsUnlocked();
    } else {
        // A mode without levels still leaves a valid level number behind.
        selection.SetLevelNo(pick(1, std::max(1, mode->totalLevels)));
        return true;
    }
    engine::Prefs::SetInt(PrefKeys::Level(selection.ModeNo(), selection.LevelNo()), 1);
    return true;
}
