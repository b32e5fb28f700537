/*
 * Checks the settings data at three depths: the plain records and their lookups, the reader fed
 * with JSON strings, and the settings file loaded through the resource folder. Reader tests pass
 * text through Read, which returns null for a refused document and leaves the reasons in a list
 * that Joined makes searchable. The asset tests use a fixture that drops the loaded settings
 * before and after each test, because GameSettings is reached by static calls and would otherwise
 * carry over. The last test holds the shipped content to rules that the reader does not enforce by
 * itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/AssetPaths.h"
#include "engine/platform/Resources.h"
#include "game/data/GameSettings.h"
#include "game/data/GameSettingsReader.h"
#include "game/data/VirtualCurrency.h"
#include "tests/game/GameTestFixture.h"

namespace {

// The name goes both to the parser and to the reader, and the messages expected further down begin
// with it. A null result means the document was refused.
std::unique_ptr<GameSettings> Read(const std::string& text, std::vector<std::string>& errors) {
    return GameSettingsReader::FromDocument(engine::Resources::Parse(text, "test.json"),
                                            "test.json", errors);
}

// Ending each entry with a newline keeps a searched phrase from matching across the end of one
// message and the start of the next.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

}  // namespace

// These values also decide what a settings file means when it leaves a field out, so changing a
// default changes the game for every file that relies on it.
TEST(GameSettingsRecords, FreshRecordsHoldTheDocumentedDefaults) {
    PlayerConfiguration p;
    EXPECT_EQ(p.initialCoins, 0);
    EXPECT_EQ(p.freeCoins, 500);
    EXPECT_EQ(p.coinsPerGiftPickup, 100);
    EXPECT_EQ(p.levelCompleteBonus, 500);
    EXPECT_FALSE(p.disableCharSelection);
    EXPECT_FLOAT_EQ(p.maganetTime, 5);
    EXPECT_FLOAT_EQ(p.maganetRadius, 2);
    EXPECT_FLOAT_EQ(p.maganetMoveSpeed, 20);
    EXPECT_FALSE(p.allowBulletTime);
    EXPECT_FLOAT_EQ(p.bulletTimeSpeed, 0.35f);
    EXPECT_FALSE(p.barsOnCinematics);
    EXPECT_FALSE(p.disableCutScenes);
    EXPECT_FALSE(p.disableCountDown);
    EXPECT_FLOAT_EQ(p.claimGiftLoadingTime, 5);
    EXPECT_FLOAT_EQ(p.levelCompleteDelay, 3);
    EXPECT_FLOAT_EQ(p.danceCinematicsTime, 5);
    EXPECT_EQ(p.deathTries, 2);

    SettingsConfiguration s;
    EXPECT_FLOAT_EQ(s.sound, 1);
    EXPECT_FLOAT_EQ(s.music, 1);
    EXPECT_EQ(s.mobileController, MobileController::TouchScreen);
    // The spelling matters beyond display: the reader's fault for mobileController lists
    // "TouchScreen" among the values it accepts.
    EXPECT_EQ(MobileControllerName(s.mobileController), "TouchScreen");
    EXPECT_EQ(MobileControllerName(MobileController::SteeringWheel), "SteeringWheel");
    // The default is lower than the shipped file may hold; TheShippedContentHoldsTogether asks for
    // more than 1.
    EXPECT_FLOAT_EQ(s.scoreCalculationSpeed, 0);
    EXPECT_FLOAT_EQ(s.adLoadingDuration, 3);
}

TEST(GameSettingsRecords, ResetClearsTheRunButKeepsTheRunTime) {
    GamePlayVariables v;
    v.coins = 12;
    v.bottels = 3;
    v.magnets = 2;
    v.gift = 4;
    v.deathTriggerCount = 1;
    v.garageVisited = true;
    v.minute = 1;
    v.seconds = 5;
    v.miliseconds = 42;
    v.Reset();
    // One sum covers five counters set to 12, 3, 2, 4 and 1. A counter that Reset left alone would
    // show up as its own value instead of 0.
    EXPECT_EQ(v.coins + v.bottels + v.magnets + v.gift + v.deathTriggerCount, 0);
    EXPECT_FALSE(v.garageVisited);
    EXPECT_FALSE(v.checkPoint);
    // Reset leaves the three time fields as they were, so a caller that wants the clock at zero
    // has to set them itself.
    EXPECT_EQ(v.minute, 1);
    EXPECT_EQ(v.seconds, 5);
    EXPECT_EQ(v.miliseconds, 42);
}

TEST(GameSettingsRecords, EveryModeButTheFirstPlaysTheSecondMusicList) {
    SoundClips clips;
    clips.mode1GPMusics = {"a"};
    clips.mode2GPMusics = {"b", "c"};
    // Addresses are compared, so the method has to return a reference to the member list; a copy
    // with equal contents would fail.
    EXPECT_EQ(&clips.GamePlayMusics(1), &clips.mode1GPMusics);
    for (int mode : {2, 3, 7}) EXPECT_EQ(&clips.GamePlayMusics(mode), &clips.mode2GPMusics);
}

TEST(GameSettingsRecords, LinksTakeTheFirstMatchAndSupplyNoDefault) {
    Links links;
    links.links = {{LinkEnum::RateUs, "https://a.example"},
                   {LinkEnum::RateUs, "https://b.example"}};
    ASSERT_NE(links.Find(LinkEnum::RateUs), nullptr);
    EXPECT_EQ(links.Find(LinkEnum::RateUs)->url, "https://a.example");
    // A kind that is not listed gives null, so callers must test the result before reading url.
    EXPECT_EQ(links.Find(LinkEnum::PrivacyPolicy), nullptr);
    EXPECT_EQ(links.Find(LinkEnum::MoreGames), nullptr);
}

TEST(GameSettingsRecords, LevelCardsRepeatOverTheList) {
    LevelsConfiguration::ModeDetail mode;
    // The empty list has to be a case of its own, since wrapping by a remainder would divide by
    // its size, zero.
    EXPECT_EQ(mode.LevelCard(1), "");
    mode.levelCards = {"a", "b", "c"};
    EXPECT_EQ(mode.LevelCard(1), "a");
    EXPECT_EQ(mode.LevelCard(3), "c");
    // Levels count from 1 and wrap as (level - 1) % size. With three cards, level 4 gives index 0,
    // "a", and level 8 gives index 1, "b".
    EXPECT_EQ(mode.LevelCard(4), "a");
    EXPECT_EQ(mode.LevelCard(8), "b");
}

TEST(GameSettingsReading, MissingFieldsKeepTheDefaults) {
    std::vector<std::string> errors;
    auto settings = Read(R"({"configurations": {"playerConfig": {"initialCoins": 7}}})", errors);
    ASSERT_TRUE(settings) << Joined(errors);
    // This refers into the object that settings owns and is valid only while settings lives.
    const PlayerConfiguration& p = settings->Configuration().playerConfig;
    EXPECT_EQ(p.initialCoins, 7);
    EXPECT_EQ(p.deathTries, 2);
    EXPECT_FLOAT_EQ(p.bulletTimeSpeed, 0.35f);
    EXPECT_FLOAT_EQ(settings->Configuration().settingsConfig.adLoadingDuration, 3);
    EXPECT_TRUE(settings->VehicleProperties().vehiclesData.empty());

    // No section is compulsory: an empty object is a complete document made of defaults.
    ASSERT_TRUE(Read("{}", errors)) << Joined(errors);
}

TEST(GameSettingsReading, IdsFollowTheListOrder) {
    std::vector<std::string> errors;
    // The second vehicle was inserted in the middle without an id: it and every later one
    // take their new places.
    auto settings = Read(R"({"vehicleProperties": {"vehiclesData": [
        {"id": 1, "name": "first"}, {"name": "inserted"}, {"name": "was second"}]},
        "configurations": {"levelsConfig": {"modesDetail": [{"name": "a"}, {"id": 2}]}}})",
                         errors);
    ASSERT_TRUE(settings) << Joined(errors);
    const auto& vehicles = settings->VehicleProperties().vehiclesData;
    ASSERT_EQ(vehicles.size(), 3u);
    // An id is the place in the list plus one, so the inserted vehicle at index 1 gets 2 and the
    // one after it gets 3.
    for (std::size_t i = 0; i < vehicles.size(); ++i) EXPECT_EQ(vehicles[i].id, int(i + 1));
    const auto& modes = settings->Configuration().levelsConfig.modesDetail;
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0].id, 1);
    // A written id is accepted when it agrees with its place, as 2 does here. One that disagrees
    // is a fault, covered by the next test.
    EXPECT_EQ(modes[1].id, 2);
}

TEST(GameSettingsReading, FaultsNameTheFileThePathAndTheExpectation) {
    struct Case {
        const char* json;
        // Fragments that must each occur somewhere in the joined messages. They may come from one
        // message, as with the unknown field and its suggested name, or from several.
        std::vector<std::string> expected;
    };
    // Paths count list entries from 0 while ids count from 1, so vehiclesData/0/id expects 1 and
    // modesDetail/1/id expects 2. The power and brake row wants two faults at once, so the reader
    // must go on after the first one.
    const Case cases[] = {
        {R"({"configurations": {"playerConfig": {"deathTries": "two"}}})",
         {"test.json: /configurations/playerConfig/deathTries: expected an integer, found a "
          "string"}},
        {R"({"configurations": {"playerConfig": {"deathTrys": 3}}})",
         {"test.json: /configurations/playerConfig/deathTrys: unknown field", "deathTries"}},
        {R"({"configurations": {"settingsConfig": {"mobileController": "Touch"}}})",
         {"/configurations/settingsConfig/mobileController: expected one of \"TouchScreen\""}},
        {R"({"configurations": {"settingsConfig": {"mobileController": 0}}})",
         {"/configurations/settingsConfig/mobileController: expected one of"}},
        {R"({"vehicleProperties": {"vehiclesData": [{"id": 2}]}})",
         {"/vehicleProperties/vehiclesData/0/id: expected 1"}},
        {R"({"configurations": {"levelsConfig": {"modesDetail": [{}, {"id": 3}]}}})",
         {"/configurations/levelsConfig/modesDetail/1/id: expected 2"}},
        {R"({"vehicleProperties": {"vehiclesData": [{"power": 101}, {"brake": -1}]}})",
         {"/vehicleProperties/vehiclesData/0/power: expected a statistic from 0 to 100",
          "/vehicleProperties/vehiclesData/1/brake: expected a statistic from 0 to 100"}},
        {R"({"vehicleProperties": {"vehiclesData": [{"price": -5}]}})",
         {"/vehicleProperties/vehiclesData/0/price: expected a number of at least 0"}},
        {R"({"links": {"links": [{"url": "https://a.example"}]}})",
         {"/links/links/0/link: missing"}},
        {R"({"links": {"links": [{"link": "Privacy", "url": "x"}]}})",
         {"/links/links/0/link: expected one of \"PrivacyPolicy\", \"RateUs\", \"MoreGames\""}},
        {R"({"soundsClips": {"mode1GPMusics": "one"}})",
         {"/soundsClips/mode1GPMusics: expected an array, found a string"}},
        {R"({"soundsClips": {"mode2GPMusics": ["a", 2]}})",
         {"/soundsClips/mode2GPMusics/1: expected a string, found an integer"}},
        {R"({"configurations": []})", {"/configurations: expected an object, found an array"}},
        {R"({"vehicleProperties": {"vehiclesData": [3]}})",
         {"/vehicleProperties/vehiclesData/0: expected an object"}},
        {R"([])", {"test.json: /: expected an object"}},
        {R"({"selections": {}})", {"test.json: /selections: unknown field"}},
    };
    for (const Case& c : cases) {
        // A new list for each case, so that faults left by one cannot satisfy the next.
        std::vector<std::string> errors;
        EXPECT_FALSE(Read(c.json, errors)) << c.json;
        const std::string all = Joined(errors);
        for (const std::string& text : c.expected)
            EXPECT_NE(all.find(text), std::string::npos) << c.json << "\n" << all;
    }
}

// The shipped file, under the real resource path.
class GameSettingsFile : public GameTest {
protected:
    // Unloading first makes the next Load read a file again, whatever an earlier test in the same
    // process had loaded.
    GameSettingsFile() { GameSettings::Unload(); }
    ~GameSettingsFile() override {
        engine::AssetPaths::ResetRoots();
        GameSettings::Unload();
        // folder stays empty unless the test called UseFile, and then there is nothing to delete.
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    // An asset root with its own settings file (no file when text is empty).
    void UseFile(const std::string& text) {
        // The process id keeps test processes running side by side out of each other's files.
        // Within one process, later calls reuse the folder.
        folder = std::filesystem::temp_directory_path() /
                 ("skystunt-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Resources/Objects");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything loads it. Empty text does not delete a file written by an earlier call, so the
        // missing-file case has to come first in a test.
        if (!text.empty()) std::ofstream(folder / "Resources/Objects/GameSettings.json") << text;
        engine::AssetPaths::SetRoots({folder.string()});
    }
    std::filesystem::path folder;
};

TEST_F(GameSettingsFile, AMissingOrBrokenFileIsReportedAndTriedAgain) {
    UseFile("");
    EXPECT_EQ(GameSettings::Load(), nullptr);
    EXPECT_TRUE(Logged("GameSettings asset is not present in the Resources folder"));
    // Load reports failure as null; Instance returns a reference and has no such value, so it
    // throws.
    EXPECT_THROW(GameSettings::Instance(), engine::MissingReferenceError);
    // A component that asks without testing gets its call reported, and the frame goes on.
    engine::GameObject::Create("Virtual Currency").AddComponent<VirtualCurrency>();
    Frames(1);
    EXPECT_TRUE(Logged("GameSettings could not be loaded"));

    // The "not present" message is expected again below, so the first one must be gone from the
    // log.
    log.clear();
    UseFile("{\n  \"configurations\": {\n    \"playerConfig\": { \"deathTries\": 2,, }\n  }\n}\n");
    EXPECT_THROW(GameSettings::Instance(), engine::MissingReferenceError);
    EXPECT_TRUE(Logged("GameSettings asset is not present in the Resources folder"));
    // The doubled comma stands on the third line of the text, and the message has to point there.
    EXPECT_TRUE(Logged("GameSettings.json:3:"));
    EXPECT_TRUE(Logged("malformed JSON"));

    log.clear();
    // This text is valid JSON with a wrong type, so the reader refuses it rather than the parser,
    // and the message gives a field path instead of a line.
    UseFile(R"({"configurations": {"playerConfig": {"deathTries": true}}})");
    EXPECT_EQ(GameSettings::Load(), nullptr);
    EXPECT_TRUE(
        Logged("Objects/GameSettings.json: /configurations/playerConfig/deathTries: "
               "expected an integer, found a boolean"));

    // Each call tries again: once the file is fixed, the settings load.
    UseFile(R"({"configurations": {"playerConfig": {"deathTries": 4}}})");
    EXPECT_EQ(GameSettings::Instance().Configuration().playerConfig.deathTries, 4);
    // After a successful load, both calls hand out the same object.
    EXPECT_EQ(&GameSettings::Instance(), GameSettings::Load());
}

TEST_F(GameSettingsFile, TheShippedContentHoldsTogether) {
    GameSettings* settings = GameSettings::Load();
    ASSERT_NE(settings, nullptr) << Joined(log);
    EXPECT_GT(settings->Configuration().playerConfig.initialCoins, 0);
    EXPECT_GT(settings->Configuration().settingsConfig.scoreCalculationSpeed, 1);

    const auto& modes = settings->Configuration().levelsConfig.modesDetail;
    ASSERT_GE(modes.size(), 3u);
    EXPECT_TRUE(modes.front().unlockedByDefault);
    EXPECT_TRUE(modes.back().isComingSoon);
    for (const auto& mode : modes) {
        EXPECT_FALSE(mode.name.empty());
        EXPECT_FALSE(mode.levelCards.empty()) << mode.name;
        // Every level the catalogue announces has its course file, and no course is orphaned.
        int files = 0;
        // Counts upwards until a number has no file, so a gap ends the count: without level4.json
        // the result is 3, even if level5.json exists.
        while (engine::AssetPaths::Find("levels/mode" + std::to_string(mode.id) + "/level" +
                                        std::to_string(files + 1) + ".json"))
            ++files;
        EXPECT_EQ(mode.totalLevels, files) << mode.name;
    }

    const auto& vehicles = settings->VehicleProperties().vehiclesData;
    ASSERT_EQ(vehicles.size(), 6u);
    EXPECT_TRUE(vehicles.front().unlockByDefault);
    EXPECT_EQ(vehicles.front().price, 0);
    std::set<std::string> names, templates;
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        const auto& v = vehicles[i];
        names.insert(v.name);
        templates.insert(v.playerVehicle);
        EXPECT_FALSE(v.sprite.empty());
        // The first vehicle is the free one and has no predecessor to compare with.
        if (i == 0) continue;
        EXPECT_FALSE(v.unlockByDefault) << v.name;
        // Price, power and acceleration must each rise strictly along the list, so a new vehicle
        // has to fit between its neighbours in all three.
        EXPECT_GT(v.price, vehicles[i - 1].price) << v.name;
        EXPECT_GT(v.power, vehicles[i - 1].power) << v.name;
        EXPECT_GT(v.acceleration, vehicles[i - 1].acceleration) << v.name;
    }
    // A set drops duplicates, so equal sizes mean that no two vehicles share a name or a template.
    EXPECT_EQ(names.size(), vehicles.size());
    EXPECT_EQ(templates.size(), vehicles.size());
    // A single empty template would still be unique and pass the size check, so it is ruled out
    // separately.
    EXPECT_EQ(templates.count(""), 0u);

    for (LinkEnum kind : {LinkEnum::PrivacyPolicy, LinkEnum::RateUs, LinkEnum::MoreGames}) {
        const Link* link = settings->Links().Find(kind);
        ASSERT_NE(link, nullptr);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(link->url.rfind("https://", 0), 0u) << link->url;
    }

    const SoundClips& clips = settings->SoundClips();
    for (const std::string* clip :
         {&clips.rewardedintersound, &clips.coinsPickup, &clips.coinsSpread, &clips.magnetPickup,
          &clips.giftPickup, &clips.bottlePickup, &clips.nosCollection, &clips.explosion,
          &clips.checkPoint, &clips.buttonClick, &clips.LevelComplete, &clips.DanceMusic,
          &clips.mainmenuBgMusic})
        EXPECT_FALSE(clip->empty());
    // GamePlayMusics picks one of these two lists for any mode, so neither may be empty.
    EXPECT_FALSE(clips.mode1GPMusics.empty());
    EXPECT_FALSE(clips.mode2GPMusics.empty());
}
