#pragma once

#include <optional>

#include "game/level/LevelFile.h"

// The checked file of a mode's level for its picture on the level card. A level without a
// file has no picture and says nothing (the row may be longer than the levels made so far);
// a file with faults logs them, as the game itself would when it loads that level.
std::optional<LevelFile> ReadLevelForPicture(int modeNo, int levelNo);
