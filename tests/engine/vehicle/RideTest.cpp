// Ride cases on flat ground: every bike of the catalogue does what its tuning declares and
// stands upright at rest; a steer leans the bike into the turn and turns it; a drop lands on
// the wheels; the brake stops the bike and, held, backs it up; the ending drift slides to a
// stop; a scripted ride over bumps and a ramp with a gap stays upright.
#include <cstdio>

#include "RideFixture.h"
#include "engine/core/Math.h"

using namespace engine;
using namespace engine::test;

namespace {

constexpr float kDeclaredTolerance = 0.10f;

float Heading(const BikeController& bike) {
    const Vector3 f = bike.body()->rotation() * Vec3::forward;
    return std::atan2(f.x, f.z) * Math::Rad2Deg;
}

float Pitch(const BikeController& bike) {
    const Vector3 f = bike.body()->rotation() * Vec3::forward;
    return std::asin(std::clamp(f.y, -1.0f, 1.0f)) * Math::Rad2Deg;  // nose up positive
}

class EveryBike : public RideTest, public ::testing::WithParamInterface<const char*> {
public:
    // A bike that has stood still long enough to settle on its springs.
    BikeController& Settled(const BikeTuning& tuning, Vector3 at = {0, 0, 0}) {
        BikeController& bike = Spawn(tuning, at);
        Ride(bike, {}, 1);
        return bike;
    }
};

TEST_P(EveryBike, RidesAsItsTuningDeclares) {
    Road();
    const BikeTuning tuning = Tuning(GetParam());
    const BikeTuning::Declared& declared = tuning.declared;

    BikeController& bike = Settled(tuning);
    const double zeroTo100 = Ride(bike, {.throttle = 1}, 60, [&] { return Kmh(bike) >= 100; });
    // On at full throttle until the speed has stopped rising for three seconds.
    float best = 0;
    double rising = Time::time();
    Ride(bike, {.throttle = 1}, 120, [&] {
        if (Kmh(bike) > best + 0.05f) {
            best = Kmh(bike);
            rising = Time::time();
        }
        return Time::time() - rising > 3;
    });
    Destroy(bike.gameObject());
    Frames(1);

    BikeController& braking = Settled(tuning, {10, 0, 0});
    braking.body()->SetVelocity(braking.transform().forward() * (100 / 3.6f));
    const Vector3 from = braking.body()->position();
    Ride(braking, {.brake = 1}, 30, [&] { return ForwardSpeed(braking) <= 0.3f; });
    const float distance = glm::length(braking.body()->position() - from);

    std::printf(
        "[ride] %s: top speed %.1f km/h (declares %.1f), 0-100 km/h %.2f s (%.2f), "
        "100-0 km/h %.1f m (%.1f), largest roll %.2f deg\n",
        GetParam(), best, declared.topSpeedKmh, zeroTo100, declared.zeroTo100Seconds, distance,
        declared.brakingDistance100m, largestRoll);
    EXPECT_NEAR(best, declared.topSpeedKmh, kDeclaredTolerance * declared.topSpeedKmh);
    EXPECT_NEAR(zeroTo100, declared.zeroTo100Seconds,
                kDeclaredTolerance * declared.zeroTo100Seconds);
    EXPECT_NEAR(distance, declared.brakingDistance100m,
                kDeclaredTolerance * declared.brakingDistance100m);
    EXPECT_LT(largestRoll, 2);
}

TEST_P(EveryBike, StandsUprightAtRestForAMinute) {
    Road(200);
    BikeController& bike = Spawn(Tuning(GetParam()));
    const Vector3 start = bike.transform().position();
    Ride(bike, {}, 60);
    EXPECT_LT(largestRoll, 2);
    EXPECT_LT(glm::length(bike.body()->position() - start), 0.05f);
    EXPECT_TRUE(bike.isGrounded());
    for (int wheel = 0; wheel < BikeController::wheelCount; ++wheel)
        EXPECT_TRUE(bike.wheelState(wheel).grounded) << "wheel " << wheel;
    EXPECT_LT(bike.currentSpeed(), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryBike,
                         ::testing::Values("Vehicle_1", "Vehicle_2", "Vehicle_3", "Vehicle_4",
                                           "Vehicle_5", "Vehicle_6"),
                         [](const auto& info) { return std::string(info.param); });

class Rides : public RideTest {
public:
    Rides() { Road(1200, 400); }
    // A mid-range bike rolling straight at about kmh.
    BikeController& Rolling(float kmh) {
        BikeController& bike = Spawn(Tuning("Vehicle_3"));
        Ride(bike, {}, 0.5);
        Ride(bike, {.throttle = 1}, 30, [&] { return Kmh(bike) >= kmh; });
        largestRoll = 0;
        return bike;
    }
};

struct SteerCase {
    const char* name;
    float steering;
};

class Steering : public Rides, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(Steering, AtSpeedLeansIntoTheTurnAndTurns) {
    const float steer = GetParam().steering;
    BikeController& bike = Rolling(60);
    const float heading = Heading(bike);
    Ride(bike, {.throttle = 0.3f, .steering = steer}, 1);
    const float turned = Heading(bike) - heading;
    // The turn goes the way of the steering; the visible bike leans into it (a right turn
    // leans to the right: a negative angle about the forward axis) while the chassis stays
    // upright on its four probes.
    EXPECT_GT(turned * steer, 20);
    EXPECT_GT(-bike.leanAngle() * steer, 15);
    EXPECT_LE(std::abs(bike.leanAngle()), bike.tuning().handling.maxLean + 1e-3f);
    EXPECT_LT(largestRoll, 2);
    EXPECT_NEAR(bike.steerAngle() * steer, std::abs(bike.steerAngle()), 1e-4f);

    // Straight again: the turn stops and the lean comes back.
    Ride(bike, {.throttle = 0.3f}, 1.5);
    const float settled = Heading(bike);
    Ride(bike, {.throttle = 0.3f}, 0.5);
    EXPECT_NEAR(Heading(bike), settled, 0.5f);
    EXPECT_LT(std::abs(bike.leanAngle()), 1);
}

INSTANTIATE_TEST_SUITE_P(BothWays, Steering,
                         ::testing::Values(SteerCase{"Right", 1}, SteerCase{"Left", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DropCase {
    const char* name;
    float forwardSpeed;  // m/s
    float throttle;
};

class Drops : public Rides, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drops, FromTwoMetresLandOnTheWheels) {
    const DropCase& c = GetParam();
    BikeController& bike = Spawn(Tuning("Vehicle_3"), {0, 2, 0});
    bike.body()->SetVelocity({0, 0, c.forwardSpeed});
    std::vector<float> landings;
    bike.onLanded.AddListener([&](float speed) { landings.push_back(speed); });
    float worstPitch = 0;
    Ride(bike, {.throttle = c.throttle}, 3, [&] {
        worstPitch = std::max(worstPitch, std::abs(Pitch(bike)));
        return false;
    });
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_NEAR(landings[0], std::sqrt(2 * 9.81f * 2), 1.0f);  // about 6.3 m/s
    EXPECT_LT(largestRoll, 5);
    EXPECT_LT(worstPitch, 15);
    EXPECT_TRUE(bike.isGrounded());
    for (int wheel = 0; wheel < BikeController::wheelCount; ++wheel)
        EXPECT_TRUE(bike.wheelState(wheel).grounded) << "wheel " << wheel;
    // On its wheels, not on its chassis: the body stands at its riding height.
    EXPECT_NEAR(bike.body()->position().y, 0, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Drops,
                         ::testing::Values(DropCase{"Standing", 0, 0}, DropCase{"Rolling", 10, 0},
                                           DropCase{"OnTheThrottle", 15, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rides, BrakingStopsTheBikeAndHeldItBacksUp) {
    BikeController& bike = Rolling(80);
    Ride(bike, {.brake = 1}, 10, [&] { return ForwardSpeed(bike) <= 0.3f; });
    EXPECT_LE(ForwardSpeed(bike), 0.3f);
    EXPECT_FALSE(bike.isReversing());

    // Let go: it stays put.
    const Vector3 stopped = bike.body()->position();
    Ride(bike, {}, 2);
    EXPECT_LT(glm::length(bike.body()->position() - stopped), 0.3f);
    EXPECT_FALSE(bike.isReversing());

    // Held at a standstill, the brake backs the bike up, no faster than its reverse speed.
    Ride(bike, {.brake = 1}, 4);
    EXPECT_TRUE(bike.isReversing());
    EXPECT_EQ(bike.currentGear(), -1);
    EXPECT_LT(ForwardSpeed(bike), -0.5f);
    EXPECT_GT(ForwardSpeed(bike), -bike.tuning().engine.reverseTopSpeedKmh / 3.6f - 0.1f);
    EXPECT_LT(largestRoll, 2);
}

TEST_F(Rides, GearsAndRevsClimbWithSpeed) {
    BikeController& bike = Spawn(Tuning("Vehicle_3"));
    Ride(bike, {}, 0.5);
    EXPECT_EQ(bike.currentGear(), 0);
    const float idle = bike.engineRpm();
    EXPECT_NEAR(idle, bike.tuning().engine.idleRpm, 1);
    int gear = 0;
    bool everRising = true;
    Ride(bike, {.throttle = 1}, 25, [&] {
        everRising = everRising && bike.currentGear() >= gear;
        gear = bike.currentGear();
        return false;
    });
    EXPECT_TRUE(everRising);
    EXPECT_EQ(bike.currentGear(), int(bike.tuning().engine.gears.size()) - 1);
    EXPECT_GT(bike.engineRpm(), idle);
    EXPECT_LE(bike.engineRpm(), bike.tuning().engine.redlineRpm + 1);
}

TEST_F(Rides, TheEndingDriftSlidesToAStop) {
    BikeController& bike = Rolling(70);
    bike.SetExternalControl({.throttle = 1});
    bike.SetPauseMainInput(true);
    const float heading = Heading(bike);
    float skid = 0;
    Ride(bike, {.throttle = 1}, 8, [&] {
        skid = std::max(skid, bike.skid());
        return false;
    });
    // None of the rider's inputs: no throttle, full right, the handbrake.
    EXPECT_EQ(bike.inputs(), (BikeControl{.steering = 1, .handbrake = 1}));
    EXPECT_EQ(bike.body()->drag(), 1);
    EXPECT_EQ(bike.body()->angularDrag(), 0);
    EXPECT_EQ(LinesWith("vehicle drag 1"), 1);
    EXPECT_GT(skid, 0.5f);
    EXPECT_GT(Heading(bike) - heading, 30);  // it slid round to the right
    EXPECT_LT(Kmh(bike), 1);
    EXPECT_LT(largestRoll, 2);
}

TEST_F(Rides, ADisabledControllerLeavesTheBikeAlone) {
    BikeController& bike = Spawn(Tuning("Vehicle_3"));
    Ride(bike, {}, 0.5);
    bike.SetEnabled(false);
    Ride(bike, {.throttle = 1}, 2);
    // Nothing drives it and nothing carries it: the chassis sits on the road.
    EXPECT_LT(Kmh(bike), 1);
    EXPECT_LT(bike.body()->position().y, -0.3f);
    // Enabled again, it climbs back onto its wheels and rides.
    bike.SetEnabled(true);
    Ride(bike, {}, 1);
    EXPECT_NEAR(bike.body()->position().y, 0, 0.05f);
    Ride(bike, {.throttle = 1}, 2);
    EXPECT_GT(Kmh(bike), 20);
    EXPECT_LT(largestRoll, 2);
}

struct StepCase {
    const char* name;
    float step;       // the fixed step (bullet time shortens it with the time scale)
    float timeScale;  // and the time scale it goes with
};

class StepLengths : public RideTest, public ::testing::WithParamInterface<StepCase> {};

// The game's bullet time runs the world at a third of the speed with a third of the step.
// The ride is the same in game time at any step up to the usual 0.02 s.
TEST_P(StepLengths, RideTheSameAtAnyFixedStep) {
    Road(600, 60);
    Time::SetTimeScale(GetParam().timeScale);
    Time::SetFixedDeltaTime(GetParam().step);
    BikeController& bike = Spawn(Tuning("Vehicle_4"));
    Ride(bike, {}, 1);
    Ride(bike, {.throttle = 1}, 3);
    // At the game's own 0.02 s step this bike reaches 67 km/h in 3 s of game time.
    EXPECT_NEAR(Kmh(bike), 67, 67 * 0.03f);
    Ride(bike, {.throttle = 0.5f, .steering = 1}, 1);
    EXPECT_LT(bike.leanAngle(), -15);
    EXPECT_LT(largestRoll, 2);
    Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(Table, StepLengths,
                         ::testing::Values(StepCase{"BulletTime", 0.007f, 0.35f},
                                           StepCase{"Fine", 0.01f, 1}, StepCase{"Usual", 0.02f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A scripted ride: a straight, a row of sharp bumps, a ramp with a gap after it, a landing,
// then the brakes; the figures are printed for the record.
TEST_F(RideTest, AScriptedRideOverBumpsAndARampStaysUpright) {
    Road(600, 20);
    for (int i = 0; i < 10; ++i)
        Slab("Bump", {0, 0, 150.0f + 4 * i}, {8, 0.3f, 0.3f})
            .transform()
            .SetRotation(Math::Euler(45, 0, 0));  // ridges 0.21 m high
    // A 15 degree ramp 12 m long, 3 m high at its lip, then a 35 m gap in the road.
    GameObject& ramp = Slab("Ramp", {0, 0, 0}, {6, 0.4f, 12});
    ramp.transform().SetRotation(Math::Euler(-15, 0, 0));
    ramp.transform().SetPosition({0, 6 * std::sin(15 * Math::Deg2Rad) - 0.2f, 250});
    for (GameObject* piece : GameObject::FindGameObjectsWithTag("Untagged"))
        if (piece->name() == "Road" && std::abs(piece->transform().position().z - 300) < 1)
            Destroy(*piece);
    Slab("Landing", {0, -0.5f, 320}, {20, 1, 60});

    BikeController& bike = Spawn(Tuning("Vehicle_3"));
    Ride(bike, {}, 1);
    std::vector<float> landings;
    bike.onLanded.AddListener([&](float speed) { landings.push_back(speed); });
    const Vector3 start = bike.body()->position();
    float worstPitchOnTheRoad = 0;
    float slalomRoll = 0;
    Ride(bike, {.throttle = 0.8f}, 30, [&] {
        // The rider weaves down the first straight, then lines up with the ramp: steering
        // back towards the middle of the road and along it.
        const Vector3 at = bike.body()->position();
        const float towardsMiddle = std::clamp(-3 * at.x, -10.0f, 10.0f);  // degrees
        float steer = std::clamp(0.04f * (towardsMiddle - Heading(bike)), -1.0f, 1.0f);
        if (at.z < 110) steer = std::sin(float(Time::time()) * 3.0f) * 0.7f;
        bike.SetExternalControl({.throttle = 0.8f, .steering = steer});
        if (at.z < 110) slalomRoll = largestRoll;
        if (bike.isGrounded() && at.z < 240)
            worstPitchOnTheRoad = std::max(worstPitchOnTheRoad, std::abs(Pitch(bike)));
        return at.z > 320;
    });
    Ride(bike, {.brake = 1}, 10, [&] { return ForwardSpeed(bike) <= 0.3f; });
    const float distance = glm::length(bike.body()->position() - start);
    std::printf(
        "[ride] scripted: %.0f m, top speed %.1f km/h, largest roll %.2f deg (%.2f in "
        "the slalom), worst pitch on the bumps %.1f deg, %zu landings (last at %.1f m/s)\n",
        distance, topKmh, largestRoll, slalomRoll, worstPitchOnTheRoad, landings.size(),
        landings.empty() ? 0.0f : landings.back());
    EXPECT_GT(bike.body()->position().z, 320);
    EXPECT_NEAR(bike.body()->position().x, 0, 1);
    EXPECT_LT(largestRoll, 5);
    EXPECT_LT(worstPitchOnTheRoad, 10);
    EXPECT_FALSE(landings.empty());
    EXPECT_TRUE(bike.isGrounded());
    EXPECT_LT(std::abs(Pitch(bike)), 5);
}

}  // namespace
