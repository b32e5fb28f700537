/*
 * Follows a run through its turning points: hand-over of control, deaths and respawns, retries,
 * pickups, pausing and completion. Tests set the run's variables and configuration, trigger an
 * event and then step time to just before and just after the moment a change is due. The run's
 * checkpoint and death count live in the settings, not in the controller, so a test writes them
 * directly and reads them back. Anything that affects the start, such as a panel, a count-down or
 * the vehicle selection, is set before the first frame.
 */
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Prefs.h"
#include "game/data/PrefKeys.h"
#include "game/data/VirtualCurrency.h"
#include "game/gameplay/CountDown.h"
#include "game/gameplay/CutScene.h"
#include "game/level/IPickable.h"
#include "tests/game/gameplay/ControllerFixture.h"

using engine::Vector3;

namespace {

// Stands in for a coin or a gift: processing it adds one to the counter it was given. The counter
// is borrowed and must outlive it.
class CountingPickable : public IPickable {
public:
    explicit CountingPickable(std::int32_t& counter) : counter_(counter) {}
    void Process() override { ++counter_; }

private:
    std::int32_t& counter_;
};

// The yaw is in degrees, so 90 faces +X. The result can serve directly as the run's checkpoint.
engine::Transform& CheckPointAt(Vector3 position, float yaw) {
    engine::GameObject& point = engine::GameObject::Create("CheckPoint");
    point.transform().SetPositionAndRotation(position, engine::Math::Euler(0, yaw, 0));
    return point.transform();
}

// A death zone's part of a death: count it, then explode.
void Die(ControllerManager& c, GamePlayVariables& run) {
    ++run.deathTriggerCount;
    c.ExplodeVehicle();
}

class DeathsTest : public ControllerTest, public ::testing::WithParamInterface<int> {};

// An explosion hides the bike at once, shows the tries left after about one second and puts the
// bike back at the checkpoint by about three. The waits of 1.05 and 2.0 seconds land just past
// those two moments. The death after the last try opens the fail panel instead of the notice.
TEST_P(DeathsTest, DeathsUpToTheTriesAreSurvivedAndTheNextOneFails) {
    const int tries = GetParam();
    Config().deathTries = tries;
    ControllerManager& c = StartController();
    engine::Transform& checkPoint = CheckPointAt({30, 1, 10}, 90);
    Run().checkPoint = checkPoint;
    engine::GameObject& bike = Vehicle(c).gameObject();

    for (int death = 1; death <= tries; ++death) {
        Die(c, Run());
        EXPECT_FALSE(bike.activeSelf());
        EXPECT_TRUE(c.explodingVehicle);
        RunFor(1.05);
        TriesLeftUI& triesLeft = *c.ui.dialogues.triesLeftPanel;
        ASSERT_TRUE(triesLeft.gameObject().activeSelf()) << death;
        // The death just suffered is not yet taken off: with two tries the first notice says 2 and
        // the second says 1.
        EXPECT_EQ(triesLeft.text_TriesLeft->text(),
                  std::to_string(tries - death + 1) + " TRIES REMAINING");
        RunFor(2.0);
        EXPECT_FALSE(triesLeft.gameObject().activeSelf());
        EXPECT_TRUE(bike.activeSelf());
        EXPECT_FALSE(c.explodingVehicle);
        // Loose, because the bike has been moving under physics since it was put back.
        EXPECT_NEAR(glm::distance(bike.transform().position(), checkPoint.position()), 0, 0.5f);
        EXPECT_FALSE(c.gameOver);
    }

    Die(c, Run());
    // The fail panel is due at one second, so it is looked for at 0.9 and at 1.1.
    RunFor(0.9);
    EXPECT_FALSE(c.ui.dialogues.failPanel->activeSelf());
    RunFor(0.2);
    EXPECT_TRUE(c.ui.dialogues.failPanel->activeSelf());
    EXPECT_FALSE(c.ui.dialogues.triesLeftPanel->gameObject().activeSelf());
    EXPECT_TRUE(c.gameOver);
    EXPECT_FALSE(c.explodingVehicle);
    EXPECT_TRUE(Body(c).isKinematic());
    EXPECT_FALSE(c.playerCamera->enabled());
    EXPECT_TRUE(Logged("Mission 1-1 failed"));

    // After the end of the run a death zone explodes nothing.
    bike.SetActive(true);
    Die(c, Run());
    EXPECT_TRUE(bike.activeSelf());
}

// With 0 the loop is skipped and the very first death ends the run.
INSTANTIATE_TEST_SUITE_P(Tries, DeathsTest, ::testing::Values(2, 0, 1));

TEST_F(ControllerTest, WithTwoTriesTheFirstDeathSaysTwoTriesRemain) {
    ControllerManager& c = StartController();
    Run().checkPoint = CheckPointAt({0, 1, 0}, 0);
    Die(c, Run());
    RunFor(1.05);
    EXPECT_EQ(c.ui.dialogues.triesLeftPanel->text_TriesLeft->text(), "2 TRIES REMAINING");
}

TEST_F(ControllerTest, ASecondExplosionDuringOneIsIgnored) {
    ControllerManager& c = StartController();
    Run().checkPoint = CheckPointAt({0, 1, 0}, 0);
    Die(c, Run());
    RunFor(0.5);
    // Called directly, so no second death is counted. A second sequence of its own would keep the
    // bike hidden until about 3.5 seconds.
    c.ExplodeVehicle();
    RunFor(2.6);  // 3 s from the first one: its reset is done
    EXPECT_FALSE(c.explodingVehicle);
    EXPECT_TRUE(Vehicle(c).gameObject().activeSelf());
    // Long enough for a late notice or another hiding of the bike to show up.
    RunFor(1);
    EXPECT_FALSE(c.ui.dialogues.triesLeftPanel->gameObject().activeSelf());
    EXPECT_TRUE(Vehicle(c).gameObject().activeSelf());
}

TEST_F(ControllerTest, TheRetryButtonResetsWithoutCountingADeath) {
    ControllerManager& c = StartController();
    engine::Transform& checkPoint = CheckPointAt({12, 1, -4}, 0);
    Run().checkPoint = checkPoint;
    Run().deathTriggerCount = 1;
    c.ui.button_Retry->Press();
    EXPECT_EQ(Run().deathTriggerCount, 1);
    // No frame has run since the press, so the reset happens inside the click and the position can
    // be compared tightly.
    EXPECT_NEAR(glm::distance(Vehicle(c).transform().position(), checkPoint.position()), 0, 1e-4);
    EXPECT_EQ(Run().checkPoint.TryGet(), &checkPoint);
}

TEST_F(ControllerTest, AResetWithoutACheckPointLogsAndRespawnsAboveTheOrigin) {
    ControllerManager& c = StartController();
    Run().checkPoint.Reset();
    Vehicle(c).transform().SetPosition({50, 3, 50});
    c.ResetCar();
    EXPECT_TRUE(Logged("No Check point found"));
    // The reset fills the gap for good: it stores a new checkpoint in the run, two metres above
    // the origin and unrotated, and later resets use that one.
    ASSERT_TRUE(Run().checkPoint);
    EXPECT_EQ(Run().checkPoint->position(), Vector3(0, 2, 0));
    EXPECT_NEAR(engine::Math::Angle(Run().checkPoint->rotation(), engine::Math::Identity()), 0,
                1e-4);
    EXPECT_NEAR(glm::distance(Vehicle(c).transform().position(), Vector3(0, 2, 0)), 0, 1e-4);
}

class ResetVelocityTest : public ControllerTest, public ::testing::WithParamInterface<float> {};

TEST_P(ResetVelocityTest, ARestartKeepsTheOldSpeedTimesTheStepAlongTheCheckPoint) {
    // Set before the controller starts, so that the whole test runs with this step.
    engine::Time::SetFixedDeltaTime(GetParam());
    ControllerManager& c = StartController();
    Run().checkPoint = CheckPointAt({0, 1, 20}, 90);  // facing +X
    Body(c).SetVelocity({0, 0, 10});
    c.OnClickRetryButton();
    const Vector3 v = Body(c).velocity();
    // The old speed is multiplied by the step and turned to the checkpoint's forward: 10 m/s with
    // a step of 0.02 leaves 0.2 m/s along X and nothing along the old Z. No frame runs in between,
    // so gravity has not touched Y.
    EXPECT_NEAR(v.x, 10 * GetParam(), 1e-4);
    EXPECT_NEAR(v.y, 0, 1e-4);
    EXPECT_NEAR(v.z, 0, 1e-4);
}

// Two steps, so that a fixed factor of 0.02 in place of the real step would fail.
INSTANTIATE_TEST_SUITE_P(Steps, ResetVelocityTest, ::testing::Values(0.02f, 0.01f));

TEST_F(ControllerTest, AGiftShowsTheIndicatorAtOnceAndACoinLeavesItAsItWas) {
    ControllerManager& c = StartController();
    engine::GameObject& indicator = c.ui.image_BoxPicked->gameObject();
    CountingPickable coin(Run().coins);
    c.Events().onPickablePickedUp.Invoke(coin, PickableType::Coin);
    EXPECT_FALSE(indicator.activeSelf());
    CountingPickable gift(Run().gift);
    c.Events().onPickablePickedUp.Invoke(gift, PickableType::Gift);
    EXPECT_TRUE(indicator.activeSelf());
    c.Events().onPickablePickedUp.Invoke(coin, PickableType::Coin);
    EXPECT_TRUE(indicator.activeSelf());
    EXPECT_EQ(Run().coins, 2);
    // Neither coins nor gifts start the magnet's time.
    EXPECT_FLOAT_EQ(c.maganetTime, 0);
}

TEST_F(ControllerTest, CompletionStopsTheRunInOrderAndOpensThePanelAfterTheDance) {
    SoundManager& sound = SoundManager::Create();
    ControllerManager& c = StartController();
    ASSERT_TRUE(c.timer->timerRunning);
    // Raised first, so that the completion has bars to lower.
    c.SetActiveBars(true);
    // The state as a listener of the timer's reset finds it, in the middle of the completion. This
    // checks the order of the steps, which the final state alone could not show.
    struct Snapshot {
        bool gameOver, bars, drag, canControl, boxAnimating, controls;
    };
    std::vector<Snapshot> atTimerReset;
    c.timer->Events().onTimerReset.AddListener([&](Timer::TimerTime) {
        atTimerReset.push_back(
            {c.gameOver, c.cinematicBarsActive, c.ui.image_Drag->activeSelf(), Bike(c).canControl(),
             c.ui.image_BoxAnimating->gameObject().activeSelf(), controls->activeSelf()});
    });

    c.OnMissionComplete();
    // The reset must come exactly once, and before OnMissionComplete returns.
    ASSERT_EQ(atTimerReset.size(), 1u);
    const Snapshot& s = atTimerReset.front();
    EXPECT_TRUE(s.gameOver);
    EXPECT_FALSE(s.bars);
    EXPECT_FALSE(s.drag);
    EXPECT_FALSE(s.canControl);
    EXPECT_FALSE(s.boxAnimating);
    // Raising the bars hid the controls and lowering them brings the controls back, so they are
    // visible for a moment here.
    EXPECT_TRUE(s.controls);  // hidden only after the timer stops
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_FALSE(c.blackBarsAnim->shown());
    EXPECT_TRUE(c.playerCamera->enabled());
    ASSERT_TRUE(sound.GetCurrentMusicTrack());
    EXPECT_EQ(sound.GetCurrentMusicTrack()->name(), settings->SoundClips().DanceMusic);
    EXPECT_TRUE(Logged("Mission 1-1 complete"));

    // The fixture sets the dance to 5 seconds; the panel is looked for at 4.9 and at 5.1.
    RunFor(4.9);
    EXPECT_FALSE(c.ui.dialogues.completePanel->activeSelf());
    RunFor(0.2);
    EXPECT_TRUE(c.ui.dialogues.completePanel->activeSelf());
    EXPECT_FALSE(c.playerCamera->enabled());

    // The run is over: no explosion, no keyboard retry.
    Run().checkPoint = CheckPointAt({40, 1, 0}, 0);
    // A checkpoint is present, so the ignored explosion is due to the finished run and not to a
    // missing place to respawn.
    c.ExplodeVehicle();
    EXPECT_TRUE(Vehicle(c).gameObject().activeSelf());
}

TEST_F(ControllerTest, TheEndingDriftTakesTheRetryAndTheInputs) {
    ControllerManager& c = StartController();
    // Takes effect at once, with no frame in between. The input is paused by a flag separate from
    // canControl.
    c.EndingDrift();
    EXPECT_FALSE(c.ui.button_Retry->interactable());
    EXPECT_TRUE(Bike(c).pauseMainInput());
}

TEST_F(ControllerTest, WithoutAPausePanelPauseDoesNothing) {
    ControllerManager& c = StartController();
    // Without a panel the hand-over leaves the button hidden, so the test shows it to press it.
    // Both ways to pause, button and Escape, must leave time running.
    c.ui.button_Pause->gameObject().SetActive(true);
    c.ui.button_Pause->Press();
    engine::Input::SetKey(engine::Key::Escape, true);
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(Logged("Exception"));
}

TEST_F(ControllerTest, WithAdvertsRemovedPauseOpensThePanelAtOnce) {
    // Stored before the controller is built, so that it is in force from the start.
    engine::Prefs::SetInt(PrefKeys::RemoveAds, 1);
    engine::GameObject& panel = Hidden("pausePanel");
    ControllerManager& c = BuildController();
    c.ui.dialogues.pausePanel = panel;
    Frames(1);
    engine::Input::SetKey(engine::Key::Escape, true);
    Frames(1);
    EXPECT_TRUE(panel.activeSelf());
}

TEST_F(ControllerTest, RRetriesOnceControlIsHandedOverAndNotAfterTheRun) {
    ControllerManager& c = StartController();
    ASSERT_TRUE(c.ControlHandedOver());
    engine::Transform& checkPoint = CheckPointAt({-15, 1, 3}, 0);
    Run().checkPoint = checkPoint;
    engine::Input::SetKey(engine::Key::R, true);
    Frames(1);
    // The retry comes through the frame's input, so a frame of physics is allowed for.
    EXPECT_NEAR(glm::distance(Vehicle(c).transform().position(), checkPoint.position()), 0, 0.2f);

    // Starts a new input frame and lets the key go, so that the second press counts as a new one
    // and not as a key still held.
    engine::Input::BeginFrame();
    engine::Input::SetKey(engine::Key::R, false);
    c.EndingDrift();  // the retry button is off during the finish
    // About 94 metres from the checkpoint, so a retry would be unmistakable against the limit of
    // 10.
    Vehicle(c).transform().SetPosition({60, 1, 60});
    engine::Input::SetKey(engine::Key::R, true);
    Frames(1);
    EXPECT_GT(glm::distance(Vehicle(c).transform().position(), checkPoint.position()), 10);
}

struct PauseButtonCase {
    bool pausePanel;
    bool shown;
};

class PauseButtonTest : public ControllerTest,
                        public ::testing::WithParamInterface<PauseButtonCase> {};

TEST_P(PauseButtonTest, AtTheHandOverThePauseButtonShowsOnlyWithAPanelToOpen) {
    ControllerManager& c = BuildController();
    // Must happen before the first frame, because the hand-over within it decides whether the
    // button shows.
    if (GetParam().pausePanel) c.ui.dialogues.pausePanel = Hidden("pausePanel");
    Frames(1);
    ASSERT_TRUE(c.ControlHandedOver());
    EXPECT_EQ(c.ui.button_Pause->gameObject().activeSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Panels, PauseButtonTest,
                         ::testing::Values(PauseButtonCase{false, false},
                                           PauseButtonCase{true, true}));

TEST_F(ControllerTest, WithoutRidersTheBikeIsDynamicOnceControlIsHandedOver) {
    ControllerManager& c = StartController();
    EXPECT_TRUE(c.ControlHandedOver());
    EXPECT_TRUE(Bike(c).canControl());
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_TRUE(c.timer->timerRunning);
    EXPECT_TRUE(c.vehicleCamera->gameObject().activeSelf());
    EXPECT_FALSE(Logged("Invalid Vehicle id passed."));
    // The two-second kinematic wait for the rider is called off: there is no rider.
    RunFor(3);
    EXPECT_FALSE(Body(c).isKinematic());
}

// The count-down's end, as its timeline stopping would raise it.
CutScene& CountDownObject(ControllerManager& c) {
    engine::GameObject& object = ControllerTest::Hidden("CountDown");
    c.countDown = object.AddComponent<CountDown>();
    return object.AddComponent<CutScene>();
}

class CountDownTest : public ControllerTest, public ::testing::WithParamInterface<double> {};

TEST_P(CountDownTest, TheCountDownsEndWakesTheBodyHoweverLongItTook) {
    Config().disableCountDown = false;
    ControllerManager& c = BuildController();
    CutScene& countDown = CountDownObject(c);
    Frames(1);
    // The object was made hidden, so the controller has started the count-down. Everything else
    // still waits for its end.
    EXPECT_TRUE(countDown.gameObject().activeSelf());
    EXPECT_FALSE(c.ControlHandedOver());
    EXPECT_FALSE(Bike(c).canControl());
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_FALSE(c.blackBarsAnim->shown());  // no bars on cinematics: never touched

    RunFor(GetParam());
    countDown.Events().onCutSceneEnded.Invoke();
    EXPECT_TRUE(c.ControlHandedOver());
    EXPECT_TRUE(Bike(c).canControl());
    EXPECT_TRUE(controls->activeSelf());
    // Carries both cases past the two-second kinematic wait, so a wait that was not called off
    // would show as a frozen body.
    RunFor(3);
    EXPECT_FALSE(Body(c).isKinematic());
}

// One length ends before that two-second wait would be over, the other after it.
INSTANTIATE_TEST_SUITE_P(Lengths, CountDownTest, ::testing::Values(1.0, 2.5));

TEST_F(ControllerTest, BarsOnCinematicsShowDuringTheCountDownOnly) {
    Config().disableCountDown = false;
    Config().barsOnCinematics = true;
    ControllerManager& c = BuildController();
    CutScene& countDown = CountDownObject(c);
    Frames(1);
    EXPECT_TRUE(c.blackBarsAnim->shown());
    countDown.Events().onCutSceneEnded.Invoke();
    EXPECT_FALSE(c.blackBarsAnim->shown());
}

TEST_F(ControllerTest, AnUnknownVehicleIdRidesTheFirstBikeAndKeepsTheSelection) {
    // The catalogue holds only id 1, so 7 cannot be found.
    settings->Selections().vehicle.SetId(7);
    ControllerManager& c = StartController();
    EXPECT_TRUE(Logged("Invalid Vehicle id passed."));
    ASSERT_TRUE(c.activePlayerVehicle);
    EXPECT_TRUE(Vehicle(c).gameObject().activeSelf());
    // The fallback is for this ride only: the stored choice is not overwritten by the id of the
    // bike actually used.
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::VehicleId, 0), 7);
}

