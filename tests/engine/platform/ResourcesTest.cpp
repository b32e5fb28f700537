/*
 * Checks how resource files are found, loaded and read. The file-based tests write into two
 * temporary roots, go through AssetPaths and Resources::Load, and judge the returned JSON or the
 * captured log. The reader tests skip the disk: they parse a literal, walk it with JsonReader and
 * compare values or collected errors. Roots and environment variables are process-wide, so a
 * fixture or a SavedEnv puts them back after use. Readers taken from a root report into that
 * root's error list, which is why the tests read through children but check the root.
 */
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/platform/AssetPaths.h"
#include "engine/platform/JsonReader.h"
#include "tests/support/LogCapture.h"
#include "tests/engine/platform/SavedEnv.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::SavedEnv;
using test::TempDir;

// Creates the parent folders first, because an ofstream does not make them and would fail to open.
// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// loaded straight away. Binary mode keeps line ends as given, which the line and column checks
// count on.
void WriteFile(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(text.data(), std::streamsize(text.size()));
}

// Two asset roots of its own: the source tree's and the build tree's stand-ins.
class AssetsTest : public testing::Test {
protected:
    // The order matters: source is searched before build.
    void SetUp() override { AssetPaths::SetRoots({source.path().string(), build.path().string()}); }
    // The roots are global; left in place they would point later tests at deleted folders.
    void TearDown() override { AssetPaths::ResetRoots(); }

    // Destroyed with the fixture, after TearDown has dropped the roots that name them.
    TempDir source, build;
};

// The settings exist in both roots and must come from source; the sound exists in build alone, so
// the search has to go on past a root without it. Find takes a path relative to the root with its
// extension, while Load adds "Resources/" in front and ".json" behind.
TEST_F(AssetsTest, TheFirstRootHoldingAFileWins) {
    WriteFile(source.path() / "Resources/Objects/GameSettings.json", R"({"from": "source"})");
    WriteFile(build.path() / "Resources/Objects/GameSettings.json", R"({"from": "build"})");
    WriteFile(build.path() / "Audio/engine.wav", "RIFF");
    EXPECT_EQ(AssetPaths::Find("Audio/engine.wav"), (build.path() / "Audio/engine.wav").string());
    EXPECT_EQ(AssetPaths::Find("Audio/none.wav"), std::nullopt);
    auto settings = Resources::Load("Objects/GameSettings");
    ASSERT_TRUE(settings);
    EXPECT_EQ((*settings)["from"], "source");
}

// Roots set by hand win until ResetRoots, which brings the environment's list back.
TEST(AssetPaths, TheEnvironmentListReplacesTheCompiledInSourceFolder) {
    SavedEnv saved("SKYSTUNT_ASSETS");
    AssetPaths::ResetRoots();
    // Four entries, one empty and one a repeat. At least two and at most three roots may come out,
    // and /first and /second lead in the order given, so the empty entry and the repeat cannot
    // both survive.
    setenv("SKYSTUNT_ASSETS", "/first:/second::/first", 1);
    std::vector<std::string> roots = AssetPaths::Roots();
    // Fatal, since the next two checks index the list.
    ASSERT_GE(roots.size(), 2u);
    EXPECT_EQ(roots[0], "/first");
    EXPECT_EQ(roots[1], "/second");
    // At most the build tree's folder follows.
    EXPECT_LE(roots.size(), 3u);

    AssetPaths::SetRoots({"/only"});
    EXPECT_EQ(AssetPaths::Roots(), std::vector<std::string>{"/only"});
    AssetPaths::ResetRoots();
    EXPECT_EQ(AssetPaths::Roots()[0], "/first");
}

// "Objects/../../secret" goes one folder down and two up, so it ends outside although it starts
// inside. "..hidden" merely begins with two dots and is an ordinary folder name, so a plain search
// for ".." would refuse too much.
TEST(AssetPaths, PathsThatLeaveTheRootsAreRefused) {
    for (const char* path : {"", "/etc/passwd", "../secret", "Objects/../../secret", ".."})
        EXPECT_FALSE(AssetPaths::IsSafeRelativePath(path)) << path;
    for (const char* path : {"Objects/GameSettings", "Levels/..hidden/x", "./Objects/a"})
        EXPECT_TRUE(AssetPaths::IsSafeRelativePath(path)) << path;
}

