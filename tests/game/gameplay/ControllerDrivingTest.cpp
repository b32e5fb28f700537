/*
 * Drives a started controller through an ordinary ride and reads the results off its HUD, cameras
 * and bike. Each fixture-based test gets a controller from the fixture, pokes it through public
 * calls, events or flags, lets frames pass and then compares. The two static helpers for pitch and
 * speed text are tested without any scene. Scripted routes, boost, cinematic bars and the magnet
 * share flags on the controller, so several tests check that a flag set by one feature holds
 * another back and is cleared afterwards.
 */
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Prefs.h"
#include "engine/vehicle/BikeChaseCamera.h"
#include "engine/vehicle/PathFollower.h"
#include "engine/vehicle/WaypointPath.h"
#include "game/data/PrefKeys.h"
#include "game/level/IPickable.h"
#include "tests/game/gameplay/ControllerFixture.h"

using engine::Vector3;

namespace {

// Angles are in degrees; the input may lie outside one turn, the result is expected from 0 up to
// but not including 360.
struct ClampCase {
    float angle;
    float expected;
};

// The pitch clamp's limits: 85 degrees nose up (275) and 55 nose down.
class ClampAngleTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampAngleTest, KeepsThePitchBetweenTheLimits) {
    // The lower limit goes in as -85 and comes back as 275, so callers can compare the result with
    // Euler angles as the transform reports them.
    EXPECT_FLOAT_EQ(ControllerManager::ClampAngle(GetParam().angle, -85, 55), GetParam().expected);
}

// Between the limits the result snaps to one of them, and the switch is at 95, straight opposite
// 275, not at 165 halfway between 55 and 275. So 94.9 gives 55 and 95 gives 275. Input is wrapped
// first: 420 becomes 60 and is cut to 55, -10 becomes 350 and stays.
INSTANTIATE_TEST_SUITE_P(Pitches, ClampAngleTest,
                         ::testing::Values(ClampCase{60, 55}, ClampCase{100, 275},
                                           ClampCase{30, 30}, ClampCase{300, 300}, ClampCase{0, 0},
                                           ClampCase{55, 55}, ClampCase{94.9f, 55},
                                           ClampCase{95, 275}, ClampCase{180, 275},
                                           ClampCase{275, 275}, ClampCase{276, 276},
                                           ClampCase{-10, 350}, ClampCase{420, 55},
                                           ClampCase{360, 0}));

TEST(ControllerSpeedText, IsAWholeNumberOfAtLeastTwoDigitsThenTheUnit) {
    EXPECT_EQ(ControllerManager::SpeedText(87, "KMH"), "87 KMH");
    EXPECT_EQ(ControllerManager::SpeedText(87.4f, "KMH"), "87 KMH");
    // Halves round up, so 87.5 reads 88 while 87.4 above stays 87.
    EXPECT_EQ(ControllerManager::SpeedText(87.5f, "KMH"), "88 KMH");
    EXPECT_EQ(ControllerManager::SpeedText(5, "MPH"), "05 MPH");
    EXPECT_EQ(ControllerManager::SpeedText(0, "KMH"), "00 KMH");
    EXPECT_EQ(ControllerManager::SpeedText(143.2f, "KMH"), "143 KMH");
    // The sign comes on top of the two padded digits: -3.2 rounds to -3 and reads -03.
    EXPECT_EQ(ControllerManager::SpeedText(-3.2f, "KMH"), "-03 KMH");
    // A scripted path's read-out is in km/h from metres per second, with no space.
    EXPECT_EQ(ControllerManager::PathSpeedText(55), "198KMH");
    // 1 m/s is 3.6 km/h, which rounds to 4 and is padded; 55 m/s above is exactly 198.
    EXPECT_EQ(ControllerManager::PathSpeedText(1), "04KMH");
}

// A pickable that counts itself the way the course's magnets and gifts do.
class CountingPickable : public IPickable {
public:
    explicit CountingPickable(std::int32_t& counter) : counter_(counter) {}
    void Process() override { ++counter_; }

private:
    // Borrowed, not owned: the counter must outlive the pickable. The tests pass one of the run's
    // variables.
    std::int32_t& counter_;
};

