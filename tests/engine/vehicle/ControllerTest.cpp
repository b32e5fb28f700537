// The controller's component side: what it needs, what it refuses, its wheels, sounds and
// visible parts, its speed units, and replaying a run.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "RideFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/vehicle/BikeModel.h"

using namespace engine;
using namespace engine::test;

namespace {

// Comparisons with NaN are false, so a plain range check such as value < 0 lets it through; the
// setters need a test of their own for it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Every test starts with a road already laid, so bikes spawned in the test body have ground under
// them.
class Controller : public RideTest {
public:
    Controller() { Road(600, 60); }
};

TEST_F(Controller, WithoutABodyItSaysSoAndDoesNothing) {
    GameObject& o = GameObject::Create("Bare");
    BikeController& c = o.AddComponent<BikeController>();
    // The error is raised as the component is added, before any frame runs, and just once.
    EXPECT_EQ(ErrorsWith("BikeController on 'Bare': needs a Rigidbody"), 1);
    c.SetExternalInput(true);
    // Full throttle is asked for, so a speed of 0 afterwards shows that the input was ignored and
    // not that there was none.
    c.SetExternalControl({.throttle = 1});
    RunFor(0.5);
    EXPECT_EQ(c.currentSpeed(), 0);
    EXPECT_FALSE(c.isGrounded());
}

TEST_F(Controller, RefusesValuesThatAreNotNumbersOrOutOfRange) {
    BikeController& bike = Spawn(Tuning("Vehicle_2"));
    // A valid value first: the refused NaN after it has to leave 40 in place, not fall back to a
    // default.
    bike.SetNitrous(40);
    bike.SetNitrous(kNaN);
    bike.SetManualNitrous(-5);
    bike.SetNitrousConsumptionRate(std::numeric_limits<float>::infinity());
    bike.SetNitrousRegenRate(-1);
    bike.SetNitrousSpeedMultiplier(kNaN);
    bike.SetDownForce(kNaN);
    // Six, because each of the bad calls reports once and the valid SetNitrous(40) reports
    // nothing.
    EXPECT_EQ(ErrorsWith("BikeController.Set"), 6);
    EXPECT_EQ(bike.nitrous(), 40);
    EXPECT_EQ(bike.manualNitrous(), 0);
    EXPECT_EQ(bike.downForce(), bike.tuning().handling.downForce);

    WheelSuspension broken;
    broken.suspensionSpring.spring = kNaN;
    bike.SetWheel(0, broken);
    // Starts again from defaults so that the target position of 2 is the only fault in this
    // suspension.
    broken = WheelSuspension{};
    broken.suspensionSpring.targetPosition = 2;
    bike.SetWheel(1, broken);
    // Valid wheels are 0 to 3, so 4 and -1 are the nearest indices outside on either side.
    bike.SetWheel(4, WheelSuspension{});
    bike.SetWheel(-1, WheelSuspension{});
    EXPECT_EQ(ErrorsWith("refused a suspension"), 2);
    EXPECT_EQ(ErrorsWith("no wheel"), 2);
    // Wheel 0 keeps the spring of the tuning, since a refused suspension is dropped whole.
    EXPECT_EQ(bike.wheel(0).suspensionSpring.spring,
              bike.tuning().wheels.suspension.suspensionSpring.spring);
    // Reading a wheel that does not exist throws, while setting one only reports an error.
    EXPECT_THROW(bike.wheel(4), std::out_of_range);
    // Riding on after all that, nothing has been poisoned.
    Ride(bike, {.throttle = 1}, 1);
    // A NaN that had got into the state would spread through the physics step into the speed, and
    // this would catch it.
    EXPECT_TRUE(std::isfinite(bike.currentSpeed()));
    EXPECT_GT(bike.currentSpeed(), 10);
}

// The garage's stand: automatic damping off, its own softer suspension on all four wheels.
TEST_F(Controller, ASoftenedSuspensionStillCarriesTheBikeUpright) {
    BikeController& bike = Spawn(Tuning("Vehicle_4"));
    // Has to be off while the stand's suspension is in use; otherwise the damper would be worked
    // out from the spring again and the 1400 below would be lost.
    bike.SetAutomaticDampingUpdate(false);
    WheelSuspension stand;
    stand.suspensionDistance = 0.3f;
    // The order is spring, damper, target position. The target is carried over from the bike, so
    // only stiffness and damping change here.
    stand.suspensionSpring = {35000, 1400, bike.wheel(0).suspensionSpring.targetPosition};
    for (int wheel = 0; wheel < BikeController::wheelCount; ++wheel) bike.SetWheel(wheel, stand);
    bike.SetDownForce(20);
    // Five seconds without input let the bike sink and settle before its resting compression is
    // measured.
    Ride(bike, {}, 5);
    EXPECT_EQ(bike.wheel(2).suspensionSpring.damper, 1400);
    EXPECT_LT(largestRoll, 2);
    for (int wheel = 0; wheel < BikeController::wheelCount; ++wheel) {
        EXPECT_TRUE(bike.wheelState(wheel).grounded);
        // Resting where its target puts it: half of its 0.3 m travel.
        EXPECT_NEAR(bike.wheelState(wheel).compression, 0.15f, 0.01f) << wheel;
    }
    // With automatic damping the damper follows the spring at the tuning's share of critical.
    bike.SetAutomaticDampingUpdate(true);
    // The damper is worked out while frames run, so a few have to pass before it is read.
    Frames(3);
    // Critical damping is 2 * sqrt(k * m), with a quarter of the chassis mass on each wheel. For a
    // mass of 200 it would be 2 * sqrt(35000 * 50), about 2646, of which the tuning takes its
    // share.
    const float critical = 2 * std::sqrt(35000 * bike.tuning().chassis.mass / 4);
    EXPECT_NEAR(bike.wheel(2).suspensionSpring.damper, bike.tuning().wheels.dampingRatio * critical,
                1e-2f);
}

TEST_F(Controller, DownForcePressesTheBikeOntoTheRoadWithSpeed) {
    BikeController& light = Spawn(Tuning("Vehicle_3"), {-10, 0, 0});
    BikeController& heavy = Spawn(Tuning("Vehicle_3"), {10, 0, 0});
    heavy.SetDownForce(250);
    light.SetDownForce(0);
    Ride(light, {}, 0.5);
    // Down force grows with speed, so at a standstill 250 and 0 have to give the same compression.
    EXPECT_NEAR(heavy.wheelState(0).compression, light.wheelState(0).compression, 1e-3f);
    light.SetExternalControl({.throttle = 1});
    // Both bikes get their throttle before time moves on, so they speed up side by side and differ
    // only in down force.
    heavy.SetExternalControl({.throttle = 1});
    RunFor(3);
    EXPECT_GT(heavy.wheelState(0).compression, light.wheelState(0).compression + 0.02f);
}

TEST_F(Controller, SpeedsReadInTheUnitOfTheSettings) {
    BikeController& bike = Spawn(Tuning("Vehicle_3"));
    Ride(bike, {.throttle = 1}, 3);
    // Read while the unit is still km/h. No frame runs before the second reading, so the two
    // differ by the unit alone: 100 km/h reads as about 62.1 MPH.
    const float kmh = bike.currentSpeed();
    EXPECT_NEAR(kmh, Kmh(bike), 1e-3f);
    EXPECT_NEAR(bike.maxSpeed(), bike.tuning().engine.topSpeedKmh, 1e-3f);
    BikeSettings::SetSpeedUnit(SpeedUnit::MPH);
    EXPECT_NEAR(bike.currentSpeed(), kmh / 1.609344f, 1e-3f);
    EXPECT_NEAR(bike.maxSpeed(), bike.tuning().engine.topSpeedKmh / 1.609344f, 1e-3f);
    EXPECT_STREQ(BikeSettings::UnitName(SpeedUnit::MPH), "MPH");
    EXPECT_STREQ(BikeSettings::UnitName(SpeedUnit::KMH), "KMH");
}

TEST_F(Controller, ItsSoundsPlayFromTheAllAudioSourcesChild) {
    BikeController& bike = Spawn(Tuning("Vehicle_3"));
    Transform* container = bike.audioSourcesContainer();
    // The container and the sources are dereferenced below, so a missing one ends the test here.
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->gameObject().name(), "All Audio Sources");
    EXPECT_EQ(container->parent(), &bike.transform());
    ASSERT_NE(bike.sounds().engine(), nullptr);
    ASSERT_NE(bike.sounds().skid(), nullptr);
    ASSERT_NE(bike.sounds().landing(), nullptr);
    EXPECT_TRUE(bike.sounds().engine()->loop());
    EXPECT_TRUE(bike.sounds().engine()->clip());  // engine_loop from the generated assets
    EXPECT_TRUE(bike.sounds().skid()->clip());
    EXPECT_EQ(bike.sounds().engine()->gameObject().transform().parent(), container);

