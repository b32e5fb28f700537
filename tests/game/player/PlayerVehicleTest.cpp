// PlayerVehicle over a bike of the catalogue: the start routine, the nitrous meter and its
// grants, the reversing drag, the rider shown on entry, path progress and stunt animations.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Prefs.h"
#include "engine/vehicle/PathFollower.h"
#include "engine/vehicle/WaypointPath.h"
#include "game/common/SoundManager.h"
#include "game/data/GameSettings.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/Mission.h"

using namespace engine;

namespace {

// The drag that the vehicle's late step puts back while riding forward. A delayed call raises it
// to 1, so the two values are easy to tell apart.
constexpr float kRidden = 0.01f;

// Runs a call in its Update once, as trigger zones and the controller call the vehicle from
// inside a frame.
class CallInUpdate : public Component {
public:
    std::function<void()> call;
    void Update() override {
        // The member is emptied before the function runs, so the call happens once, and a new
        // function assigned from inside it would be kept for the next frame.
        if (call) std::exchange(call, nullptr)();
    }
};

// Reads the vehicle before its own late step: what the delayed drag calls left.
class DragProbe : public Component {
public:
    Ref<PlayerVehicle> vehicle;
    std::vector<float> drags;
    std::vector<bool> reversing;
    void LateUpdate() override {
        PlayerVehicle* v = vehicle.TryGet();
        // The probe is created before the bike it watches, so frames without a vehicle are
        // skipped.
        if (!v) return;
        // Both lists grow together, so one index means the same frame in each.
        drags.push_back(v->RigidBody()->drag());
        reversing.push_back(v->VehicleController()->isReversing());
    }
};

std::shared_ptr<const AnimatorController> RiderController() {
    auto controller = std::make_shared<AnimatorController>("Test Rider");
    // The vehicle writes this parameter; the single state has no clip, as the tests read nothing
    // but the value.
    controller->AddParameter("speed", ParameterType::Float);
    controller->AddState(controller->AddLayer("Base"), "Ride");
    return controller;
}

// Two whole-vehicle stunts: bools "0" and "1" for the path-driven form, triggers "11" and
// "22" for the timed one, the clip's place from "PlaybackTime".
std::shared_ptr<const AnimatorController> StuntController() {
    // The requested name is ignored: whatever clip the controller asks for, it gets this flip, one
    // second long and turning 90 degrees about x.
    const auto clips = [](std::string_view) {
        return AnimationAssets::ParseClip(
            R"({"length": 1, "tracks": [{"target": "", "rotation": [{"t": 0, "x": 0},
                {"t": 1, "x": 90}]}]})",
            "Flip.json", "Flip", nullptr);
    };
    // Trigger "11" enters the flip without a blend and the exit time of 1 leaves it after one full
    // play. The bools drive no transition; the tests read them back to see what the vehicle set.
    return AnimationAssets::ParseController(R"({
        "parameters": [{"name": "0", "type": "bool"}, {"name": "1", "type": "bool"},
                       {"name": "11", "type": "trigger"}, {"name": "22", "type": "trigger"},
                       {"name": "PlaybackTime", "type": "float"}],
        "layers": [{"name": "Base", "states": [{"name": "Idle"}, {"name": "Flip", "clip": "Flip"}],
                    "transitions": [
                      {"from": "Idle", "to": "Flip", "duration": 0,
                       "conditions": [{"parameter": "11", "mode": "if"}]},
                      {"from": "Flip", "to": "Idle", "duration": 0, "exitTime": 1}]}]})",
                                            "Stunts.json", "Stunts", clips);
}

class PlayerVehicleTest : public PlayerTest {
protected:
    PlayerVehicleTest() {
        // PlayerTest brings physics only, and the stunt tests need animators that advance.
        engine->AddSystem<AnimationSystem>();
        Ground(-100, 100, -100, 100);
    }

    // A bike past its start routine: controllable, full tank, standing on the road.
    PlayerVehicle& Ready() {
        PlayerVehicle& v = Spawn();
        // A little over the three seconds after which the start routine hands over and fills the
        // tank.
        RunFor(3.2);
        return v;
    }

