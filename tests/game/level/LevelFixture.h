/*
 * Gives the level tests one valid level as JSON and a reader to parse it with. A test takes
 * SmallLevel, may change a field, and passes it to Read; what went wrong is then found in the
 * reader's errors.
 */
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/level/LevelFile.h"
#include "game/level/LevelObjectFactories.h"
#include "game/level/LevelReader.h"
#include "tests/game/GameTestFixture.h"

// A small level that reads cleanly, for cases to break one field of: a straight, a kicker
// over a gap, a loop and a landing, with a checkpoint, coins, a barrel and a death zone.
inline nlohmann::json SmallLevel() {
    // Parsed anew on each call, so a test may change its copy freely. Tests pick entries by
    // position, such as objects 4 for speedZone, and rely on the total length of 156 m, so a new
    // or changed entry here can upset them.
    return nlohmann::json::parse(R"({
      "name": "Test Run",
      "parTime": 30,
      "start": {"at": [0, 50, 0], "heading": 0},
      "spawn": {"along": 5},
      "course": [
        {"type": "straight", "length": 40},
        {"type": "ramp", "id": "kicker", "length": 8, "height": 2, "pathReplaces": true},
        {"type": "gap", "length": 10, "drop": 2},
        {"type": "loop", "id": "hoop", "radius": 8, "pathSpeed": 15, "coins": 4},
        {"type": "movingPlatform", "id": "slider", "length": 10},
        {"type": "straight", "length": 60}
      ],
      "objects": [
        {"type": "checkpoint", "id": "gate", "along": 30,
         "onTriggerEnter": [{"call": "SubObjective.CompleteSubObjective", "target": "passGate"}]},
        {"type": "coinLine", "from": 10, "to": 22, "spacing": 4},
        {"type": "barrel", "along": 120, "across": 2},
        {"type": "crate", "along": 122, "across": 2},
        {"type": "trigger", "id": "speedZone", "along": 45,
         "onTriggerEnter": [{"call": "Mission.SetPathSpeed", "target": "mission", "arg": 12.5}]},
        {"type": "deathZone"}
      ],
      "finish": {"along": 140, "onTriggerEnter": [
        {"call": "SubObjective.CompleteSubObjective", "target": "crossLine"}]},
      "objectives": [{"id": "ride", "subObjectives": ["passGate", "crossLine"]}],
      "racingLine": [{"to": 40, "speedKmh": 50}, {"to": 155, "speedKmh": 40}]
    })");
}

class LevelTest : public GameTest {
protected:
    // Turns the JSON back into text so that it takes the reader's whole path. No file is opened:
    // the name only appears in error messages.
    std::optional<LevelFile> Read(const nlohmann::json& level,
                                  const std::string& file = "levels/test.json") {
        return reader.Parse(level.dump(), file);
    }

    LevelReader reader{LevelObjectFactories::Game()};
};
