/*
 * Runs the real controller scene over a small gameplay scene built in code and checks a run from
 * loading to riding. The fixture sets up the engine's systems and the settings, then registers the
 * scenes; StartRun loads the gameplay scene and steps frames until ControllerManager has an active
 * bike. From there the tests look at references, hidden objects, cameras, the count-down's timing
 * and the HUD, often after UntilHandOver has let the count-down finish. Time is the engine's own,
 * moved on by Frames and RunFor. Error lines in the log are collected all along, and two tests
 * require that there are none. The last tests need no scene and check how a speed readout is
 * split.
 */
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/ChaseCamera.h"
#include "engine/camera/DollyCamera.h"
#include "engine/camera/Letterbox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/timeline/TimelinePlayer.h"
#include "engine/timeline/TimelineSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"
#include "engine/vehicle/BikeSettings.h"
#include "engine/vehicle/MobileControls.h"
#include "game/data/GameSettings.h"
#include "game/gameplay/ControllerManager.h"
#include "game/gameplay/CountDown.h"
#include "game/gameplay/CutScene.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/Mission.h"
#include "game/gameplay/Timer.h"
#include "game/player/PlayerVehicle.h"
#include "game/scenes/CountDownSequence.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SpeedReadout.h"
#include "game/ui/panels/CountDownUI.h"
#include "game/ui/panels/TriesLeftUI.h"
#include "tests/game/GameTestFixture.h"

using engine::GameObject;

namespace {

constexpr const char* kGameplayScene = "Test Gameplay";

// A reference to nothing counts as inactive, so a check that something is hidden also passes when
// it was never set; EveryReferenceTheGameHasIsSet covers that side. Being active in the hierarchy
// takes active parents as well.
template <class T>
bool Active(const engine::Ref<T>& component) {
    const T* c = component.TryGet();
    return c && c->gameObject().activeInHierarchy();
}

// The same question for a reference to an object itself. Being no template, it is preferred over
// the one above for Ref<GameObject>.
bool Active(const engine::Ref<GameObject>& object) {
    const GameObject* o = object.TryGet();
    return o && o->activeInHierarchy();
}

}  // namespace

// The game's scenes with a small gameplay scene of a mode: a driver over two missions
// (level 1 is entry 1), a road under the spawn point. The run is set as content sets it
// today: no riders to choose and no intro cut scene, so the count-down starts the run.
class ControllerSceneTest : public GameTest {
protected:
    // The order matters: input and settings left by an earlier test are cleared first, the systems
    // are in place before any scene can load, and the log listener is added before the scenes are
    // registered, so errors during a load are caught too.
    ControllerSceneTest() {
        engine::Input::Reset();
        engine::BikeSettings::Reset();
        engine->AddSystem<engine::PhysicsSystem>();
        engine->AddSystem<engine::TimelineSystem>();
        engine::CameraSystem::Install(*engine);
        errorsId_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
        // Unloading comes before the flags are set; done afterwards, it would throw them away.
        GameSettings::Unload();
        PlayerConfiguration& config = GameSettings::Instance().Configuration().playerConfig;
        config.disableCharSelection = true;
        config.disableCutScenes = true;
        config.disableCountDown = false;
        config.barsOnCinematics = false;
        GameScenes::Register(engine->scenes());
        engine->scenes().Register(kGameplayScene, 100, &BuildGameplay);
    }
    // The engine goes first, while the log listener and the list it writes to still exist, so
    // errors logged during the teardown have somewhere to go. The listener holds a pointer to this
    // fixture and must be removed before the fixture is gone. The static instances and settings
    // are cleared last, so that the next test starts afresh.
    ~ControllerSceneTest() override {
        engine.reset();
        engine::Log::RemoveListener(errorsId_);
        ControllerManager::instance.Reset();
        GamePlayManager::instance.Reset();
        GameSettings::Unload();
        engine::Input::Reset();
        engine::BikeSettings::Reset();
    }

    static void BuildGameplay(engine::Scene&) {
        GameObject& road = GameObject::Create("Road");
        // A box one unit high centred at -0.5 has its top at y = 0, and the spawn points lie 0.2
        // above that.
        road.transform().SetPosition({0, -0.5f, 0});
        road.AddComponent<engine::BoxCollider>().SetSize({60, 1, 400});

        GameObject& root = GameObject::Create("[GamePlay Manager]");
        GamePlayManager& driver = root.AddComponent<GamePlayManager>();
        GameObject& missions = GameObject::Create("Missions", &root.transform());
        driver.missionsContainer = missions.transform();
        for (int k = 0; k < 2; ++k) {
            GameObject& object =
                GameObject::Create("Mission " + std::to_string(k), &missions.transform());
            // Switched off before the component is added, so the mission does not become active
            // while its number and spawn point are still unset.
            object.SetActive(false);
            Mission& mission = object.AddComponent<Mission>();
            mission.missionNo = k;
            GameObject& spawn = GameObject::Create("Spawn", &object.transform());
            spawn.transform().SetPosition({0, 0.2f, -100});
            mission.spawnPoint = spawn.transform();
        }
    }