    Animator& Rider(PlayerVehicle& v) {
        GameObject& figure = GameObject::Create("Rider", &v.transform());
        Animator& animator = figure.AddComponent<Animator>(RiderController());
        // Assigned directly, so a test gets a rider without going through OnCharacterEnter and the
        // character selection.
        v.activatedcharacter = &animator;
        return animator;
    }

    Animator& Stunts(PlayerVehicle& v) {
        GameObject& stunts = GameObject::Create("Stunts", &v.transform());
        Animator& animator = stunts.AddComponent<Animator>(StuntController());
        v.animator = &animator;
        return animator;
    }

    void CallInFrame(std::function<void()> call) {
        // The function runs in a later frame, after this helper has returned. What it captures by
        // reference has to live until then, so callers run their frames in the same scope.
        GameObject::Create("Caller").AddComponent<CallInUpdate>().call = std::move(call);
    }
};

TEST_F(PlayerVehicleTest, StartsWithExternalInputAndAnEmptyTankAndHandsOverAfterThreeSeconds) {
    GameObject& holder = GameObject::Create("Spawn Holder");
    // Spawned under a parent on purpose: the first frame has to detach the bike from it.
    GameObject* bike = Templates::Instantiate("Vehicle_2", &holder.transform());
    ASSERT_NE(bike, nullptr);
    PlayerVehicle& v = *bike->GetComponent<PlayerVehicle>();
    BikeController& c = *v.VehicleController();
    c.SetExternalInput(true);
    EXPECT_EQ(c.nitrous(), 0);

    Frames(1);
    EXPECT_EQ(v.transform().parent(), nullptr);
    EXPECT_EQ(bike->tag(), "Player");
    ASSERT_TRUE(v.magnet);
    EXPECT_EQ(v.magnet->gameObject().tag(), "Magnet");
    const float radius = GameSettings::Instance().Configuration().playerConfig.maganetRadius;
    // The configured radius becomes the scale on all three axes.
    EXPECT_EQ(v.magnet->localScale(), Vector3(radius));

    // One frame and 2.8 s are still short of three seconds, so nothing may have changed. The
    // further 0.25 s cross the mark, and the input flag and the tank change together.
    RunFor(2.8);
    EXPECT_TRUE(c.externalInput());
    EXPECT_EQ(c.nitrous(), 0);
    RunFor(0.25);
    EXPECT_FALSE(c.externalInput());
    EXPECT_EQ(c.nitrous(), v.maxNos);
}

TEST_F(PlayerVehicleTest, TheMeterIsEmptyUpToOneUnitOfNitrous) {
    PlayerVehicle& v = Spawn();
    BikeController& c = *v.VehicleController();
    const float justAbove = 1.001f;
    const struct {
        float amount;
        // The fill is amount / maxNos once the amount is above 1, and 0 up to and including 1. The
        // meter therefore jumps from 0 to 1.001 / maxNos instead of growing from zero.
        float fill;
    } cases[] = {{0, 0}, {1, 0}, {justAbove, justAbove / v.maxNos}, {v.maxNos, 1}};
    for (const auto& each : cases) {
        c.SetNitrous(each.amount);
        EXPECT_FLOAT_EQ(v.RemainingNOS(), each.fill) << each.amount;
    }
}

TEST_F(PlayerVehicleTest, AConsumptionReportBelowOnePointOneEmptiesTheTank) {
    PlayerVehicle& v = Spawn();
    BikeController& c = *v.VehicleController();
    const struct {
        float reported;
        // A report of 1.05 empties the tank, while 1.1 itself is not below the bound and leaves
        // all 50.
        float left;
    } cases[] = {{1.05f, 0}, {1.1f, 50}};
    for (const auto& each : cases) {
        c.SetNitrous(50);
        // Through the controller's own listener list, as its nitrous step reports it.
        c.onNitrousConsumed().Invoke(each.reported);
        EXPECT_EQ(c.nitrous(), each.left) << each.reported;
    }
}