TEST_F(ControllerTest, TheHudShowsTheBikesSpeedInItsUnit) {
    ControllerManager& c = StartController();
    engine::BikeSettings::SetSpeedUnit(engine::SpeedUnit::MPH);
    // At standstill the number is the same in either unit, so only the suffix shows that the unit
    // set after the start was picked up.
    Body(c).SetVelocity({0, 0, 0});
    Frames(1);
    EXPECT_EQ(c.ui.text_Speed->text(), "00 MPH");
    EXPECT_NEAR(c.ui.image_SpeedMeter->fillAmount, 0, 1e-3);
}

struct PitchCase {
    float written;
    float expected;
};

class PitchClampTest : public ControllerTest, public ::testing::WithParamInterface<PitchCase> {};

// The written pitches stay within 90 degrees of level, where the Euler angles read back
// unambiguously. The yaw of 30 is there to show that clamping the pitch does not disturb the
// heading.
TEST_P(PitchClampTest, EachPhysicsStepHoldsTheNoseWithinItsLimits) {
    ControllerManager& c = StartController();
    engine::Transform& bike = Vehicle(c).transform();
    bike.SetEulerAngles({GetParam().written, 30, 0});
    // The step is called directly, so no physics simulation turns the bike between writing the
    // angle and reading it.
    c.FixedUpdate();
    EXPECT_NEAR(bike.eulerAngles().x, GetParam().expected, 1e-3);
    EXPECT_NEAR(bike.eulerAngles().y, 30, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Pitches, PitchClampTest,
                         ::testing::Values(PitchCase{60, 55}, PitchCase{80, 55}, PitchCase{30, 30},
                                           PitchCase{300, 300}, PitchCase{275, 275}));

TEST_F(ControllerTest, OnAScriptedPathThePitchIsLeftAlone) {
    ControllerManager& c = StartController();
    engine::Transform& bike = Vehicle(c).transform();
    bike.SetEulerAngles({70, 0, 0});
    // This flag alone marks the bike as being on a path here; no route is assigned. A pitch of 70
    // would otherwise be cut to 55.
    c.overrideSpeedText = true;
    c.FixedUpdate();
    EXPECT_NEAR(bike.eulerAngles().x, 70, 1e-3);
}

TEST_F(ControllerTest, TwoMagnetsGiveTenSecondsAndTheMeterEmptiesLinearly) {
    ControllerManager& c = StartController();
    // The event has to lead to one Process call for each pickup, or the run's counter would not
    // reach 2. The same object may be sent twice.
    CountingPickable magnet(Run().magnets);
    c.Events().onPickablePickedUp.Invoke(magnet, PickableType::Maganet);
    c.Events().onPickablePickedUp.Invoke(magnet, PickableType::Maganet);
    // The fixture sets 5 seconds a magnet, and a second pickup adds to the time left instead of
    // restarting it.
    EXPECT_FLOAT_EQ(c.maganetTime, 10);
    EXPECT_EQ(Run().magnets, 2);

    Frames(1);
    EXPECT_NEAR(c.ui.image_MaganetMeter->fillAmount, 1, 0.01);
    EXPECT_TRUE(Vehicle(c).magnet->gameObject().activeSelf());
    for (double at : {2.5, 5.0, 7.5}) {
        // 10 minus the time left is what has already passed, so this runs only the remainder. At
        // 5.0 with 7.5 s left it runs 5.0 - 2.5 = 2.5 s, and frame rounding does not add up over
        // the loop.
        RunFor(at - (10 - c.maganetTime));
        EXPECT_NEAR(c.ui.image_MaganetMeter->fillAmount, c.maganetTime / 10, 1e-4);
        // The line before ties the meter to the controller's clock exactly; this one ties it to
        // real elapsed time, so it allows for a frame of overshoot.
        EXPECT_NEAR(c.ui.image_MaganetMeter->fillAmount, 1 - at / 10, 0.01) << at;
        EXPECT_TRUE(c.ui.magnetUI->gameObject().activeSelf());
    }
    // About 2.5 s are left, so this just crosses zero and shows that the time stops there and does
    // not go negative.
    RunFor(2.6);
    EXPECT_FLOAT_EQ(c.maganetTime, 0);
    EXPECT_FLOAT_EQ(c.ui.image_MaganetMeter->fillAmount, 0);
    EXPECT_EQ(Run().magnets, 0);  // consumed: the next magnet starts a new meter
    Frames(1);
    EXPECT_FALSE(Vehicle(c).magnet->gameObject().activeSelf());
    EXPECT_FALSE(c.ui.magnetUI->gameObject().activeSelf());
}

// A straight path of waypoints ahead of the bike.
engine::WaypointPath& Path(const std::string& name, float length) {
    // Three points one metre up, evenly spaced from z = 5: a length of 60 puts them at 5, 35 and
    // 65. The path component is added last, when its child points already exist.
    engine::GameObject& root = engine::GameObject::Create(name);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& point =
            engine::GameObject::Create(name + " " + std::to_string(i), &root.transform());
        point.transform().SetPosition({0, 1, 5 + length * float(i) / 2});
    }
    return root.AddComponent<engine::WaypointPath>();
}