// One error has to carry the name as asked for, the relative file it became and both roots
// searched.
TEST_F(AssetsTest, AMissingFileNamesWhatWasLookedForAndWhere) {
    LogCapture log;
    EXPECT_EQ(Resources::Load("Objects/Nothing"), nullptr);
    EXPECT_EQ(log.ErrorsWith({"'Objects/Nothing' not found", "Resources/Objects/Nothing.json",
                              source.path().string(), build.path().string()}),
              1);
}

TEST_F(AssetsTest, AResourcePathCannotClimbOut) {
    // Lies beside the Resources folder, exactly where "../secret" would lead, so a null result
    // cannot be explained by a missing file.
    WriteFile(source.path() / "secret.json", "{}");
    LogCapture log;
    EXPECT_EQ(Resources::Load("../secret"), nullptr);
    EXPECT_EQ(log.ErrorsWith({"refusing", "../secret"}), 1);
}

// One broken text and where its error must point. The name becomes part of the test's name, so it
// has to be unique and made of letters and digits.
struct Malformed {
    const char* name;
    const char* text;
    const char* place;   // "line:column"
    const char* detail;  // part of what was expected or found
};

// Takes WithParamInterface rather than TestWithParam, because AssetsTest already brings in
// testing::Test and a second copy of that base would be ambiguous.
class ResourcesMalformed : public AssetsTest, public testing::WithParamInterface<Malformed> {};

// Writes the text as a real resource, since the message must start with the full path of the file
// that was loaded, followed by line and column.
TEST_P(ResourcesMalformed, IsReportedWithFilePlaceAndExpectation) {
    const Malformed& c = GetParam();
    const fs::path file = source.path() / "Resources/Objects/Bad.json";
    WriteFile(file, c.text);
    LogCapture log;
    EXPECT_EQ(Resources::Load("Objects/Bad"), nullptr);
    // Fatal, because the checks below read errors[0].
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(file.string() + ":" + c.place + ": malformed JSON"),
              std::string::npos)
        << log.errors[0];
    EXPECT_NE(log.errors[0].find(c.detail), std::string::npos) << log.errors[0];
}

// Lines and columns count from 1 and mark the last character read when parsing gave up. In "
// \"b\": }" the brace is the eighth character, hence 3:8. A missing comma shows up at the end of
// the next token, the closing quote of "b" at 3:5. At the end of input the place is one past the
// last character: the five characters of ["abc give 1:6.
INSTANTIATE_TEST_SUITE_P(
    Texts, ResourcesMalformed,
    testing::Values(
        Malformed{"MissingValue", "{\n  \"a\": 1,\n  \"b\": }\n", "3:8", "unexpected '}'"},
        Malformed{"MissingComma", "{\n  \"a\": 1\n  \"b\": 2\n}", "3:5", "expected '}'"},
        Malformed{"BadLiteral", "{\"a\": tru}", "1:10", "invalid literal"},
        Malformed{"TrailingText", "{}\nx", "2:1", "expected end of input"},
        Malformed{"Empty", "", "1:1", "unexpected end of input"},
        Malformed{"UnclosedString", "[\"abc", "1:6", "missing closing quote"}),
    [](const testing::TestParamInfo<Malformed>& info) { return info.param.name; });

// The reader, on a content file shaped like the game's settings.
enum class Controls { TouchScreen, SteeringWheel };

// Holds whole numbers written as floats (4.0, 75.0) and an explicit null, the values where a
// number's type or a key's presence could be judged either way.
const char* kSettings = R"({
  "configurations": {
    "playerConfig": {"deathTries": 3, "topSpeed": 41.5, "controls": "SteeringWheel",
                     "wholeFloat": 4.0, "nothing": null},
    "levels": [{"name": "Dunes", "par": 60}, {"name": "Harbour", "par": 75.0}],
    "tags": ["a", "b"]
  }
})";

// The parse throws on malformed text, so cases must pass valid JSON. The second argument is the
// name that errors begin with.
JsonReader ReaderFor(const char* text) {
    return JsonReader(std::make_shared<const nlohmann::json>(nlohmann::json::parse(text)),
                      "Objects/GameSettings.json");
}