    Ride(bike, {}, 0.5);
    // The pitch at idle is the baseline against which the rise under throttle is measured.
    const float idlePitch = bike.sounds().engine()->pitch();
    EXPECT_NEAR(idlePitch, bike.tuning().sound.idlePitch, 0.01f);
    Ride(bike, {.throttle = 1}, 1.5);
    EXPECT_GT(bike.sounds().engine()->pitch(), idlePitch + 0.3f);  // the revs rose
    EXPECT_EQ(bike.sounds().skid()->volume(), 0);
    // Full steering with the handbrake makes the tyres slide; rolling straight just before, the
    // skid sound was silent.
    Ride(bike, {.steering = 1, .handbrake = 1}, 0.5);
    EXPECT_GT(bike.sounds().skid()->volume(), 0.5f);

    // Attached again over the same objects (a template built twice) it finds its sources.
    BikeSounds again;
    again.Attach(bike.transform());
    EXPECT_EQ(again.container(), container);
    EXPECT_EQ(again.engine(), bike.sounds().engine());
    // Three children for engine, skid and landing. A second Attach that made its own sources would
    // raise the count.
    EXPECT_EQ(container->childCount(), 3u);
}

TEST_F(Controller, TheVisibleBikeLeansAndItsWheelsTurnAndSteer) {
    BikeController& bike = Spawn(Tuning("Vehicle_3"));
    // The wheels are found under the lean pivot, so they tilt with the bike; these names and this
    // nesting must stay as they are.
    Transform& lean = *bike.transform().Find("Lean Pivot");
    Transform& front = *bike.transform().Find("Lean Pivot/Front Wheel");
    Transform& rear = *bike.transform().Find("Lean Pivot/Rear Wheel");
    Ride(bike, {}, 0.5);
    // At rest each wheel hangs where its suspension holds it, under its axle.
    const BikeTuning& t = bike.tuning();
    // Measured up from the root: the mount height, less the full travel, plus what the spring is
    // pressed in. For example, 0.5 - 0.2 + 0.05 = 0.35.
    const float rest = t.wheels.mountHeight - t.wheels.suspension.suspensionDistance +
                       bike.wheelState(0).compression;
    EXPECT_NEAR(front.localPosition().y, rest, 1e-3f);
    EXPECT_NEAR(front.localPosition().z, t.wheels.frontAxle, 1e-6f);
    EXPECT_NEAR(rear.localPosition().z, t.wheels.rearAxle, 1e-6f);

    Ride(bike, {.throttle = 1}, 2);
    const Quaternion spun = rear.localRotation();
    Frames(1);
    EXPECT_GT(Math::Angle(spun, rear.localRotation()), 1);  // rolling
    Ride(bike, {.throttle = 0.5f, .steering = 1}, 0.6);
    // Leaning right counts as negative.
    EXPECT_LT(bike.leanAngle(), -5);
    // The x of the turned up vector is the sine of the lean. At a lean angle of -30 it is 0.5,
    // whose arcsine is 30, hence the minus sign in the comparison.
    const Vector3 leanUp = lean.localRotation() * Vec3::up;
    EXPECT_NEAR(std::asin(leanUp.x) * Math::Rad2Deg, -bike.leanAngle(), 0.5f);  // tops right
    // The front wheel steers right (its axle turns; the spin leaves the axle alone).
    const Vector3 axle = front.localRotation() * Vec3::right;
    // Steering right swings the right end of the axle backwards, towards negative z. At 30 degrees
    // z is -0.5, so the arcsine of -z gives the angle back.
    EXPECT_NEAR(std::asin(-axle.z) * Math::Rad2Deg, bike.steerAngle(), 0.5f);
    EXPECT_GT(bike.steerAngle(), 2);
    EXPECT_NE(bike.cameraTarget(), nullptr);
}

