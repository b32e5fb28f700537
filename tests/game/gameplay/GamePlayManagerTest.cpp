/*
 * Runs a mode's gameplay scene from the driver's wake to the start of the run, and checks which
 * mission, music track, shadow light and sky it gets. The driver loads the Controller scene, the
 * controller places the bike at the mission's spawn point, and then the loading screen goes away
 * and the run or the intro begins. Tests usually call BuildDriver(), then WatchPlacement(), then
 * StartRun(), making any late changes before the first frame. The fixture learns of the loaded
 * controller and the placement through shared fields set by callbacks.
 */
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterial.h"
#include "game/gameplay/CutScene.h"
#include "game/gameplay/LoadingScreen.h"
#include "game/gameplay/Mission.h"
#include "tests/game/gameplay/ControllerFixture.h"

using engine::Vector3;

namespace {

// A loading screen that writes down what it is asked, and on which frame.
class RecordingLoadingScreen : public engine::Component, public LoadingScreen {
public:
    // One request to the screen. The fraction and title carry meaning for progress calls only;
    // show and hide leave them at 0 and empty.
    struct Call {
        std::string what;
        long frame;
        float fraction;
        std::string title;
    };

    void ActivateLoadingScreen() override {
        calls.push_back({"show", engine::Time::frameCount(), 0, ""});
    }
    void SetProgress(float fraction, std::string_view title) override {
        // The title is copied, since a string view may point at text that is gone by the time the
        // test reads it.
        calls.push_back({"progress", engine::Time::frameCount(), fraction, std::string(title)});
    }
    void DeactivateLoadingScreen() override {
        calls.push_back({"hide", engine::Time::frameCount(), 0, ""});
    }

    std::vector<Call> calls;
};

// A mode's gameplay scene: the driver over a container of missions (entry k is level k),
// each with its spawn point.
class GameplaySceneTest : public ControllerTest {
protected:
    static constexpr int kMissions = 6;

    // Builds the driver under an inactive root and activates it last, so it wakes with its
    // missions and light in place. The missions list is not filled here: the driver does that from
    // the container, and tests index it as soon as this returns.
    GamePlayManager& BuildDriver(int missionCount = kMissions) {
        engine::GameObject& root = engine::GameObject::Create("[GamePlay Manager]");
        root.SetActive(false);
        GamePlayManager& driver = root.AddComponent<GamePlayManager>();
        engine::GameObject& container = engine::GameObject::Create("Missions", &root.transform());
        driver.missionsContainer = container.transform();
        for (int k = 0; k < missionCount; ++k) {
            engine::GameObject& object =
                engine::GameObject::Create("Mission " + std::to_string(k), &container.transform());
            // Missions start hidden, so the one found active later was switched on by the driver.
            object.SetActive(false);
            Mission& mission = object.AddComponent<Mission>();
            mission.missionNo = k;
            engine::GameObject& spawn = engine::GameObject::Create("Spawn", &object.transform());
            // Spawn points lie 20 units apart along x, level 3 at x = 60, so the bike's position
            // tells which mission was used.
            spawn.transform().SetPosition({20.0f * float(k), 0.5f, 0});
            mission.spawnPoint = spawn.transform();
        }
        engine::GameObject& sun = engine::GameObject::Create("Sun", &root.transform());
        driver.shadowLight = sun.AddComponent<engine::Light>();
        root.SetActive(true);
        return driver;
    }

    // Frames until the controller has placed the bike, and one more.
    void StartRun() {
        // Thirty frames is an upper limit, so a placement that never comes fails a check instead
        // of hanging the test.
        for (int i = 0; i < 30 && !placed; ++i) Frames(1);
        ASSERT_TRUE(controller) << "the Controller scene was not loaded";
        Frames(1);
    }

