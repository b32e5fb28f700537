/*
 * Loads the level file behind a card's picture, giving nothing for numbers below 1 or a path that
 * is not found.
 */
#include "game/ui/menus/LevelPictureFile.h"

#include "engine/core/Log.h"
#include "engine/platform/AssetPaths.h"
#include "game/level/LevelObjectFactories.h"
#include "game/level/LevelReader.h"

std::optional<LevelFile> ReadLevelForPicture(int modeNo, int levelNo) {
    if (modeNo < 1 || levelNo < 1) return std::nullopt;
    const std::string path = LevelReader::PathOf(modeNo, levelNo);
    if (!engine::AssetPaths::Find(path)) return std::nullopt;
    LevelReader reader(LevelObjectFactories::Game());
    std::optional<LevelFile> level = reader.Load(path);
    // Logging does not change the result: the optional goes back just as Load returned it.
    for (const std::string& error : reader.errors()) engine::Log::Error("Level picture: " + error);
    return level;
}