TEST_F(Controller, TheLowBeamSwitchIsKept) {
    BikeController& bike = Spawn(Tuning("Vehicle_1"));
    EXPECT_FALSE(bike.lowBeamHeadlights());
    bike.SetLowBeamHeadlights(true);
    EXPECT_TRUE(bike.lowBeamHeadlights());
}

// The step is a function of the tuning, the state, the input and the ground: fed the same it
// gives the same, so a recorded run replays exactly.
class FlatGround final : public BikeGround {
public:
    // Meets the ray with the plane y = 0. Rays that do not point down or that start below the
    // plane miss, and a miss leaves hit untouched.
    bool Cast(const Vector3& origin, const Vector3& direction, float length, float,
              GroundHit& hit) const override {
        if (direction.y >= 0 || origin.y < 0) return false;
        // The check above leaves direction.y negative, so this never divides by zero. From a
        // height of 1 with a direction y of -0.5 the distance along the ray is 2.
        const float distance = origin.y / -direction.y;
        if (distance > length) return false;
        hit = {origin + direction * distance, Vec3::up, distance};
        return true;
    }
};

// Calls the step directly, without an engine or physics world, so nothing but its arguments can
// affect the result.
TEST(BikeModel, TheSameStateInputAndGroundGiveTheSameStep) {
    const std::optional<BikeTuning> tuning = BikeTuning::Load("Vehicle_3");
    ASSERT_TRUE(tuning);
    BikeStepInput input;
    input.control = {.throttle = 1, .steering = 0.3f};
    input.wheels.fill(tuning->wheels.suspension);
    BikeBody body;
    body.mass = tuning->chassis.mass;
    body.velocity = {0, -0.2f, 12};
    body.centerOfMass = tuning->chassis.centerOfMass;
    // Two fresh states, because Step writes into the one it is given. Sharing one would start the
    // second step from the result of the first.
    BikeState first, second;
    const FlatGround ground;
    const BikeImpulse a = BikeModel::Step(*tuning, input, body, ground, 0.02f, first);
    const BikeImpulse b = BikeModel::Step(*tuning, input, body, ground, 0.02f, second);
    // Compared exactly, since a replay adds up even the smallest difference from step to step.
    EXPECT_EQ(a.linear, b.linear);
    EXPECT_EQ(a.angular, b.angular);
    EXPECT_EQ(a.angularVelocityChange, b.angularVelocityChange);
    EXPECT_TRUE(first.grounded);
    EXPECT_GT(a.linear.z, 0);                 // the throttle pushes forward
    EXPECT_GT(a.linear.y, 0);                 // the springs carry the weight
    EXPECT_GT(a.angularVelocityChange.y, 0);  // steering right turns right
    // Steering right leans towards negative values, so the limit is checked from below, with a
    // little slack for rounding.
    EXPECT_GT(first.leanTarget, -tuning->handling.maxLean - 1e-3f);
}