TEST_F(PlayerVehicleTest, BoostZonesGrantManualNitrousAndRefillsFillTheTankWithASound) {
    AudioSystem& audio = engine->AddSystem<AudioSystem>(true);
    SoundManager::Create();
    PlayerVehicle& v = Spawn();
    BikeController& c = *v.VehicleController();
    Frames(1);
    c.SetNitrous(40);
    // Counted before the grants, so the checks depend on the difference and not on voices already
    // playing.
    const std::size_t voices = audio.mixer().voiceCount();

    // A positive amount goes to the manual nitrous and raises its maximum; the tank stays at 40
    // and no sound is added.
    v.AddNOS(100);
    EXPECT_EQ(c.nitrous(), 40);
    EXPECT_EQ(v.manualNosMax, 100);
    EXPECT_EQ(c.manualNitrous(), 100);
    EXPECT_EQ(audio.mixer().voiceCount(), voices);

    // An amount of 0 asks for a refill instead: the tank goes from 40 to its maximum with one new
    // voice, and the manual grant is left alone.
    v.AddNOS(0);
    EXPECT_EQ(c.nitrous(), v.maxNos);
    EXPECT_EQ(v.manualNosMax, 100);
    EXPECT_EQ(audio.mixer().voiceCount(), voices + 1);

    v.AddNOS(0);  // a full tank: nothing more
    EXPECT_EQ(audio.mixer().voiceCount(), voices + 1);
}

TEST_F(PlayerVehicleTest, ManualNitrousRunningOutClearsWhatTheZonesGranted) {
    PlayerVehicle& v = Ready();
    // A grant this small is used up within the second of riding below. The maximum has to drop to
    // 0 along with the amount.
    v.AddNOS(5);
    Input::SetKey(Key::Up, true);
    RunFor(1);
    EXPECT_EQ(v.VehicleController()->manualNitrous(), 0);
    EXPECT_EQ(v.manualNosMax, 0);
}

TEST_F(PlayerVehicleTest, RefusesAGrantThatIsNotANumber) {
    PlayerVehicle& v = Spawn();
    // NaN compares unequal to everything, itself included, so the check below would fail if the
    // value had been stored or added.
    v.AddNOS(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(v.manualNosMax, 0);
    EXPECT_TRUE(Logged("PlayerVehicle.AddNOS on 'Vehicle_1': refused"));
}

// Backs up for a quarter of a second, then rides forward: each reversing frame's delayed call
// raises the drag once the bike goes forward again, and the late step puts it back, unless
// the mission is complete.
class ReversingDrag : public PlayerVehicleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReversingDrag, EachReversingFrameRaisesTheDragOneSecondLater) {
    const bool missionCompleted = GetParam();
    if (missionCompleted) {
        GameObject& driver = GameObject::Create("[GamePlay Manager]");
        GamePlayManager& manager = driver.AddComponent<GamePlayManager>();
        manager.SetEnabled(false);  // only its mission is wanted, not its run
        Mission& mission = GameObject::Create("Mission").AddComponent<Mission>();
        mission.SetCompleted(true);
        // The mission is completed and made active before the bike spawns, so the late step finds
        // it that way from the beginning.
        manager.activeMission = &mission;
    }
    // Created ahead of the bike, since the probe has to read the drag before the vehicle's late
    // step resets it.
    DragProbe& probe = GameObject::Create("Probe").AddComponent<DragProbe>();
    PlayerVehicle& v = Ready();
    // Set after the start routine, so the lists begin with the frames that matter here.
    probe.vehicle = &v;
    Rider(v);
    BikeController& c = *v.VehicleController();

    Input::SetKey(Key::Down, true);
    int reversingFrames = 0;
    // Counts reversing frames rather than time, because the bike first has to get moving
    // backwards. The time limit inside turns a bike that never reverses into a failure instead of
    // an endless loop.
    while (reversingFrames < 15) {
        Frames(1);
        reversingFrames += c.isReversing();
        ASSERT_LT(Time::time(), 20) << "the bike never backed up";
    }
    Input::SetKey(Key::Down, false);
    Input::SetKey(Key::Up, true);
    // Longer than the one-second delay, so the last reversing frame's call has fired as well.
    RunFor(2);

    int reversing = 0, raised = 0;
    for (std::size_t i = 0; i < probe.drags.size(); ++i) {
        reversing += probe.reversing[i];
        // Counts frames read with the drag at 1 while going forward. A delayed call raises it, the
        // probe sees it, and the late step puts it back in the same frame, so this total should
        // match the reversing frames.
        raised += probe.drags[i] == 1 && !probe.reversing[i];
    }
    EXPECT_LT(reversing, 60);  // all of it under a second, so every call fires going forward
    if (missionCompleted) {
        // With the mission complete the late step does not restore the drag, so the raised value
        // is still there at the end.
        EXPECT_EQ(v.RigidBody()->drag(), 1);
    } else {
        EXPECT_EQ(raised, reversing);
        EXPECT_EQ(v.RigidBody()->drag(), kRidden);
    }
}