    // Sets placed and placedFrame when the controller reports the bike's placement. Call it before
    // frames run: StartRun() waits on placed, and a listener added after the load would miss the
    // event.
    void WatchPlacement() {
        engine::SceneManager::sceneLoaded().AddListener(
            [this](engine::Scene&, engine::LoadSceneMode) {
                // The controller exists only once the scene is built, so its event is hooked from
                // the scene's loaded event. The scene's builder must have set the controller field
                // by then.
                controller->Events().onPlayerTransformationUpdated.AddListener([this] {
                    placed = true;
                    placedFrame = engine::Time::frameCount();
                });
            });
    }

    ControllerManager* controller = nullptr;
    bool placed = false;
    long placedFrame = -1;
};

// ... with a Controller scene that takes four frames to build.
class GamePlayManagerTest : public GameplaySceneTest {
protected:
    // Registers the Controller scene before a test builds its driver, as the driver would
    // otherwise find nothing to load.
    GamePlayManagerTest() {
        engine->scenes().Register(
            GamePlayManager::ControllerScene, 1,
            engine::SceneLoader::Builder([this](engine::SceneBuild& build) -> engine::Routine {
                for (int part = 1; part <= 4; ++part) {
                    // Reports 0.25, 0.5, 0.75 and 1 on successive frames, so the loading screen
                    // has rising values to show.
                    build.SetProgress(float(part) / 4);
                    co_await engine::NextFrame();
                }
                // Built at the very end, so the controller stays null while the load is under way.
                controller = &BuildController();
            }));
    }
};

// One level and mode, with the length its music list is cut to and the index of the track that
// should play.
struct LevelCase {
    int level;
    int mode;
    std::size_t tracks;  // the mode's list cut to this many
    std::size_t expectedTrack;
};

class MissionByLevelTest : public GamePlayManagerTest,
                           public ::testing::WithParamInterface<LevelCase> {};

// Levels index the missions from 0, while tracks count from level 1 and wrap: the track is (level
// - 1) modulo the list's length. Level 5 with three tracks gives 4 modulo 3, which is entry 1.
TEST_P(MissionByLevelTest, TheLevelNumberIsTheMissionsListIndexAndPicksTheTrack) {
    const LevelCase& param = GetParam();
    settings->Selections().level.SetLevelNo(param.level);
    settings->Selections().level.SetModeNo(param.mode);
    // A reference into the settings, so the resize below shortens the list that the driver reads.
    std::vector<std::string>& list = param.mode == 1 ? settings->SoundClips().mode1GPMusics
                                                     : settings->SoundClips().mode2GPMusics;
    ASSERT_GE(list.size(), param.tracks);
    list.resize(param.tracks);
    SoundManager& sound = SoundManager::Create();
    GamePlayManager& driver = BuildDriver();
    WatchPlacement();
    StartRun();

    ASSERT_EQ(driver.missions.size(), std::size_t(kMissions));
    ASSERT_TRUE(driver.activeMission);
    EXPECT_EQ(driver.activeMission.TryGet(), driver.missions[std::size_t(param.level)].TryGet());
    EXPECT_EQ(driver.LevelNo(), param.level);
    // Exactly one mission may be active, as two would put two sets of mission objects into the
    // scene.
    for (int k = 0; k < kMissions; ++k)
        EXPECT_EQ(driver.missions[std::size_t(k)]->gameObject().activeSelf(), k == param.level)
            << k;

    PlayerVehicle& bike = *controller->activePlayerVehicle;
    EXPECT_TRUE(bike.gameObject().activeSelf());
    EXPECT_NEAR(
        glm::distance(bike.transform().position(), Vector3(20.0f * float(param.level), 0.5f, 0)), 0,
        0.1f);
    // The run's first checkpoint is the mission's spawn point, so there is a place to return to
    // before any other is reached.
    EXPECT_EQ(Run().checkPoint.TryGet(), driver.activeMission->SpawnPoint());

    ASSERT_TRUE(sound.GetCurrentMusicTrack());
    EXPECT_EQ(sound.GetCurrentMusicTrack()->name(), list[param.expectedTrack]);
    Frames(1);
    EXPECT_TRUE(Logged("Mission " + std::to_string(param.mode) + "-" + std::to_string(param.level) +
                       " started"));
}

INSTANTIATE_TEST_SUITE_P(Levels, MissionByLevelTest,
                         ::testing::Values(LevelCase{3, 1, 3, 2},  // level 3: the fourth mission
                                           LevelCase{3, 1, 2, 0},  // a short list wraps round
                                           LevelCase{1, 1, 3, 0},
                                           LevelCase{2, 2, 3, 1},    // mode 2's own list
                                           LevelCase{5, 3, 3, 1}));  // mode 3 plays mode 2's

TEST_F(GamePlayManagerTest, EntryZeroHasNoTrackOfItsOwnAndTakesTheFirst) {
    SoundManager& sound = SoundManager::Create();
    GamePlayManager& driver = BuildDriver();
    driver.debug = true;
    // Set after the driver has woken but before its first frame, so this passes only if the level
    // is chosen later than the wake.
    driver.debugLevelNo = 0;
    WatchPlacement();
    StartRun();
    EXPECT_EQ(driver.activeMission.TryGet(), driver.missions[0].TryGet());
    ASSERT_TRUE(sound.GetCurrentMusicTrack());
    // The level - 1 rule would give index -1 here, outside the list, so entry 0 has to fall back
    // to the first track.
    EXPECT_EQ(sound.GetCurrentMusicTrack()->name(), settings->SoundClips().mode1GPMusics[0]);
}

TEST_F(GamePlayManagerTest, ALevelOutsideTheListPlaysLevelOne) {
    // Valid indexes are 0 to 5, so 9 lies past the end and must not be used on the list.
    settings->Selections().level.SetLevelNo(9);
    GamePlayManager& driver = BuildDriver();
    WatchPlacement();
    StartRun();
    EXPECT_TRUE(
        Logged("GamePlayManager: level 9 is not among the 6 missions of this scene; "
               "playing level 1"));
    EXPECT_EQ(driver.activeMission.TryGet(), driver.missions[1].TryGet());
    // LevelNo() gives the level really played, not the one selected.
    EXPECT_EQ(driver.LevelNo(), 1);
}

TEST_F(GamePlayManagerTest, AModeWithoutLevelOneRunsOnWithoutAMission) {
    settings->Selections().level.SetLevelNo(4);
    // With entry 0 alone, both level 4 and the fallback to level 1 are out of range.
    GamePlayManager& driver = BuildDriver(1);
    // StartRun() is not used, as it waits for a placement, and here there is no mission to supply
    // a spawn point.
    RunFor(5);
    EXPECT_TRUE(Logged("GamePlayManager: this scene has no mission for level 1 either"));
    EXPECT_FALSE(driver.activeMission);
    ASSERT_TRUE(controller);
    EXPECT_FALSE(Logged("Exception"));
}

// A memory size in megabytes and whether the shadow light should be on for it.
struct MemoryCase {
    int megabytes;
    bool shadows;
};

class ShadowLightTest : public GamePlayManagerTest,
                        public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(ShadowLightTest, TheShadowLightIsOnOnlyAboveFourGigabytes) {
    // The override is set before the driver is built, so its wake already sees this size.
    engine::Device::SetMemoryOverrideMB(GetParam().megabytes);
    GamePlayManager& driver = BuildDriver();
    Frames(1);
    EXPECT_EQ(driver.shadowLight->gameObject().activeSelf(), GetParam().shadows);
}

// 4096 and 4097 sit on either side of the limit: exactly four gigabytes still counts as too
// little.
INSTANTIATE_TEST_SUITE_P(Memory, ShadowLightTest,
                         ::testing::Values(MemoryCase{4096, false}, MemoryCase{4097, true},
                                           MemoryCase{2048, false}, MemoryCase{8192, true}));

// The load's progress is divided by 0.9 and held between 0 and 1: 0.45 gives 0.5, 0.9 gives 1, and
// a raw 1, which would give 1.11, is cut to 1.
TEST(GamePlayManagerLoadProgress, IsTheLoadsProgressOverItsBuiltMarkClampedToOne) {
    EXPECT_FLOAT_EQ(GamePlayManager::LoadProgress(0), 0);
    EXPECT_FLOAT_EQ(GamePlayManager::LoadProgress(0.45f), 0.5f);
    EXPECT_FLOAT_EQ(GamePlayManager::LoadProgress(0.9f), 1);
    EXPECT_FLOAT_EQ(GamePlayManager::LoadProgress(1), 1);
    EXPECT_FLOAT_EQ(GamePlayManager::LoadProgress(-0.2f), 0);
}

TEST_F(GamePlayManagerTest, TheLoadingScreenFollowsTheControllerLoadAndHidesAfterThePlacement) {
    RecordingLoadingScreen& screen =
        engine::GameObject::Create("Loading Screen").AddComponent<RecordingLoadingScreen>();
    BuildDriver();
    WatchPlacement();
    StartRun();

    const std::vector<RecordingLoadingScreen::Call>& calls = screen.calls;
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls.front().what, "show");
    EXPECT_EQ(calls[1].what, "progress");
    EXPECT_FLOAT_EQ(calls[1].fraction, 0);
    float last = 0;
    int progressCalls = 0;
    for (const auto& call : calls) {
        if (call.what != "progress") continue;
        ++progressCalls;
        EXPECT_EQ(call.title, "Loading Controller...");
        // Progress may repeat a value but not drop, or the bar would jump backwards.
        EXPECT_GE(call.fraction, last);
        EXPECT_LE(call.fraction, 1);
        last = call.fraction;
    }
    EXPECT_GE(progressCalls, 4);
    // Shows that the bar really moved; calls that stayed at 0 would pass the checks in the loop.
    EXPECT_GT(last, 0.5f);
    EXPECT_EQ(calls.back().what, "hide");
    // The screen stays up for one frame after the placement, so the player does not see the bike
    // being moved.
    EXPECT_EQ(calls.back().frame, placedFrame + 1);
}

