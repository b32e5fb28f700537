/*
 * Checks what LevelReader makes of sound, faulty, malformed and missing levels. The sound one is
 * compared with the numbers in SmallLevel; the faulty ones come from a table whose rows each spoil
 * a fresh copy and list the text the errors must contain. The reader's errors describe its latest
 * read, so the tests look at them straight after it. The last test reads the level files from the
 * asset folders.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/AssetPaths.h"
#include "tests/game/level/LevelFixture.h"

using json = nlohmann::json;

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

}  // namespace

TEST_F(LevelTest, ASoundFileReadsWithItsCourseLaidOut) {
    const std::optional<LevelFile> level = Read(SmallLevel());
    ASSERT_TRUE(level) << Joined(reader.errors());
    EXPECT_EQ(level->name, "Test Run");
    EXPECT_EQ(level->course.size(), 6u);
    EXPECT_EQ(level->objects.size(), 6u);
    // 40 + 8 + 10 + a loop of 2 x (8 + 6) + 10 + 60.
    EXPECT_FLOAT_EQ(level->line.length(), 156);
    // The ramp climbs 2 and the gap drops 2: the landing is back at the start's height.
    EXPECT_NEAR(level->line.At(48).position.y, 52, 1e-4f);
    // The gap ends at 40 + 8 + 10 = 58, so 60 is just past the landing. The loop then takes 28 m,
    // to 86, and the platform 10 m, to 96, which puts the place at 100 on the last straight.
    EXPECT_NEAR(level->line.At(60).position.y, 50, 1e-4f);
    // The loop's exit lane is a road's width and 2 m to the right of its entry.
    EXPECT_NEAR(level->line.At(100).position.x, 10, 1e-4f);
    EXPECT_EQ(level->racingLine.size(), 2u);
    EXPECT_EQ(level->objectives.at(0).subObjectives,
              (std::vector<std::string>{"passGate", "crossLine"}));

    // The file writes the call as one word, "Mission.SetPathSpeed"; the reader splits it at the
    // dot into component and operation. The kind of the argument says which of its fields holds
    // the value, here the number.
    const LevelBinding& speed = level->objects.at(4).bindings.at(0);
    EXPECT_EQ(speed.event, "onTriggerEnter");
    EXPECT_EQ(speed.component, "Mission");
    EXPECT_EQ(speed.operation, "SetPathSpeed");
    EXPECT_EQ(speed.argument.kind, LevelBindingArgument::Kind::Number);
    EXPECT_FLOAT_EQ(speed.argument.number, 12.5f);
    EXPECT_EQ(level->finish.bindings.at(0).target, "crossLine");
}

// Every fault names the file, the entry and the field, and the level does not load.
struct BadFile {
    // Also becomes the test's name through the lambda that ends the table, so it must be unique
    // and hold only letters and digits.
    const char* name;
    // Changes the test's own copy of SmallLevel in place, before it is read.
    std::function<void(json&)> spoil;
    std::vector<std::string> said;  // each must be in one error line
};

class BadLevelFile : public LevelTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadLevelFile, NamesFileEntryAndFieldAndDoesNotLoad) {
    json level = SmallLevel();
    GetParam().spoil(level);
    EXPECT_FALSE(Read(level, "levels/mode9/level4.json"));
    const std::vector<std::string>& errors = reader.errors();
    ASSERT_FALSE(errors.empty());
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the line begins with the file's name.
    for (const std::string& line : errors)
        EXPECT_EQ(line.rfind("levels/mode9/level4.json: ", 0), 0u) << line;
    // Every line gets a newline at its end and the expected texts contain none, so a match cannot
    // run over from one error into the next.
    const std::string all = Joined(errors);
    for (const std::string& text : GetParam().said)
        EXPECT_NE(all.find(text), std::string::npos) << "'" << text << "' not in:\n" << all;
}

// Indices count from 0 in the changes and in the messages alike. A message names the list and
// index, the id in quotes if the entry has one, the type in brackets, and then the path of the
// field inside that entry. Faults outside the course and objects lists give the path from the top
// of the file instead. Rewording an error in the reader means changing its row here.
INSTANTIATE_TEST_SUITE_P(
    Table, BadLevelFile,
    ::testing::Values(
        BadFile{"MissingField",
                [](json& l) { l["course"][1].erase("height"); },
                {"course 1 \"kicker\" (ramp): /height: missing (expected a number)"}},
        BadFile{"WrongType",
                [](json& l) { l["course"][0]["length"] = "long"; },
                {"course 0 (straight): /length: expected a number, found a string"}},
        BadFile{"UnknownPieceType",
                [](json& l) { l["course"][2]["type"] = "rmap"; },
                {"course 2 (rmap): /type: no piece type is named \"rmap\"", "straight, curve"}},
        BadFile{"UnknownObjectType",
                [](json& l) { l["objects"][1]["type"] = "coins"; },
                {"objects 1 (coins): /type: no object type is named \"coins\""}},
        BadFile{"ObjectLaidInTheCourse",
                [](json& l) {
                    // Braces holding only pairs that start with a string make a JSON object, so
                    // this replaces the whole last straight. The type exists, but as an object and
                    // not as a piece, which calls for a different message from an unknown name.
                    l["course"][5] = {{"type", "coin"}, {"along", 3}};
                },
                {"course 5 (coin): /type: \"coin\" is placed in objects"}},
        BadFile{"BindingTargetNobodyHas",
                [](json& l) { l["objects"][0]["onTriggerEnter"][0]["target"] = "nowhere"; },
                {"objects 0 \"gate\" (checkpoint): /onTriggerEnter/0/target: no objective, "
                 "sub-objective or object of this level has the id \"nowhere\""}},
        BadFile{"BindingTargetWithoutTheComponent",
                [](json& l) { l["objects"][0]["onTriggerEnter"][0]["target"] = "kicker"; },
                {"objects 0 \"gate\" (checkpoint): /onTriggerEnter/0/target: \"kicker\" has no "
                 "SubObjective"}},
        BadFile{"BindingToAnUnknownOperation",
                [](json& l) { l["objects"][0]["onTriggerEnter"][0]["call"] = "SubObjective.Win"; },
                {"/onTriggerEnter/0/call: \"SubObjective.Win\" is not an operation level files "
                 "may bind"}},
        BadFile{"BindingArgumentObjectMissing",
                [](json& l) {
                    // Replaces the whole binding, as the operation takes an object and not a
                    // number. The target is valid, so the only fault left is the id in the
                    // argument.
                    l["objects"][4]["onTriggerEnter"][0] = {{"call", "Mission.AssignRout"},
                                                            {"target", "mission"},
                                                            {"arg", {{"object", "noLoop"}}}};
                },
                {"objects 4 \"speedZone\" (trigger): /onTriggerEnter/0/arg: no object of this "
                 "level has the id \"noLoop\""}},
        BadFile{"FinishBindingTarget",
                [](json& l) { l["finish"]["onTriggerEnter"][0]["target"] = "crossLie"; },
                {"/finish/onTriggerEnter/0/target: no objective"}},
        BadFile{"PlaceBeyondTheCourse",
                [](json& l) { l["objects"][2]["along"] = 999; },
                {"objects 2 (barrel): /along: must be a place on the course, 0 to 156 m"}},
        BadFile{"MisspeltField",
                [](json& l) { l["course"][5]["lenght"] = 60; },
                {"course 5 (straight): /lenght: is not a field of a straight"}},
        BadFile{"IdUsedTwice",
                [](json& l) { l["objects"][4]["id"] = "gate"; },
                {"objects 4 \"gate\" (trigger): /id: the id \"gate\" is used twice"}},
        BadFile{"CheckBetweenFields",
                [](json& l) { l["objects"][1]["to"] = 5; },
                {"objects 1 (coinLine): /to: must be further along than from"}},
        BadFile{"ChoiceOutsideItsValues",
                [](json& l) { l["course"][4]["axis"] = "sideways"; },
                {"course 4 \"slider\" (movingPlatform): /axis: must be one of across, up, along"}},
        BadFile{"RacingLineGoingBack",
                [](json& l) { l["racingLine"][1]["to"] = 20; },
                {"/racingLine/1/to: must be further along than where the stretch starts"}},
        BadFile{"FinishBeforeTheSpawn",
                [](json& l) { l["finish"]["along"] = 2; },
                {"/finish/along: must be further along than the spawn"}},
        BadFile{"PathOfOnePoint",
                [](json& l) {
                    // Added behind the six objects already there, so the other entries keep their
                    // indices.
                    l["objects"].push_back(
                        {{"type", "path"}, {"id", "leap"}, {"points", {{40, 0, 0}}}});
                },
                {"(path): /points: expected at least two points [[x, y, z], ...]"}},
        BadFile{
            "PathGoingBack",
            [](json& l) {
                // The second point lies at 30, behind the first at 40.
                l["objects"].push_back({{"type", "path"}, {"points", {{40, 0, 0}, {30, 0, 1}}}});
            },
            {"(path): /points: each point must be further along"}},
        BadFile{"NoCourse",
                [](json& l) { l["course"] = json::array(); },
                {"levels/mode9/level4.json: /course: must lay at least one piece"}},
        BadFile{"UnknownSky",
                [](json& l) {
                    // "Day" is accepted at index 0, so the error must point to index 1 alone.
                    l["skies"] = {"Day", "Noon"};
                },
                {"/skies/1: must be one of Day"}},
        BadFile{"TopLevelMisspelt",
                [](json& l) { l["parTme"] = 20; },
                {"/parTme: is not a field of a level"}},
        BadFile{"NotALevelAtAll",
                [](json& l) {
                    // Replaces the whole document with a list, so there is no entry or field left
                    // to name.
                    l = json::array({1, 2});
                },
                {"expected a level"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelTest, ABrokenPieceIsTheFaultNotThePlacesBeyondIt) {
    // Without the gap's length the course cannot be laid past it; the objects placed there are
    // not blamed for it.
    json level = SmallLevel();
    // The gap starts at 48. The barrel at 120, the crate at 122, the finish at 140 and the racing
    // line up to 155 all lie beyond it, and each could add an error of its own; exactly one is
    // allowed.
    level["course"][2].erase("length");
    EXPECT_FALSE(Read(level));
    EXPECT_EQ(reader.errors().size(), 1u) << Joined(reader.errors());
}

TEST_F(LevelTest, MalformedAndMissingFilesSaySoAndLoadNothing) {
    EXPECT_FALSE(reader.Parse("{\"name\": \"x\",\n  \"parTime\": }", "levels/mode1/level7.json"));
    ASSERT_EQ(reader.errors().size(), 1u);
    EXPECT_EQ(reader.errors()[0].rfind("levels/mode1/level7.json: malformed JSON: ", 0), 0u)
        << reader.errors()[0];
    EXPECT_NE(reader.errors()[0].find("line 2"), std::string::npos) << reader.errors()[0];

    EXPECT_FALSE(reader.Load("levels/mode1/level99.json"));
    // Still one error and not two: a new read drops those of the read before it.
    ASSERT_EQ(reader.errors().size(), 1u);
    EXPECT_EQ(reader.errors()[0],
              "levels/mode1/level99.json: no such level file under the asset folders");
}

// Takes the levels of modes 1 and 2 from number 1 upwards and stops at the first number with no
// file, so a level is covered only if its mode's numbers run on without a gap. A level that fails
// does not end the loop, and its errors are printed before the next read replaces them.
TEST_F(LevelTest, EveryShippedLevelReads) {
    for (int mode = 1; mode <= 2; ++mode)
        for (int k = 1; engine::AssetPaths::Find(LevelReader::PathOf(mode, k)); ++k)
            EXPECT_TRUE(reader.Load(LevelReader::PathOf(mode, k))) << Joined(reader.errors());
}