// The entry speed is in km/h, the path and follower speeds in metres per second. A path speed of
// -1 means that the course sets none and the speed is worked out from the entry.
struct RouteCase {
    float kmh;
    float pathSpeed;
    float followerSpeed;
    const char* text;
};

class AssignRoutTest : public ControllerTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(AssignRoutTest, TheRouteRunsAtAShareOfTheEntrySpeed) {
    ControllerManager& c = StartController();
    engine::WaypointPath& path = Path("Loop", 60);
    // The path speed must be set before the route is assigned, since assigning works out the
    // follower's speed from it.
    c.SetPathSpeed(GetParam().pathSpeed);
    Body(c).SetVelocity({0, 0, GetParam().kmh / 3.6f});
    c.AssignRout(path);
    engine::PathFollower& follower = *Vehicle(c).PathFollower();
    EXPECT_NEAR(follower.speed(), GetParam().followerSpeed, 1e-3);
    EXPECT_EQ(c.ui.text_Speed->text(), GetParam().text);
    EXPECT_TRUE(c.overrideSpeedText);
    EXPECT_TRUE(c.forceStopNOSinput);
    EXPECT_FALSE(Bike(c).canControl());
    EXPECT_TRUE(follower.isMoving());
    EXPECT_EQ(follower.path(), &path);

    // The read-out stays frozen on the path.
    Frames(3);
    EXPECT_EQ(c.ui.text_Speed->text(), GetParam().text);
}

// The follower runs at 0.65 of the route speed, but the text shows the full route speed. At 100
// km/h the route speed is 100 x 0.55 = 55 m/s, so the text reads 55 x 3.6 = 198 and the follower
// does 35.75. A course speed of 20 gives 72 and 13. At 250 the bike's own 69.4 m/s is used, so the
// text repeats the entry speed.
INSTANTIATE_TEST_SUITE_P(
    Entries, AssignRoutTest,
    ::testing::Values(RouteCase{100, -1, 35.75f, "198KMH"},                // 100 x 0.55 x 0.65
                      RouteCase{100, 20, 13, "72KMH"},                     // the course's own speed
                      RouteCase{250, -1, 250 / 3.6f * 0.65f, "250KMH"}));  // fast: as it rides

TEST_F(ControllerTest, ASecondRouteWhileOnePathRunsIsIgnored) {
    ControllerManager& c = StartController();
    engine::WaypointPath& first = Path("First", 60);
    engine::WaypointPath& second = Path("Second", 60);
    Body(c).SetVelocity({0, 0, 100 / 3.6f});
    c.AssignRout(first);
    const float magnitude = c.magnitude;
    // A different speed before the second call makes a wrongly accepted route visible in the
    // magnitude and the text as well as in the path.
    Body(c).SetVelocity({0, 0, 10});
    c.AssignRout(second);
    EXPECT_EQ(Vehicle(c).PathFollower()->path(), &first);
    EXPECT_FLOAT_EQ(c.magnitude, magnitude);
    EXPECT_EQ(c.ui.text_Speed->text(), "198KMH");
}