    // Loads the gameplay scene and runs until the controller has placed the bike.
    ControllerManager& StartRun() {
        // The load is asynchronous, so the scene is not there yet when this returns; the loop
        // gives it up to 60 frames. It stops at the first frame with a placed bike, which leaves
        // the count-down near its beginning, as the timing test requires.
        engine::SceneManager::LoadSceneAsync(kGameplayScene);
        for (int i = 0; i < 60 && !Placed(); ++i) Frames(1);
        EXPECT_TRUE(Placed()) << "the bike was never placed";
        return *ControllerManager::instance;
    }

    // Asked from the first frame of the load on, when there may be no controller, or a controller
    // without a vehicle. Both cases answer false.
    static bool Placed() {
        const ControllerManager* c = ControllerManager::instance.TryGet();
        const PlayerVehicle* vehicle = c ? c->activePlayerVehicle.TryGet() : nullptr;
        return vehicle && vehicle->gameObject().activeInHierarchy();
    }

    static engine::TimelinePlayer& CountDownPlayer(ControllerManager& c) {
        return *c.countDown->GetComponent<engine::TimelinePlayer>();
    }

    // Runs until the controller hands the bike over, for at most limit seconds.
    void UntilHandOver(ControllerManager& c, double limit) {
        // Reaching the limit is not a failure here; the function just returns. A test that depends
        // on the hand-over has to check ControlHandedOver itself.
        const double until = engine::Time::time() + limit;
        while (!c.ControlHandedOver() && engine::Time::time() < until) Frames(1);
    }

    // Lines logged at Error level since the fixture was built, in order. Tests print the first one
    // when they expected none.
    std::vector<std::string> errors;

private:
    // The listener's id, kept because the destructor needs it to remove the listener.
    int errorsId_ = 0;
};