INSTANTIATE_TEST_SUITE_P(PlayerVehicle, ReversingDrag, ::testing::Bool(), [](const auto& info) {
    return info.param ? "AfterTheMissionIsCompleted" : "DuringTheRun";
});

TEST_F(PlayerVehicleTest, TheRiderGetsTheSpeedBackingUpAsANegativeOne) {
    PlayerVehicle& v = Ready();
    Animator& rider = Rider(v);
    Input::SetKey(Key::Down, true);
    while (!v.VehicleController()->isReversing()) {
        Frames(1);
        // Stops the test if the bike never starts backing up.
        ASSERT_LT(Time::time(), 20);
    }
    Frames(10);
    EXPECT_LT(rider.GetFloat("speed"), 0);
    // Speed() stays positive in reverse; the minus sign exists only in what the rider's animator
    // is given.
    EXPECT_FLOAT_EQ(rider.GetFloat("speed"), -v.Speed());
}

TEST_F(PlayerVehicleTest, CharacterThreeShowsTheThirdFigure) {
    PlayerVehicle& v = Spawn();
    for (int i = 0; i < 4; ++i) {
        GameObject& figure = GameObject::Create("Figure " + std::to_string(i), &v.transform());
        figure.AddComponent<Animator>(RiderController());
        // Hidden first, so a figure that is active afterwards was switched on by the call.
        figure.SetActive(false);
        v.characterslist.emplace_back(&figure);
    }
    int entered = 0;
    v.Events().onCharacterEnter.AddListener([&] { ++entered; });
    // Character ids count from 1 and the list from 0, so id 3 means index 2.
    GameSettings::Instance().Selections().character.SetId(3);

    v.OnCharacterEnter();
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(v.Activated_Character, 2);
    EXPECT_TRUE(v.characterslist[2]->activeSelf());
    EXPECT_FALSE(v.characterslist[1]->activeSelf());
    EXPECT_EQ(v.activatedcharacter, v.characterslist[2]->GetComponent<Animator>());
}

TEST_F(PlayerVehicleTest, WithNoFiguresEnteringOnlyRaisesTheEvent) {
    PlayerVehicle& v = Spawn();
    int entered = 0;
    v.Events().onCharacterEnter.AddListener([&] { ++entered; });
    // The list of figures is empty here; the call must still raise the event and leave the rider
    // unset.
    v.OnCharacterEnter();
    EXPECT_EQ(entered, 1);
    EXPECT_FALSE(v.activatedcharacter);
}

// A path of three waypoints along +Z, 10 m apart, beside the bike.
class PathTest : public PlayerVehicleTest {
protected:
    // The waypoints become children before the component is added, so it finds them in place.
    // Three points 10 m apart give a path 20 m long; x moves it sideways from the bike.
    WaypointPath& Path(float x = 5) {
        GameObject& path = GameObject::Create("Path");
        for (int i = 0; i < 3; ++i)
            GameObject::Create("Waypoint", &path.transform())
                .transform()
                .SetPosition({x, 0, 10.0f * float(i)});
        return path.AddComponent<WaypointPath>();
    }
};

TEST_F(PathTest, AtTheFirstWaypointTheCoveredDistanceIsTheStraightOneToTheBike) {
    PlayerVehicle& v = Ready();
    v.AssignRout(Path());
    EXPECT_FLOAT_EQ(v.totalDistance, 20);
    Frames(1);
    const Vector3 first{5, 0, 0};
    EXPECT_EQ(v.wpIndex, 0);
    // The bike stands near the origin, about 5 m from the first waypoint, so about 5 of 20 m count
    // as covered and the animation progress is about 0.25.
    EXPECT_NEAR(v.coveredDistance, glm::distance(first, v.transform().position()), 1e-4f);
    EXPECT_NEAR(v.pathPercentageForAnim, v.coveredDistance / 20, 1e-6f);
    EXPECT_GT(v.pathPercentageForDolly, 0);
    // The dolly's value trails the animation's: after one frame it has left 0 but has not caught
    // up.
    EXPECT_LT(v.pathPercentageForDolly, v.pathPercentageForAnim);
}