TEST_F(ControllerTest, AtThePathsEndTheBikeIsHandedBackAndTheNextRouteIsTaken) {
    ControllerManager& c = StartController();
    engine::WaypointPath& path = Path("Ramp", 4);
    Body(c).SetVelocity({0, 0, 100 / 3.6f});
    c.AssignRout(path);
    engine::PathFollower& follower = *Vehicle(c).PathFollower();
    // The frame limit turns a follower that never arrives into a failed check instead of an
    // endless loop. The path is only 4 metres long, so it ends well within it.
    for (int i = 0; i < 120 && follower.hasPath(); ++i) Frames(1);
    EXPECT_FALSE(follower.hasPath());
    EXPECT_FALSE(c.overrideSpeedText);
    EXPECT_FALSE(c.forceStopNOSinput);
    EXPECT_FLOAT_EQ(c.pathSpeed, -1);
    EXPECT_TRUE(Bike(c).canControl());
    // The handed-back read-out is checked a frame later, once the HUD has had the chance to write
    // the live speed over the frozen text.
    Frames(1);
    EXPECT_NE(c.ui.text_Speed->text(), "198KMH");

    // The next path is taken and handed back the same way.
    engine::WaypointPath& next = Path("Next", 4);
    c.SetPathSpeed(20);
    c.AssignRout(next);
    EXPECT_EQ(follower.path(), &next);
    EXPECT_NEAR(follower.speed(), 13, 1e-4);
    for (int i = 0; i < 120 && follower.hasPath(); ++i) Frames(1);
    EXPECT_FALSE(follower.hasPath());
    EXPECT_FALSE(c.overrideSpeedText);
    // Here the reset really shows, because this path ran with a speed of 20. Left in place, that
    // value would also set the speed of the next route.
    EXPECT_FLOAT_EQ(c.pathSpeed, -1);
    EXPECT_TRUE(Bike(c).canControl());
}

enum class Playing { First, Second, Last, NotInTheList };

struct RadioCase {
    Playing playing;
    std::size_t expected;
};

class RadioTest : public ControllerTest, public ::testing::WithParamInterface<RadioCase> {};

TEST_P(RadioTest, TheRadioPlaysTheNextTrackOfTheModeAndWrapsRound) {
    SoundManager& sound = SoundManager::Create();
    ControllerManager& c = StartController();
    const std::vector<std::string>& tracks = settings->SoundClips().mode1GPMusics;
    // The cases index up to track 2, and the wrap from the last track must be distinguishable from
    // a plain step forward.
    ASSERT_GE(tracks.size(), 3u);
    switch (GetParam().playing) {
        case Playing::First:
            sound.PlayMusic(tracks[0]);
            break;
        case Playing::Second:
            sound.PlayMusic(tracks[1]);
            break;
        case Playing::Last:
            sound.PlayMusic(tracks.back());
            break;
        case Playing::NotInTheList:
            sound.PlayMusic(settings->SoundClips().DanceMusic);
            break;
    }
    c.ui.button_Radio->Press();
    ASSERT_TRUE(sound.GetCurrentMusicTrack());
    EXPECT_EQ(sound.GetCurrentMusicTrack()->name(), tracks[GetParam().expected]);
    // The chosen index is saved too. The default of -1 matters for the wrap case, where a default
    // of 0 would pass with nothing stored.
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::MusicTrackId, -1), int(GetParam().expected));
}

// Music outside the mode's list counts as its first track, so the radio moves on to index 1, just
// as it does from track 0.
INSTANTIATE_TEST_SUITE_P(Tracks, RadioTest,
                         ::testing::Values(RadioCase{Playing::First, 1},
                                           RadioCase{Playing::Second, 2},
                                           RadioCase{Playing::Last, 0},
                                           RadioCase{Playing::NotInTheList, 1}));

TEST_F(ControllerTest, WhileTheBarsShowABoostNeitherWidensTheViewNorShowsSpeedLines) {
    ControllerManager& c = StartController();
    c.checkBoostEffect = true;  // boosting, as the nitrous would
    c.SetActiveBars(true);
    EXPECT_TRUE(c.blackBarsAnim->shown());
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_TRUE(c.cinematicBarsActive);
    // Several frames, so that even a slow widening would show.
    Frames(10);
    EXPECT_FLOAT_EQ(c.vehicleCamera->lens.fieldOfView, c.cameraSettings.defaultFOV);
    EXPECT_FALSE(c.cameraSettings.speedEffect->isPlaying());

    c.SetActiveBars(false);
    EXPECT_FALSE(c.blackBarsAnim->shown());
    EXPECT_TRUE(controls->activeSelf());
    Frames(1);
    // After one frame the view has only begun to widen, hence greater than the default; the boost
    // value is reached gradually over the next two seconds. The boost flag was not set again, so
    // the bars only suppress the effect.
    EXPECT_GT(c.vehicleCamera->lens.fieldOfView, c.cameraSettings.defaultFOV);
    EXPECT_TRUE(c.cameraSettings.speedEffect->isPlaying());
    RunFor(2);
    EXPECT_NEAR(c.vehicleCamera->lens.fieldOfView, c.cameraSettings.playerCameraFOVonBoost, 0.01);

    // Once the boost is over the view narrows back and the lines stop.
    c.checkBoostEffect = false;
    Frames(1);
    EXPECT_FALSE(c.cameraSettings.speedEffect->isPlaying());
    RunFor(2);
    EXPECT_NEAR(c.vehicleCamera->lens.fieldOfView, c.cameraSettings.defaultFOV, 0.01);
}