TEST(JsonReader, ReadsRequiredOptionalEnumsAndLists) {
    JsonReader root = ReaderFor(kSettings);
    JsonReader config = root.Object("configurations");
    JsonReader player = config.Object("playerConfig");
    EXPECT_EQ(player.Int("deathTries"), 3);
    // 4.0 passes as an integer because nothing is lost; 2.5 is an error in the Fraction case
    // below.
    EXPECT_EQ(player.Int("wholeFloat"), 4);
    EXPECT_EQ(player.Float("topSpeed"), 41.5f);
    EXPECT_EQ(player.Float("deathTries"), 3.0f);
    EXPECT_EQ(player.Float("brake", 9.0f), 9.0f);
    // With a default, null counts as absent. Without one it is an error, as in the NullRequired
    // case.
    EXPECT_EQ(player.Int("nothing", 8), 8);
    EXPECT_EQ(player.Bool("vibrate", true), true);
    EXPECT_EQ(player.String("name", "Rider"), "Rider");
    EXPECT_EQ(player.Enum<Controls>("controls", {{"TouchScreen", Controls::TouchScreen},
                                                 {"SteeringWheel", Controls::SteeringWheel}}),
              Controls::SteeringWheel);
    // "mode" is not in the file, so the default comes back without an error.
    EXPECT_EQ(player.Enum("mode", {{"TouchScreen", Controls::TouchScreen}}, Controls::TouchScreen),
              Controls::TouchScreen);
    EXPECT_TRUE(player.Has("deathTries"));
    EXPECT_FALSE(player.Has("nothing"));
    EXPECT_FALSE(player.Has("absent"));

    std::vector<std::pair<std::string, int>> levels;
    for (const JsonReader& level : config.Array("levels"))
        levels.emplace_back(level.String("name"), level.Int("par"));
    EXPECT_EQ(levels, (std::vector<std::pair<std::string, int>>{{"Dunes", 60}, {"Harbour", 75}}));
    std::vector<std::string> tags;
    // The elements are bare strings with no key to look up, so the reader returns its own value.
    for (const JsonReader& tag : config.Array("tags")) tags.push_back(tag.AsString());
    EXPECT_EQ(tags, (std::vector<std::string>{"a", "b"}));
    // List positions in a path count from 0.
    EXPECT_EQ(config.Array("levels")[1].Path(), "/configurations/levels/1");
    // Shows that absent optional keys left no error behind. The streamed front() is evaluated only
    // if the check fails, when the list is not empty.
    EXPECT_TRUE(root.Ok()) << root.Errors().front();
}

// A document, the reads to make on it and the complete list of errors they must leave, in order.
struct Fault {
    const char* name;
    const char* json;
    std::function<void(const JsonReader&)> read;
    std::vector<std::string> errors;  // after "Objects/GameSettings.json: "
};

class JsonReaderFault : public testing::TestWithParam<Fault> {};

// Compares whole lists, so an extra, missing or reordered error fails as well as a wrong text.
TEST_P(JsonReaderFault, NamesThePathAndTheExpectation) {
    const Fault& c = GetParam();
    JsonReader root = ReaderFor(c.json);
    c.read(root);
    std::vector<std::string> expected;
    for (const std::string& error : c.errors)
        expected.push_back("Objects/GameSettings.json: " + error);
    EXPECT_EQ(root.Errors(), expected);
    EXPECT_FALSE(root.Ok());
}

// Deduces to an initializer_list whose array lives as long as this constant. The order here is the
// order in which the error messages list the accepted names.
const auto kControls = {
    std::pair<std::string_view, Controls>{"TouchScreen", Controls::TouchScreen},
    std::pair<std::string_view, Controls>{"SteeringWheel", Controls::SteeringWheel}};

