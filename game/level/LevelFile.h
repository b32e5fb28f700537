#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/level/CourseLine.h"
#include "game/level/LevelFields.h"

// The argument a level file gives a bound operation: nothing, a value, or another object of
// the level by its id.
struct LevelBindingArgument {
    enum class Kind { None, Bool, Integer, Number, Text, Object };
    Kind kind = Kind::None;
    bool flag = false;
    int whole = 0;
    float number = 0;
    std::string text;  // the text, or the id of the object
};

// "This event of this object calls that operation on that target": one content binding.
struct LevelBinding {
    std::string event;      // onTriggerEnter
    std::string component;  // SubObjective
    std::string operation;  // CompleteSubObjective
    std::string target;     // an id of the level, or "mission"
    LevelBindingArgument argument;
};

// One entry of the course (a track piece) or of the objects placed on it.
struct PlacedObject {
    std::string type;
    std::string id;     // may be empty
    std::string label;  // how messages name it: course 3 "kicker" (ramp)
    LevelFields fields;
    std::vector<LevelBinding> bindings;
    int piece = -1;  // a track piece's index on the course line
};

struct LevelObjectiveSpec {
    std::string id;
    std::vector<std::string> subObjectives;  // their ids
};

// A stretch of the racing line: from where the last one ended (the spawn for the first) to
// `to`, moving across the road to `across` on the way, at one speed.
struct RacingStretch {
    float to = 0;
    float across = 0;
    float speedKmh = 0;
};

// A level as its file describes it, checked and laid out, not yet built.
struct LevelFile {
    struct Finish {
        float along = 0;
        float park = 12;  // metres past the line where the bike stops for the celebration
        std::vector<LevelBinding> bindings;
    };

    static constexpr const char* missionTarget = "mission";

    std::string file;
    std::string name;
    float parTime = 0;
    float completeDelay = 2;
    float deckWidth = 8;
    int paint = 0;  // the deck colour of pieces that name none
    engine::Vector3 start{0, 0, 0};
    float heading = 0;
    float spawnAlong = 0;
    Finish finish;
    std::vector<PlacedObject> course;
    std::vector<PlacedObject> objects;
    std::vector<LevelObjectiveSpec> objectives;
    std::vector<RacingStretch> racingLine;
    std::uint32_t scenerySeed = 1;
    // The looks the scene picks its sky from (engine sky presets), and the haze.
    std::vector<std::string> skies = {"Day"};
    float fogDensity = 0.0026f;
    CourseLine line;

    // The deck colours, by name, in the order of the course kit's decks.
    static const std::vector<std::string>& PaintNames();
};