// A whole run, twice, in two fresh worlds: the same line to the last bit.
Vector3 RideTheSameRun() {
    // The engine is local, so each call starts with a new world and drops it on return. The fixed
    // frame time keeps the wall clock out of the result.
    Engine engine(EngineOptions{.headless = true, .fixedFrameTime = RideTest::frame});
    Time::SetFixedDeltaTime(RideTest::step);
    engine.AddSystem<PhysicsSystem>();
    GameObject& road = GameObject::Create("Road");
    // The box is 1 thick and centred at -0.5, which puts its top at y = 0. Along z it runs from
    // -50 to 150.
    road.transform().SetPosition({0, -0.5f, 50});
    road.AddComponent<BoxCollider>().SetSize({60, 1, 200});
    BikeController& bike = BikeBuilder::Build(*BikeTuning::Load("Vehicle_5"));
    // Makes the bike follow the script below instead of the player's input.
    bike.SetExternalInput(true);
    const std::vector<BikeControl> script{{.throttle = 1},
                                          {.throttle = 1, .steering = 0.6f},
                                          {.brake = 0.5f, .steering = -1},
                                          {.throttle = 1, .boost = 1},
                                          {.steering = 1, .handbrake = 1}};
    // The fourth command boosts, which needs nitrous in the tank to have an effect.
    bike.SetNitrous(50);
    // Each command is held for 60 frames, 300 in all, so throttle, steering, brake, boost and
    // handbrake each play a part.
    for (const BikeControl& c : script) {
        bike.SetExternalControl(c);
        for (int i = 0; i < 60; ++i) engine.Step();
    }
    // Adds velocity to position so that a drift in either one changes the single value that is
    // compared.
    return bike.body()->position() + bike.body()->velocity();
}

TEST(BikeReplay, TheSameInputsRideTheSameLine) {
    Log::SetEchoToStderr(false);
    const Vector3 first = RideTheSameRun();
    const Vector3 second = RideTheSameRun();
    // The echo setting is static and outlasts the test, so it is switched back on before the
    // checks.
    Log::SetEchoToStderr(true);
    EXPECT_EQ(first, second);
    // Guards against a pass by two bikes that never moved.
    EXPECT_GT(glm::length(first), 10);
}

}  // namespace