TEST_F(GamePlayManagerTest, TheBottomBannerComesThreeSecondsAfterTheLoadingScreenAndWaitsForPause) {
    RecordingLoadingScreen& screen =
        engine::GameObject::Create("Loading Screen").AddComponent<RecordingLoadingScreen>();
    BuildDriver();
    WatchPlacement();
    StartRun();
    ASSERT_EQ(screen.calls.back().what, "hide");
    // 2.8 s is just short of the three seconds, and the 0.3 s run after the pause brings the total
    // to 3.1 s.
    RunFor(2.8);
    EXPECT_FALSE(Logged("GamePlayManager: bottom banner requested"));
    engine::Time::SetTimeScale(0);
    // About ten seconds of real time at sixty frames a second. A wait on real time would have run
    // out here, so the banner has to wait on scaled time.
    Frames(600);
    EXPECT_FALSE(Logged("GamePlayManager: bottom banner requested"));
    engine::Time::SetTimeScale(1);
    RunFor(0.3);
    EXPECT_TRUE(Logged("GamePlayManager: bottom banner requested"));
}

TEST_F(GamePlayManagerTest, WithCutScenesOffTheIntroIsNeverStarted) {
    GamePlayManager& driver = BuildDriver();
    engine::GameObject& intro = Hidden("Intro");
    // Hung under mission 1, the one that plays by default, after the driver has woken; the mission
    // must therefore look for its cut scene later than that.
    intro.transform().SetParent(&driver.missions[1]->transform());
    intro.AddComponent<CutScene>();
    int started = 0;
    driver.Events().onCutSceneStarted.AddListener([&] { ++started; });
    WatchPlacement();
    StartRun();
    EXPECT_FALSE(intro.activeSelf());
    EXPECT_EQ(started, 0);
    // With no intro to wait for, control is handed over as soon as the run starts.
    EXPECT_TRUE(controller->ControlHandedOver());
}