TEST_F(ControllerSceneTest, EveryReferenceTheGameHasIsSet) {
    ControllerManager& c = StartRun();
    ControllerManager::UI& ui = c.ui;
    // The names are carried along because a bare bool would not tell which reference is missing.
    // The timer's rows test the timer first, so a missing timer gives failed rows instead of a
    // crash.
    const std::vector<std::pair<const char*, bool>> references = {
        {"timer", bool(c.timer)},
        {"vehicleCamera", bool(c.vehicleCamera)},
        {"playerCamera", bool(c.playerCamera)},
        {"myLookAtCam", bool(c.myLookAtCam)},
        {"dollyCamera", bool(c.dollyCamera)},
        {"trackedDolly", bool(c.trackedDolly)},
        {"vehicleVCam", bool(c.vehicleVCam)},
        {"countDown", bool(c.countDown)},
        {"blackBarsAnim", bool(c.blackBarsAnim)},
        {"radioButtonAnim", bool(c.radioButtonAnim)},
        {"activePlayerVehicle", bool(c.activePlayerVehicle)},
        {"cameraSettings.vCam_PlayerCamera", bool(c.cameraSettings.vCam_PlayerCamera)},
        {"cameraSettings.speedEffect", bool(c.cameraSettings.speedEffect)},
        {"particles.confetti", bool(c.particles.confetti)},
        {"particles.boost", bool(c.particles.boost)},
        {"particles.checkPoint", bool(c.particles.checkPoint)},
        {"particles.magnet", bool(c.particles.magnet)},
        {"particles.gift", bool(c.particles.gift)},
        {"particles.carExplosion", bool(c.particles.carExplosion)},
        {"ui.vehicleCanvas", bool(ui.vehicleCanvas)},
        {"ui.controlsContainer", bool(ui.controlsContainer)},
        {"ui.text_Coins", bool(ui.text_Coins)},
        {"ui.text_Speed", bool(ui.text_Speed)},
        {"ui.image_SpeedMeter", bool(ui.image_SpeedMeter)},
        {"ui.image_MaganetMeter", bool(ui.image_MaganetMeter)},
        {"ui.image_NOSMeter", bool(ui.image_NOSMeter)},
        {"ui.image_BoxPicked", bool(ui.image_BoxPicked)},
        {"ui.magnetUI", bool(ui.magnetUI)},
        {"ui.boostUI", bool(ui.boostUI)},
        {"ui.button_Pause", bool(ui.button_Pause)},
        {"ui.button_Retry", bool(ui.button_Retry)},
        {"ui.button_Radio", bool(ui.button_Radio)},
        {"ui.button_Settings", bool(ui.button_Settings)},
        {"ui.button_SkipCutScene", bool(ui.button_SkipCutScene)},
        {"ui.dialogues.triesLeftPanel", bool(ui.dialogues.triesLeftPanel)},
        {"ui.dialogues.countDownPanel", bool(ui.dialogues.countDownPanel)},
        {"timer.text_Minutes", c.timer && c.timer->text_Minutes},
        {"timer.text_Seconds", c.timer && c.timer->text_Seconds},
        {"timer.text_Miliseconds", c.timer && c.timer->text_Miliseconds},
    };
    // An expectation and not an assertion, so one run lists all the missing references.
    for (const auto& [name, set] : references) EXPECT_TRUE(set) << name << " is none";
    // The dolly follows its track by itself, and the chase settings are those of the shot
    // the brain shows.
    EXPECT_EQ(c.trackedDolly.TryGet(), c.dollyCamera.TryGet());
    EXPECT_EQ(c.cameraSettings.vCam_PlayerCamera.TryGet(), c.vehicleCamera.TryGet());
    EXPECT_TRUE(c.playerCamera->GetComponent<engine::CameraBrain>());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ControllerSceneTest, WhatWaitsForItsMomentStartsHidden) {
    // Loads the controller's scene directly, without the gameplay scene that StartRun uses, and
    // runs one frame, so what is seen is the starting state before a run has changed it.
    engine->scenes().Load("Controller", engine::LoadSceneMode::Single);
    Frames(1);
    ControllerManager& c = *ControllerManager::instance;
    ControllerManager::UI& ui = c.ui;
    // Just loaded: the controller has started and its count-down runs.
    const std::vector<std::pair<const char*, bool>> shown = {
        {"button_Pause", Active(ui.button_Pause)},
        {"settings", Active(ui.dialogues.settings)},
        {"button_SkipCutScene", Active(ui.button_SkipCutScene)},
        {"magnetUI", Active(ui.magnetUI)},
        {"image_BoxPicked", Active(ui.image_BoxPicked)},
        {"triesLeftPanel", Active(ui.dialogues.triesLeftPanel)},
        {"countDownPanel", Active(ui.dialogues.countDownPanel)},
        {"myLookAtCam", Active(c.myLookAtCam)},
        {"dollyCamera", Active(c.dollyCamera)},
        {"vehicleVCam", Active(c.vehicleVCam)},
        {"confetti", Active(c.particles.confetti)},
        {"the letterbox's bars", c.blackBarsAnim->shown()},
    };
    for (const auto& [name, active] : shown) EXPECT_FALSE(active) << name << " is showing";
    // These effects are judged by whether they play and not by whether their objects are active:
    // an active but silent effect is fine at this point. The list holds pointers so that the
    // references are not copied.
    for (const engine::Ref<engine::ParticleSystem>* effect :
         {&c.particles.boost, &c.particles.checkPoint, &c.particles.magnet, &c.particles.gift,
          &c.particles.carExplosion, &c.cameraSettings.speedEffect})
        EXPECT_FALSE((*effect)->isPlaying()) << (*effect)->gameObject().name() << " is playing";
}

