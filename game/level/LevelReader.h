#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/LevelFile.h"

class LevelObjectFactories;

// Reads a level file and checks all of it before anything is built: every field of every
// piece and object against its type in the registration table, every distance against the
// course's length, every id, and every binding's event, operation, target and argument.
// Each fault names the file, the entry (its list, index, id and type) and the field:
//   levels/mode1/level2.json: course 3 "kicker" (ramp): /height: expected a number, found a
//   string
// A file with any fault does not load: the read gives none and the faults say why.
class LevelReader {
public:
    explicit LevelReader(const LevelObjectFactories& table);

    // The file of a mode's level under the asset roots: levels/mode<m>/level<k>.json.
    static std::string PathOf(int mode, int level);

    // A file under the asset roots (see PathOf).
    std::optional<LevelFile> Load(std::string_view relativePath);
    // Text that came from fileName.
    std::optional<LevelFile> Parse(std::string_view text, std::string fileName);

    // The faults of the last read.
    const std::vector<std::string>& errors() const { return errors_; }

private:
    const LevelObjectFactories& table_;
    std::vector<std::string> errors_;
};