TEST_F(ControllerTest, WithNoBikeAtAllTheControllerRunsOnWithoutOne) {
    // Leaves not even a first bike to fall back on, so the Vehicle, Body and Bike helpers must not
    // be used in this test.
    settings->VehicleProperties().vehiclesData.clear();
    ControllerManager& c = StartController();
    EXPECT_TRUE(Logged("Invalid Vehicle id passed."));
    EXPECT_FALSE(c.activePlayerVehicle);
    Run().checkPoint = CheckPointAt({0, 1, 0}, 0);
    c.ResetCar();
    c.ExplodeVehicle();
    c.OnMissionComplete();
    // Longer than both the explosion sequence and the 5-second dance, so their delayed steps also
    // run without a bike.
    RunFor(6);
    EXPECT_FALSE(Logged("Exception"));
}

TEST_F(ControllerTest, TheCoinLabelShowsTheStartBalancePlusTheRunsCoins) {
    // No starting gift of coins, so the balance is just what is stored below.
    Config().initialCoins = 0;
    engine::Prefs::SetInt(PrefKeys::Coin, 120);
    engine::GameObject::Create("Wallet").AddComponent<VirtualCurrency>();
    ControllerManager& c = StartController();
    EXPECT_EQ(c.ui.text_Coins->text(), "120");
    Run().coins = 30;
    // With false the label adds the run's coins to the balance from the start: 120 + 30 = 150.
    c.UpdateCoinsText(false);
    EXPECT_EQ(c.ui.text_Coins->text(), "150");
    engine::Prefs::SetInt(PrefKeys::Coin, 500);
    // With true it shows the stored balance as it is now, without adding the run's 30 coins, hence
    // 500 and not 530.
    c.UpdateCoinsText(true);
    EXPECT_EQ(c.ui.text_Coins->text(), "500");
}

TEST_F(ControllerTest, PlacingThePlayerPutsTheRidersBehindTheSpawnPoint) {
    ControllerManager& c = BuildController();
    engine::GameObject& riders = engine::GameObject::Create("Characters");
    // Set before the first frame; the other tests have no such container and therefore no riders.
    c.tpsReferences.characterControllersContainer = riders.transform();
    Frames(1);
    engine::Transform& spawn = CheckPointAt({10, 0, 10}, 90);
    c.UpdatePlayerTransformation(spawn);
    // The riders stand seven metres behind the spawn point along its own facing. At a yaw of 90
    // that is -X, so 10 becomes 3.
    EXPECT_NEAR(glm::distance(riders.transform().position(), Vector3(3, 0, 10)), 0, 1e-4);
    EXPECT_NEAR(engine::Math::Angle(riders.transform().rotation(), spawn.rotation()), 0, 1e-3);
    // Placing the player also makes the spawn point the run's checkpoint, so a reset before any
    // other checkpoint returns here.
    EXPECT_EQ(Run().checkPoint.TryGet(), &spawn);
    EXPECT_NEAR(glm::distance(Vehicle(c).transform().position(), spawn.position()), 0, 1e-4);
}

}  // namespace