// The gear on the HUD opens the settings, which freeze the run until they are closed.
TEST_F(ControllerSceneTest, TheSettingsButtonPausesTheRunUntilTheDialogueCloses) {
    ControllerManager& c = StartRun();
    ASSERT_TRUE(Active(c.ui.button_Settings));
    // Goes through the button's own press, so the link from the button to the dialogue is tested
    // along with the pause.
    c.ui.button_Settings->Press();
    Frames(1);
    ASSERT_TRUE(Active(c.ui.dialogues.settings));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    c.ui.dialogues.settings->SetActive(false);
    // No frame runs after the dialogue is switched off, so hiding it must itself bring the time
    // scale back from 0 to 1.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(ControllerSceneTest, TheBikeIsHandedToWhatFollowsIt) {
    ControllerManager& c = StartRun();
    PlayerVehicle& vehicle = *c.activePlayerVehicle;
    EXPECT_EQ(c.vehicleVCam->follow.TryGet(), &vehicle.transform());
    EXPECT_EQ(c.vehicleVCam->lookAt.TryGet(), &vehicle.transform());
    // The search includes inactive objects, since the controls' container stays hidden until the
    // hand-over and the touch controls would not be found otherwise.
    auto* touch =
        c.ui.controlsContainer->gameObject().GetComponentInChildren<engine::MobileControls>(true);
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->bike(), vehicle.VehicleController());
    // The pickup bursts ride on the bike's effects anchor.
    for (const engine::Ref<engine::ParticleSystem>* effect :
         {&c.particles.boost, &c.particles.checkPoint, &c.particles.magnet, &c.particles.gift})
        EXPECT_EQ((*effect)->transform().parent(), vehicle.ParticlePos());
    // The count-down's shots look at the bike.
    const std::vector<engine::Ref<engine::VirtualCamera>>& shots =
        c.countDown->GetCutScene()->VCams();
    // Pins the number of shots as well, because a loop over an empty list would pass without
    // checking anything.
    ASSERT_EQ(shots.size(), 2u);
    for (const engine::Ref<engine::VirtualCamera>& shot : shots)
        EXPECT_EQ(shot->lookAt.TryGet(), &vehicle.transform());
}

TEST_F(ControllerSceneTest, TheCountDownCountsThreeTwoOneGoAndHandsTheBikeOver) {
    ControllerManager& c = StartRun();
    ASSERT_TRUE(Active(c.countDown)) << "the count-down did not start";
    std::vector<std::pair<std::string, double>> signals;
    // It started with the controller, during the load; "Three" has been signalled.
    const double start = engine::Time::time() - CountDownPlayer(c).time();
    // The first look at the numbers comes half a second in, so the test must have joined before
    // the middle of the first beat.
    ASSERT_LT(CountDownPlayer(c).time(), CountDownSequence::kBeat * 0.5);
    CountDownPlayer(c).signalFired.AddListener([&signals, start](const std::string& name) {
        signals.emplace_back(name, engine::Time::time() - start);
    });
    engine::Transform* numbers = c.ui.vehicleCanvas->transform().Find("Count Down Numbers");
    ASSERT_TRUE(numbers);
    // Joins the names of all the numbers that are up. Two at once would give "Number 3Number 2"
    // and none an empty string, so comparing with one name proves that exactly that one is
    // showing.
    const auto showing = [numbers] {
        std::string up;
        for (const char* name : {"Number 3", "Number 2", "Number 1", "GO"})
            if (numbers->Find(name)->gameObject().activeSelf()) up += name;
        return up;
    };
    // Halfway through each beat, exactly one number is up; the rider waits meanwhile.
    int beat = 0;
    // The looks fall at 0.5, 1.5 and 2.5 seconds after the start, far from the changes at whole
    // seconds, so a frame more or less does not matter.
    for (const char* expected : {"Number 3", "Number 2", "Number 1"}) {
        while (engine::Time::time() < start + beat + 0.5) Frames(1);
        EXPECT_EQ(showing(), expected);
        EXPECT_FALSE(c.ControlHandedOver());
        EXPECT_FALSE(Active(c.ui.controlsContainer));
        ++beat;
    }

    UntilHandOver(c, 5);
    ASSERT_TRUE(c.ControlHandedOver());
    const double handedAt = engine::Time::time() - start;
    // The bike may not be handed over before the sequence has run its full length, and must be
    // within a tenth of a second after it.
    EXPECT_GE(handedAt, CountDownSequence::kDuration);
    EXPECT_LT(handedAt, CountDownSequence::kDuration + 0.1);
    EXPECT_EQ(showing(), "GO");
    EXPECT_FALSE(Active(c.countDown)) << "the count-down stays on after its end";
    EXPECT_TRUE(Active(c.ui.controlsContainer));
    EXPECT_TRUE(Active(c.timer));
    EXPECT_TRUE(c.timer->timerRunning);

    // "Three" is not in the list because it was fired before the listener was added.
    const std::vector<std::pair<std::string, double>> beats = {{"Two", 1}, {"One", 2}, {"Go", 3}};
    // Stops on a wrong count, as the loop reads signals by the index of beats.
    ASSERT_EQ(signals.size(), beats.size());
    for (std::size_t i = 0; i < beats.size(); ++i) {
        EXPECT_EQ(signals[i].first, beats[i].first);
        EXPECT_NEAR(signals[i].second, beats[i].second, 0.02) << beats[i].first;
    }
    // "GO!" goes away by itself.
    RunFor(1.2);
    EXPECT_EQ(showing(), "");
}