// Paths follow JSON Pointer: "/" inside a key is written ~1 and "~" is written ~0, so key "a/b"
// gives /a~1b. Numbers are checked against the type asked for: 3000000000 exceeds the 32-bit limit
// of 2147483647, and 1e300 exceeds the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonReaderFault,
    testing::Values(
        Fault{"WrongType",
              R"({"configurations": {"playerConfig": {"deathTries": "3"}}})",
              [](const JsonReader& r) {
                  r.Object("configurations").Object("playerConfig").Int("deathTries");
              },
              {"/configurations/playerConfig/deathTries: expected an integer, found a string"}},
        Fault{"MissingRequired",
              R"({"p": {}})",
              [](const JsonReader& r) { r.Object("p").Int("deathTries"); },
              {"/p/deathTries: missing (expected an integer)"}},
        Fault{"NullRequired",
              R"({"name": null})",
              [](const JsonReader& r) { r.String("name"); },
              {"/name: expected a string, found null"}},
        Fault{"Fraction",
              R"({"n": 2.5})",
              [](const JsonReader& r) { r.Int("n"); },
              {"/n: expected an integer, found 2.5"}},
        Fault{"OutOfRange",
              R"({"n": 3000000000, "m": -3000000000})",
              [](const JsonReader& r) {
                  r.Int("n");
                  // Has a default, yet still reports: a default stands in for an absent value, not
                  // for a bad one.
                  r.Int("m", 0);
              },
              {"/n: expected a 32-bit integer, found 3000000000",
               "/m: expected a 32-bit integer, found -3000000000"}},
        Fault{"FloatOutOfRange",
              R"({"f": 1e300})",
              [](const JsonReader& r) { r.Float("f"); },
              {"/f: expected a number within float range, found 1e+300"}},
        Fault{"OptionalOfWrongType",
              R"({"on": 1})",
              [](const JsonReader& r) { r.Bool("on", true); },
              {"/on: expected true or false, found an integer"}},
        Fault{"UnknownEnumName",
              R"({"controls": "Tilt"})",
              [](const JsonReader& r) { r.Enum<Controls>("controls", kControls); },
              {R"(/controls: expected one of "TouchScreen", "SteeringWheel", found "Tilt")"}},
        Fault{"EnumAsNumber",
              R"({"controls": 1})",
              [](const JsonReader& r) { r.Enum("controls", kControls, Controls::TouchScreen); },
              {R"(/controls: expected one of "TouchScreen", "SteeringWheel", found an integer)"}},
        Fault{"InAListOfRecords",
              R"({"levels": [{"par": 60}, {"par": "slow"}]})",
              [](const JsonReader& r) {
                  // The first record reads well; the error must name index 1, the one that failed.
                  for (const JsonReader& level : r.Array("levels")) level.Int("par");
              },
              {"/levels/1/par: expected an integer, found a string"}},
        Fault{"NotAList",
              R"({"levels": {}})",
              [](const JsonReader& r) { r.Array("levels"); },
              {"/levels: expected an array, found an object"}},
        // Below a missing record nothing more is reported: its absence is the fault.
        Fault{"MissingRecordReportedOnce",
              R"({})",
              [](const JsonReader& r) {
                  // Object returns a usable reader even when the record is absent, so a loader can
                  // go on without checking at each level.
                  JsonReader player = r.Object("configurations").Object("playerConfig");
                  player.Int("deathTries");
                  player.String("name");
                  player.Array("levels");
              },
              {"/configurations: missing (expected an object)"}},
        Fault{"ElementNotARecord",
              R"({"levels": [7]})",
              [](const JsonReader& r) {
                  // Two reads on the number 7 give one error, placed at the element and not at the
                  // keys asked for.
                  JsonReader level = r.Array("levels")[0];
                  level.String("name");
                  level.Int("par");
              },
              {"/levels/0: expected an object, found an integer"}},
        Fault{"KeysAreEscapedInThePath",
              R"({"a/b": {"c~d": true}})",
              [](const JsonReader& r) { r.Object("a/b").Int("c~d"); },
              {"/a~1b/c~0d: expected an integer, found a boolean"}},
        Fault{"RootNotARecord",
              R"([1])",
              [](const JsonReader& r) { r.Int("x"); },
              {"/: expected an object, found an array"}},
        Fault{"LoadersOwnCheck",
              R"({"deathTries": 0})",
              [](const JsonReader& r) {
                  // The value is a valid integer, so Int reports nothing; Fail puts the loader's
                  // own rule into the same list, in the same form.
                  if (r.Int("deathTries") < 1) r.Fail("deathTries", "must be at least 1");
              },
              {"/deathTries: must be at least 1"}},
        Fault{"EveryFaultIsCollected",
              R"({"a": "x", "b": "y"})",
              [](const JsonReader& r) {
                  // Reading continues past a fault, so a content author sees all three at once, in
                  // the order of the reads.
                  r.Int("a");
                  r.Float("b");
                  r.String("c");
              },
              {"/a: expected an integer, found a string", "/b: expected a number, found a string",
               "/c: missing (expected a string)"}}),
    [](const testing::TestParamInfo<Fault>& info) { return info.param.name; });

TEST_F(AssetsTest, AReaderOfAFileThatDidNotLoadIsFailed) {
    LogCapture log;
    JsonReader root = JsonReader::FromResource("Objects/Nothing");
    // A failed reader hands back the default, and the read adds no error to the one about loading.
    EXPECT_EQ(root.Int("deathTries", 3), 3);
    EXPECT_FALSE(root.Ok());
    EXPECT_EQ(root.Errors(),
              std::vector<std::string>{"Objects/Nothing.json: could not be loaded (see the log)"});
}

}  // namespace
}  // namespace engine