TEST_F(GamePlayManagerTest, WithCutScenesTheIntroHoldsTheRunUntilItEnds) {
    // Switched on before the driver is built, so the setting holds from its wake onwards.
    Config().disableCutScenes = false;
    GamePlayManager& driver = BuildDriver();
    engine::GameObject& intro = Hidden("Intro");
    intro.transform().SetParent(&driver.missions[1]->transform());
    CutScene& scene = intro.AddComponent<CutScene>();
    scene.disableOnComplete = true;
    WatchPlacement();
    StartRun();
    EXPECT_TRUE(intro.activeSelf());
    // The bike has been placed, but control must wait for the end event.
    EXPECT_FALSE(controller->ControlHandedOver());

    // This intro has no timeline to run it, so the test raises the events itself. The start swaps
    // the player camera for the skip button, and the end must undo both and hand over control.
    scene.Events().onCutSceneStart.Invoke();
    EXPECT_FALSE(controller->playerCamera->enabled());
    EXPECT_TRUE(controller->ui.button_SkipCutScene->gameObject().activeSelf());
    scene.Events().onCutSceneEnded.Invoke();
    EXPECT_TRUE(controller->ControlHandedOver());
    EXPECT_TRUE(controller->playerCamera->enabled());
    EXPECT_FALSE(controller->ui.button_SkipCutScene->gameObject().activeSelf());
    EXPECT_TRUE(Bike(*controller).canControl());
}