TEST_F(ControllerTest, ABikeChaseHookFollowsTheBikeAndLeavesTheFieldOfViewToTheController) {
    ControllerManager& c = BuildController();
    // The hook goes on before the first frame, when there is no bike yet, and must find the bike
    // by itself once it is loaded.
    engine::BikeChaseCamera& hook =
        c.vehicleCamera->gameObject().AddComponent<engine::BikeChaseCamera>();
    Frames(1);
    EXPECT_EQ(hook.bike(), &Bike(c));
    c.checkBoostEffect = true;
    RunFor(2);
    EXPECT_NEAR(c.vehicleCamera->lens.fieldOfView, c.cameraSettings.playerCameraFOVonBoost, 0.01);
    c.SetActiveBars(true);
    Frames(2);
    // Raising the bars puts the view back to the default within two frames, while the end of a
    // boost eases it back.
    EXPECT_FLOAT_EQ(c.vehicleCamera->lens.fieldOfView, c.cameraSettings.defaultFOV);
}

TEST_F(ControllerTest, TheSideViewLetsTheBarsGoAfterItsHold) {
    ControllerManager& c = StartController();
    c.SetActiveBars(true);
    c.ActivateSideViewCinematic();
    EXPECT_TRUE(c.vehicleVCam->gameObject().activeSelf());
    // The hold ends between 2.2 and 2.4 seconds; the two checks bracket it.
    RunFor(2.2);
    EXPECT_TRUE(c.cinematicBarsActive);
    EXPECT_FALSE(controls->activeSelf());
    RunFor(0.2);
    EXPECT_FALSE(c.cinematicBarsActive);
    EXPECT_FALSE(c.blackBarsAnim->shown());
    EXPECT_TRUE(controls->activeSelf());
}

TEST_F(ControllerTest, TheLookAtCameraTakesItsPlaceAndWatchesTheBike) {
    ControllerManager& c = StartController();
    engine::GameObject& spot = engine::GameObject::Create("Spot");
    spot.transform().SetPosition({20, 5, 0});
    c.SetActiveCinematicCamera(spot.transform(), 35, 300);
    engine::Camera& look = *c.myLookAtCam;
    EXPECT_TRUE(look.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(look.fieldOfView, 35);
    EXPECT_FLOAT_EQ(look.farClipPlane, 300);
    // The player camera is off while the look-at camera is on, and they swap back below.
    EXPECT_FALSE(c.playerCamera->enabled());
    Frames(1);
    const Vector3 toBike = Vehicle(c).transform().position() - look.transform().position();
    // The dot product of two unit vectors is 1 only when they point the same way, so the camera
    // faces the bike.
    EXPECT_NEAR(glm::dot(look.transform().forward(), glm::normalize(toBike)), 1, 1e-4);

    c.DisableCinematicCamera();
    EXPECT_FALSE(look.gameObject().activeSelf());
    EXPECT_TRUE(c.playerCamera->enabled());
}

TEST_F(ControllerTest, SwitchingTheDollyOffLeavesItWithoutAPath) {
    ControllerManager& c = StartController();
    engine::DollyPath& path =
        engine::GameObject::Create("Dolly Path").AddComponent<engine::DollyPath>();
    path.SetWaypoints({{0, 2, -5}, {0, 2, 5}});
    // With a single path on the vehicle there is no doubt which one the dolly gets.
    Vehicle(c).cinematicPaths = {path};
    c.SetActiveDollyTrackCinematic(true);
    EXPECT_EQ(c.dollyCamera->path.TryGet(), &path);
    EXPECT_EQ(c.dollyCamera->lookAt.TryGet(), &Vehicle(c).transform());
    EXPECT_TRUE(c.dollyCamera->gameObject().activeSelf());
    Vehicle(c).pathPercentageForDolly = 0.25f;
    Frames(1);
    // The dolly runs against the vehicle's percentage: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(c.dollyCamera->pathPosition, 0.75f);

    c.SetActiveDollyTrackCinematic(false);
    EXPECT_FALSE(c.dollyCamera->path);
    EXPECT_FALSE(c.dollyCamera->follow);
    EXPECT_FALSE(c.dollyCamera->gameObject().activeSelf());
}

}  // namespace