TEST_F(PathTest, AnotherPathStartsFromItsFirstWaypointAndTheEndReleasesIt) {
    PlayerVehicle& v = Ready();
    PathFollower& follower = *v.PathFollower();
    v.AssignRout(Path());
    follower.SetSpeed(20);
    follower.StartMoving();
    RunFor(1.5);
    // Reaching the end sets both distances to -1 and empties the waypoints, while wpIndex keeps
    // its last value of 2 until another path is assigned.
    EXPECT_EQ(v.totalDistance, -1);
    EXPECT_EQ(v.coveredDistance, -1);
    EXPECT_TRUE(v.waypoints.empty());
    EXPECT_EQ(v.pathPercentageForDolly, 0);
    EXPECT_EQ(v.wpIndex, 2);

    v.AssignRout(Path(-5));
    EXPECT_EQ(v.wpIndex, 0);
    Frames(1);
    const float straight = glm::distance(Vector3(-5, 0, 0), v.transform().position());
    // The covered distance is capped at the path's length. A bike left near (5, 0, 20) would be
    // about 22.4 m from the new first waypoint, which counts as 20.
    EXPECT_NEAR(v.coveredDistance, std::min(straight, v.totalDistance), 1e-3f);
    // One pair of listeners per follower, however many paths it was given.
    EXPECT_EQ(follower.onMovementEnd.listenerCount(), 1u);
    EXPECT_EQ(follower.onWaypointReached.listenerCount(), 1u);
}

TEST_F(PlayerVehicleTest, AStuntWithoutAPathEndsOnTheNextLateFrame) {
    PlayerVehicle& v = Ready();
    Animator& stunts = Stunts(v);
    v.Animate(0, 0);
    // The test accepts either stunt for an index of 0, so the later checks go through
    // animationIndex instead of a fixed name.
    EXPECT_TRUE(v.animationIndex == "0" || v.animationIndex == "1") << v.animationIndex;
    EXPECT_TRUE(stunts.GetBool(v.animationIndex));
    EXPECT_TRUE(v.animatingVehicle);
    // The bike's controller is off for as long as the stunt lasts and has to be back on when it
    // ends.
    EXPECT_FALSE(v.VehicleController()->enabled());

    // With no path there is no progress to follow, so the late step of this frame ends the stunt,
    // clears its bool and resets the playback time.
    Frames(1);
    EXPECT_FALSE(v.animatingVehicle);
    EXPECT_FALSE(stunts.GetBool(v.animationIndex));
    EXPECT_EQ(stunts.GetFloat("PlaybackTime"), 0);
    EXPECT_TRUE(v.VehicleController()->enabled());
}

TEST_F(PathTest, APathDrivenStuntFollowsTheProgressAndEndsWithThePath) {
    PlayerVehicle& v = Ready();
    Animator& stunts = Stunts(v);
    // With x = 0 the path starts where the bike stands, so progress begins near zero.
    v.AssignRout(Path(0));
    v.PathFollower()->SetSpeed(10);
    v.PathFollower()->StartMoving();
    v.Animate(1, 0);
    RunFor(1);
    EXPECT_TRUE(v.animatingVehicle);
    // At a speed of 10 on a 20 m path, one second is roughly half way; 0.3 leaves room for getting
    // going.
    EXPECT_GT(stunts.GetFloat("PlaybackTime"), 0.3f);
    // The clip's place is the path progress itself, with no timing of its own, so the two have to
    // be exactly equal.
    EXPECT_EQ(stunts.GetFloat("PlaybackTime"), v.pathPercentageForAnim);
    // Two and a half seconds in total is enough to finish the path, and the stunt ends with it.
    RunFor(1.5);
    EXPECT_FALSE(v.animatingVehicle);
    EXPECT_TRUE(v.VehicleController()->enabled());
}

class LowMemory : public PlayerVehicleTest {
protected:
    // Runs after the constructor of PlayerTest, so 2048 replaces the 8192 set there, and before a
    // test spawns its bike.
    LowMemory() { Device::SetMemoryOverrideMB(2048); }
};