TEST_F(GamePlayManagerTest, TheMissionsCompletionReachesTheController) {
    GamePlayManager& driver = BuildDriver();
    WatchPlacement();
    StartRun();
    // Raised by hand to test the link alone: the driver must pass the mission's event on to the
    // controller, which ends the run.
    driver.activeMission->Events().onMissionComplete.Invoke();
    EXPECT_TRUE(controller->gameOver);
    EXPECT_TRUE(Logged("Mission 1-1 complete"));
}

TEST_F(GamePlayManagerTest, TheSkyIsOneOfTheScenesSkies) {
    GamePlayManager& driver = BuildDriver();
    // Assigned after the wake, so the driver has to pick its sky later, during the run's start.
    // Either one is accepted, as the pick may differ from run to run.
    driver.skyboxes = {engine::SkyMaterial::Preset("Sunset"), engine::SkyMaterial::Preset("Dusk")};
    WatchPlacement();
    StartRun();
    const auto& sky = engine::RenderSettings::Of(driver.gameObject().scene()).sky;
    EXPECT_TRUE(sky == driver.skyboxes[0] || sky == driver.skyboxes[1]);
}

// Uses the base fixture, which registers no Controller scene, so the load fails at once.
TEST_F(GameplaySceneTest, WithoutAControllerSceneTheDriverSaysSoAndGoesOn) {
    RecordingLoadingScreen& screen =
        engine::GameObject::Create("Loading Screen").AddComponent<RecordingLoadingScreen>();
    BuildDriver();
    // StartRun() would fail here because it insists on a controller, so a few plain frames are
    // run.
    Frames(3);
    EXPECT_TRUE(Logged("GamePlayManager: the scene \"Controller\" is not registered"));
    EXPECT_TRUE(Logged("GamePlayManager: the bike cannot be placed (no controller was loaded)"));
    ASSERT_FALSE(screen.calls.empty());
    EXPECT_EQ(screen.calls.front().what, "show");
    // The screen must be hidden on the failing path too, or it would cover the scene for good.
    EXPECT_EQ(screen.calls.back().what, "hide");
}

}  // namespace
