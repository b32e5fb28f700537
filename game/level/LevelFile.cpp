/*
 * LevelFile::paint is an index into these names, so their order matters.
 */
#include "game/level/LevelFile.h"

const std::vector<std::string>& LevelFile::PaintNames() {
    static const std::vector<std::string> names = {"blue", "purple", "teal", "orange"};
    return names;
}
