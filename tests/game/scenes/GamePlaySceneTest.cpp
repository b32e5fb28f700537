/*
 * Checks the gameplay scenes from registration to a running level: build indices, missions laid
 * out by level number, sky, fog and shadow light, and a level file with a bad field. The fixture
 * stores the chosen mode and level in GameSettings before it loads the scene, then runs a few
 * frames and hands the driver to the test. Each test then follows the driver to its missions. The
 * rule that turns a selected level into a built one is tested by itself, without an engine.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/AssetPaths.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/data/GameSettings.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/Mission.h"
#include "game/level/PickupCoin.h"
#include "game/scenes/GamePlayScene.h"
#include "tests/game/GameTestFixture.h"

using engine::GameObject;

namespace {

// A mode that the configuration does not list gives 0, which the caller's ASSERT_GE turns into a
// failure before any mission is indexed.
int TotalLevels(int mode) {
    for (const auto& m : GameSettings::Instance().Configuration().levelsConfig.modesDetail)
        if (m.id == mode) return m.totalLevels;
    return 0;
}

// The "Course" child stands for the level's content: a mission can exist, and even have its spawn
// and finish points, without it.
bool HasCourse(const Mission& mission) {
    return mission.transform().Find("Course") != nullptr;
}

}  // namespace

// Only the gameplay scenes are registered: without a Controller scene the driver logs it and
// carries on, which is all these tests need of it.
class GamePlaySceneTest : public GameTest {
protected:
    GamePlaySceneTest() {
        engine->AddSystem<engine::PhysicsSystem>();
        GamePlayScene::Register(engine->scenes());
    }
    // The asset roots are static and outlive the engine, so a test that put its own folder in
    // front would otherwise pass it on to the next test.
    ~GamePlaySceneTest() override { engine::AssetPaths::ResetRoots(); }

    // The scene's driver once it has started the selected level; none if it was not built.
    GamePlayManager* Play(int mode, int level) {
        // The selection has to be stored before the load, because the scene decides while it is
        // being built which level gets a course.
        GameSettings::Instance().Selections().level.SetModeNo(mode);
        GameSettings::Instance().Selections().level.SetLevelNo(level);
        engine::SceneManager::LoadSceneAsync(GamePlayScene::Name(mode));
        // The load is asynchronous: the driver is not there when the call returns, only after some
        // frames have run.
        Frames(3);
        return GamePlayManager::instance.TryGet();
    }
};

TEST_F(GamePlaySceneTest, EachPlayableModeHasItsSceneAfterTheSplashAndTheMenu) {
    // The indices are 2 and 3 although no splash or menu is registered here, so they do not depend
    // on how many scenes were registered before.
    EXPECT_EQ(engine->scenes().NameOf(2), "GamePlay Theme 1");
    EXPECT_EQ(engine->scenes().NameOf(3), "GamePlay Theme 2");
    // The third mode is announced as coming soon: no scene yet.
    EXPECT_FALSE(engine->scenes().IsRegistered("GamePlay Theme 3"));
}

TEST_F(GamePlaySceneTest, MissionsAreIndexedByLevelAndOnlyThePlayedOneHasItsCourse) {
    const int total = TotalLevels(1);
    // Level 2 is the one played below, so the mode needs at least two levels.
    ASSERT_GE(total, 2);
    GamePlayManager* played = Play(1, 2);
    ASSERT_NE(played, nullptr);
    GamePlayManager& driver = *played;
    // One entry more than there are levels, because entry 0 is a placeholder. An index is
    // therefore the level number itself: missions[2] is level 2.
    ASSERT_EQ(int(driver.missions.size()), total + 1);
    for (int k = 0; k <= total; ++k) {
        const Mission& mission = *driver.missions[std::size_t(k)];
        EXPECT_EQ(mission.MissionNo(), k);
        EXPECT_EQ(HasCourse(mission), k == 2) << "level " << k;
        // Entry 0 is the placeholder; every level has its spawn and finish points.
        EXPECT_EQ(mission.SpawnPoint() != nullptr, k > 0) << "level " << k;
        EXPECT_EQ(mission.GetFinishPoint() != nullptr, k > 0) << "level " << k;
        EXPECT_EQ(mission.gameObject().activeSelf(), k == 2) << "level " << k;
    }
    EXPECT_EQ(driver.LevelNo(), 2);
    EXPECT_EQ(driver.activeMission.TryGet(), driver.missions[2].TryGet());
    // Its creation-time scans saw the course it was built with.
    EXPECT_FALSE(driver.activeMission->rigidbodies.empty() &&
                 driver.activeMission->rampCollider.empty());
    EXPECT_FALSE(driver.activeMission->gameObject().GetComponentsInChildren<PickupCoin>().empty());
}

TEST_F(GamePlaySceneTest, TheSceneHasItsSkiesFogAndShadowLight) {
    GamePlayManager* played = Play(2, 1);
    ASSERT_NE(played, nullptr);
    GamePlayManager& driver = *played;
    EXPECT_FALSE(driver.skyboxes.empty());
    ASSERT_TRUE(driver.shadowLight);
    EXPECT_TRUE(driver.shadowLight->shadows);
    const engine::RenderSettings& look = engine::RenderSettings::Of(driver.gameObject().scene());
    EXPECT_EQ(look.fogMode, engine::FogMode::ExponentialSquared);
    // Exponential-squared fog with a density of 0 would leave the picture unchanged, so the mode
    // alone proves nothing.
    EXPECT_GT(look.fogDensity, 0);
    EXPECT_TRUE(look.sky);
    EXPECT_NE(GameObject::Find("Scenery"), nullptr);
}

// A level within 1 to total is built as selected. One outside falls back to level 1, as with 4 of
// 3 or -1 of 3. Selecting 0 keeps the placeholder, and a mode without levels gives 0 whatever is
// selected.
TEST(GamePlaySceneLevels, TheCourseBuiltIsTheOneTheDriverPlays) {
    struct Case {
        int selected, total, built;
    };
    for (const Case& c : {Case{2, 3, 2}, Case{3, 3, 3}, Case{4, 3, 1}, Case{-1, 3, 1},
                          Case{0, 3, 0}, Case{1, 0, 0}})
        EXPECT_EQ(GamePlayScene::LevelToBuild(c.selected, c.total), c.built)
            << c.selected << " of " << c.total;
}

// Puts a damaged copy of one level file in front of the shipped one and plays that level. The
// process id in the folder name keeps test processes that run side by side out of each other's
// files.
TEST_F(GamePlaySceneTest, ALevelFileThatDoesNotLoadLeavesItsMissionEmpty) {
    // Level 2 of mode 1 in a folder searched first, with one field spoilt.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("levels-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "levels/mode1");
    // Looked up before the roots change, so this finds the shipped file and not the copy about to
    // be written.
    std::ifstream shipped(*engine::AssetPaths::Find("levels/mode1/level2.json"));
    std::stringstream text;
    text << shipped.rdbuf();
    std::string spoilt = text.str();
    // The ten characters replaced are the key with its quotes and colon. The old number becomes
    // the value of "x", so the text is still well-formed JSON and only the type of parTime is
    // wrong.
    spoilt.replace(spoilt.find("\"parTime\":"), 10, "\"parTime\": \"soon\", \"x\":");
    // The stream is a temporary: it closes at the end of this statement, so the file is complete
    // before the scene reads it.
    std::ofstream(root / "levels/mode1/level2.json") << spoilt;
    std::vector<std::string> roots = engine::AssetPaths::Roots();
    // The shipped roots stay behind the new one, so the other levels are still found there.
    roots.insert(roots.begin(), root.string());
    engine::AssetPaths::SetRoots(roots);

    GamePlayManager* played = Play(1, 2);
    ASSERT_NE(played, nullptr);
    GamePlayManager& driver = *played;
    ASSERT_GE(driver.missions.size(), 3u);
    // The mission object itself must exist, which keeps the numbering intact; only its course and
    // points are absent.
    EXPECT_FALSE(HasCourse(*driver.missions[2]));
    EXPECT_EQ(driver.missions[2]->SpawnPoint(), nullptr);
    EXPECT_TRUE(Logged("levels/mode1/level2.json: /parTime: expected a number, found a string"));
    EXPECT_TRUE(Logged("Level 1-2 does not load; its mission stays empty"));
    // The others are there as ever.
    EXPECT_NE(driver.missions[1]->SpawnPoint(), nullptr);
    std::filesystem::remove_all(root);
}