TEST_F(LowMemory, BelowTheSpeedLimitAStuntChangesNothing) {
    PlayerVehicle& v = Ready();
    Animator& stunts = Stunts(v);
    // The second argument is the speed limit. The standing bike is below 50, so the call has to
    // leave the animator, the index and the controller untouched.
    CallInFrame([&] { v.Animate(1, 50); });
    RunFor(2);
    EXPECT_FALSE(v.animatingVehicle);
    EXPECT_TRUE(v.animationIndex.empty());
    EXPECT_FALSE(stunts.GetBool("11"));
    EXPECT_TRUE(v.VehicleController()->enabled());
}

TEST_F(LowMemory, AboveTheSpeedLimitTheTimedStuntLastsItsClipsAndHalfASecond) {
    PlayerVehicle& v = Ready();
    Animator& stunts = Stunts(v);
    v.RigidBody()->SetVelocity(v.transform().forward() * 20.0f);  // 72 km/h
    CallInFrame([&] { v.Animate(1, 50); });
    // One frame runs the call and the next lets the animator enter the flip, so that its clip
    // counts as playing.
    Frames(2);
    EXPECT_TRUE(v.animatingVehicle);
    EXPECT_EQ(v.animationIndex, "1");
    EXPECT_EQ(stunts.PlayingClipCount(0), 1);
    EXPECT_FALSE(v.VehicleController()->enabled());
    // The stunt lasts the clip's 1 s plus 0.5 s. Two frames and 1.4 s stay inside that time;
    // another 0.15 s goes past it.
    RunFor(1.4);
    EXPECT_TRUE(v.animatingVehicle);
    RunFor(0.15);
    EXPECT_FALSE(v.animatingVehicle);
    EXPECT_TRUE(v.VehicleController()->enabled());
}

TEST_F(LowMemory, PathProgressIsNotTracked) {
    PlayerVehicle& v = Ready();
    GameObject& path = GameObject::Create("Path");
    for (int i = 0; i < 2; ++i)
        GameObject::Create("Waypoint", &path.transform())
            .transform()
            .SetPosition({5, 0, 10.0f * float(i)});
    v.AssignRout(path.AddComponent<WaypointPath>());
    Frames(3);
    // With more memory the same place beside the path would count as about 5 m covered; here the
    // value stays at 0.
    EXPECT_EQ(v.coveredDistance, 0);
    EXPECT_EQ(v.pathPercentageForDolly, 0);
}

TEST_F(PlayerVehicleTest, TheMagnetFollowsTheControllersCalls) {
    PlayerVehicle& v = Spawn();
    ASSERT_TRUE(v.magnet);
    EXPECT_FALSE(v.magnet->gameObject().activeSelf());
    v.SetActiveMagnet(true);
    // Checked in the hierarchy, so the magnet's parents have to be active as well as the magnet
    // itself.
    EXPECT_TRUE(v.magnet->gameObject().activeInHierarchy());
    v.SetActiveMagnet(false);
    EXPECT_FALSE(v.magnet->gameObject().activeSelf());
}

TEST_F(PlayerVehicleTest, CinematicPathIsOneOfTheBikesPathsAndNoneWithoutThem) {
    PlayerVehicle& v = Spawn();
    ASSERT_EQ(v.cinematicPaths.size(), 2u);
    // Twenty calls, since the choice may differ between them; each result has to be one of the
    // bike's own two paths.
    for (int i = 0; i < 20; ++i) {
        DollyPath* picked = v.CinematicPath();
        EXPECT_TRUE(picked == v.cinematicPaths[0].TryGet() ||
                    picked == v.cinematicPaths[1].TryGet());
    }
    v.cinematicPaths.clear();
    EXPECT_EQ(v.CinematicPath(), nullptr);
}

TEST_F(PlayerVehicleTest, SetLayerForEachTransformReachesEveryDescendant) {
    PlayerVehicle& v = Spawn();
    PlayerVehicle::SetLayerForEachTransform(v.gameObject(), 7);
    // Goes through the scene's objects instead of walking the bike's children, so the check does
    // not repeat the way the layer was set.
    for (GameObject* o : GameObject::AllObjects(true)) {
        if (o->transform().IsChildOf(v.transform()) || o == &v.gameObject()) {
            EXPECT_EQ(o->layer(), 7) << o->name();
        }
    }
}

}  // namespace