TEST_F(ControllerSceneTest, TheCountDownsShotsEaseIntoTheChaseCamera) {
    ControllerManager& c = StartRun();
    engine::CameraBrain& brain = *c.playerCamera->GetComponent<engine::CameraBrain>();
    const std::vector<engine::Ref<engine::VirtualCamera>>& shots =
        c.countDown->GetCutScene()->VCams();
    // Half a second after the bike is placed falls in the first shot; the two seconds added below
    // reach the second shot, still ahead of the hand-over.
    RunFor(0.5);
    EXPECT_EQ(brain.activeVirtualCamera(), shots[0].TryGet());
    RunFor(2);
    EXPECT_EQ(brain.activeVirtualCamera(), shots[1].TryGet());
    UntilHandOver(c, 5);
    // Gives the brain two frames after the hand-over to take up the chase camera.
    Frames(2);
    EXPECT_EQ(brain.activeVirtualCamera(), c.vehicleCamera.TryGet());
    // The chase camera can already be the active one while the picture is still moving towards it,
    // so the end of the blend is checked separately.
    EXPECT_FALSE(brain.isBlending()) << "the ride starts in the middle of a blend";
}

TEST_F(ControllerSceneTest, TheHudReadsTheBikeOnceTheRunIsOn) {
    ControllerManager& c = StartRun();
    UntilHandOver(c, 5);
    // The timer shows whole seconds in its own field, and 1.3 lies well inside the second that
    // reads "01", so a few frames of delay do not change the text.
    RunFor(1.3);
    const std::string speed = c.ui.text_Speed->text();
    // The whole text has to match: "00 KMH" passes, while "7 KMH" fails for its single digit and
    // "87KMH" for the missing space.
    EXPECT_TRUE(std::regex_match(speed, std::regex("[0-9]{2,} (KMH|MPH)"))) << speed;
    engine::Transform& dash = c.ui.text_Speed->transform().parent()->gameObject().transform();
    const SpeedReadout::Parts parts = SpeedReadout::Split(speed);
    // The dash shows the readout in two texts beside the full one, and the digits must agree with
    // what Split makes of the same string.
    EXPECT_EQ(dash.Find("Digits")->GetComponent<engine::Text>()->text(), parts.number);
    EXPECT_EQ(dash.Find("Unit")->GetComponent<engine::Text>()->text(), "KMH");
    EXPECT_EQ(c.timer->text_Minutes->text(), "00");
    EXPECT_EQ(c.timer->text_Seconds->text(), "01");
    // The exact fraction depends on the frame the test stops at, so only its form is checked: two
    // to four digits.
    EXPECT_TRUE(std::regex_match(c.timer->text_Miliseconds->text(), std::regex("[0-9]{2,4}")))
        << c.timer->text_Miliseconds->text();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

struct SplitCase {
    const char* name;
    const char* readout;
    const char* number;
    const char* unit;
};

// Needs no engine or scene, as Split works on a string alone.
class SpeedReadoutSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SpeedReadoutSplitTest, SplitsTheNumberFromItsUnit) {
    const SpeedReadout::Parts parts = SpeedReadout::Split(GetParam().readout);
    EXPECT_EQ(parts.number, GetParam().number);
    EXPECT_EQ(parts.unit, GetParam().unit);
}

// The cases fix the edges of the split. The space before the unit is optional, a minus sign and
// leading zeros stay with the number ("-05"), and spaces around a lone unit are dropped. A sign
// with no digit after it is not a number, so "-" ends up whole in the unit, and an empty readout
// gives two empty parts.
INSTANTIATE_TEST_SUITE_P(Readouts, SpeedReadoutSplitTest,
                         ::testing::Values(SplitCase{"Riding", "87 KMH", "87", "KMH"},
                                           SplitCase{"ScriptedPath", "198KMH", "198", "KMH"},
                                           SplitCase{"Miles", "00 MPH", "00", "MPH"},
                                           SplitCase{"Reversing", "-05 KMH", "-05", "KMH"},
                                           SplitCase{"NoNumber", "  KMH ", "", "KMH"},
                                           SplitCase{"LoneSign", "-", "", "-"},
                                           SplitCase{"Empty", "", "", ""}),
                         [](const ::testing::TestParamInfo<SplitCase>& info) {
                             // The name becomes part of the test's name, so it has to be unique in
                             // the list and made of letters, digits or underscores.
                             return info.param.name;
                         });
