/*
 * Checks the two cameras that follow a target, one orbiting on input and one chasing from behind,
 * and the axis that turns input into motion. The axis is tested by itself with hand-fed time
 * steps, and the cameras through the engine, by moving the target and reading the real camera.
 * Damping and easing are set to 0 where a test needs an exact place, and otherwise get enough
 * frames to settle.
 */
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/camera/ChaseCamera.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/camera/OrbitAxis.h"
#include "engine/core/Time.h"
#include "tests/engine/camera/CameraFixture.h"

namespace engine::test {
namespace {

class OrbitChaseTest : public CameraTest {
protected:
    // The base class has already set up the engine by the time this object is created, and the
    // reference lasts for the whole test.
    OrbitChaseTest() : target(GameObject::Create("Target").transform()) {}

    Transform& target;
};

TEST(OrbitAxisTest, InputTimesSpeedWithinItsLimits) {
    OrbitAxis x(0, -180, 180, true, 300);
    // With no time to accelerate, the speed is at once the input times the maximum: 0.01 × 300 = 3
    // degrees a second.
    x.accelTime = 0;
    x.inputAxisValue = 0.01f;  // the garage's slow drift: 3 degrees a second
    for (int i = 0; i < 60; ++i) x.Update(1.0f / 60);
    EXPECT_NEAR(x.value, 3, 1e-3f);
    x.inputAxisValue = 1;
    x.Update(0.7f);  // 210 degrees past 3 wraps round to -147
    EXPECT_NEAR(x.value, -147, 1e-3f);

    // This axis does not wrap, so it stops at its limits: 0.5 plus 2 would be 2.5 and is held at
    // 0.9, and the long step back ends at 0.2.
    OrbitAxis y(0.5f, 0.2f, 0.9f, false, 2);
    y.accelTime = y.decelTime = 0;
    y.inputAxisValue = 1;
    y.Update(1);
    EXPECT_FLOAT_EQ(y.value, 0.9f);
    EXPECT_FLOAT_EQ(y.speed(), 0);  // held at the limit
    y.inputAxisValue = -1;
    y.Update(10);
    EXPECT_FLOAT_EQ(y.value, 0.2f);
}

TEST(OrbitAxisTest, ItEasesIntoAndOutOfItsSpeed) {
    OrbitAxis x(0, -180, 180, true, 100);
    x.accelTime = 0.5f;
    x.decelTime = 0.25f;
    x.inputAxisValue = 1;
    x.Update(0.25f);
    // Full speed takes 0.5 s, so half of that gives 50 of 100. The next step would overshoot and
    // must stop at 100.
    EXPECT_NEAR(x.speed(), 50, 1e-3f);
    x.Update(0.5f);
    EXPECT_NEAR(x.speed(), 100, 1e-3f);
    x.inputAxisValue = 0;
    x.Update(0.125f);
    // Slowing down has its own time: half of 0.25 s takes off half the speed.
    EXPECT_NEAR(x.speed(), 50, 1e-3f);
}

TEST_F(OrbitChaseTest, TheFreeLookOrbitsThroughItsThreeRigs) {
    target.SetPosition({10, 0, 0});
    FreeLookCamera& orbit = Shot<FreeLookCamera>("Orbit", {0, 0, 0});
    orbit.follow = &target;
    struct Case {
        float x, y;
        Vector3 expected;
    };
    // The y axis runs from the low rig at 0 over the middle one at 0.5 to the high one at 1, and
    // each has its own height and radius. The x axis turns about the target: 0 is behind it on -Z,
    // and 90 puts the middle rig's radius of 3 on -X, at x = 10 - 3 = 7.
    for (Case c : {Case{0, 0.5f, {10, 2.5f, -3}}, Case{0, 1, {10, 4.5f, -1.75f}},
                   Case{0, 0, {10, 0.4f, -1.3f}}, Case{90, 0.5f, {7, 2.5f, 0}},
                   Case{180, 1, {10, 4.5f, 1.75f}}}) {
        orbit.xAxis.value = c.x;
        orbit.yAxis.value = c.y;
        Frames(1);
        SCOPED_TRACE(c.x);
        ExpectNear(seen(), c.expected);
        ExpectNear(camera->transform().forward(), glm::normalize(target.position() - c.expected));
    }
    // Between the rigs the height and radius follow a smooth curve through all three.
    FreeLookCamera::Orbit quarter = orbit.OrbitAt(0.25f);
    EXPECT_GT(quarter.height, 0.4f);
    EXPECT_LT(quarter.height, 2.5f);
}

TEST_F(OrbitChaseTest, TheFreeLookTurnsWithTheInputFedEachFrame) {
    FreeLookCamera& orbit = Shot<FreeLookCamera>("Orbit", {0, 0, 0});
    orbit.follow = &target;
    orbit.xAxis.accelTime = orbit.xAxis.decelTime = 0;
    orbit.xAxis.inputAxisValue = 0.5f;  // 150 degrees a second
    Frames(60);
    // Half input at 300 degrees a second for 60 frames, still short of the wrap at 180.
    EXPECT_NEAR(orbit.xAxis.value, 150, 0.01f);
    // Relative to the target's heading, the same axis value sits behind a turned target.
    orbit.xAxis.inputAxisValue = 0;
    orbit.xAxis.value = 0;
    orbit.headingRelativeToTarget = true;
    target.SetRotation(Math::Euler(0, 90, 0));
    Frames(1);
    // The target now faces +X, so behind it is -X, at the middle rig's radius of 3 and height of
    // 2.5.
    ExpectNear(seen(), {-3, 2.5f, 0});
}

TEST_F(OrbitChaseTest, TheChaseCameraSitsBehindAndAboveAndLooksAheadAtSpeed) {
    ChaseCamera& chase = Shot<ChaseCamera>("Chase", {0, 0, 0});
    chase.follow = &target;
    // Without damping the camera keeps its exact offset, 6 behind and 2 above, even at speed.
    chase.positionDamping = 0;
    Frames(1);
    ExpectNear(seen(), {0, 2, -6});
    // Riding along +Z at 20 m/s: the look point runs 8 m ahead (20 × 0.4).
    for (int i = 0; i < 120; ++i) {
        target.SetPosition(target.position() + Vector3(0, 0, 20.0f / 60));
        // The camera works out the speed from the target's movement between frames, and two
        // seconds give that value time to settle.
        Frames(1);
    }
    EXPECT_NEAR(chase.targetSpeed(), 20, 0.05f);
    const Vector3 at = target.position();
    ExpectNear(seen(), at + Vector3(0, 2, -6));
    // The look point is 1 above the target and 8 ahead, seen from where the camera stands.
    Vector3 look = at + Vector3(0, 1, 8) - seen();
    EXPECT_LT(Math::Angle(camera->transform().forward(), look), 0.5f);
    // Faster still: the look-ahead stops at its limit.
    chase.maxLookAhead = 4;
    Frames(1);
    look = target.position() + Vector3(0, 1, 4) - seen();
    EXPECT_LT(Math::Angle(camera->transform().forward(), look), 0.5f);
}

TEST_F(OrbitChaseTest, TheChaseCameraSwingsBehindATurnAndIgnoresRolls) {
    ChaseCamera& chase = Shot<ChaseCamera>("Chase", {0, 0, 0});
    chase.follow = &target;
    chase.positionDamping = 0;
    Frames(1);
    target.SetRotation(Math::Euler(0, 90, 0));
    Frames(1);
    Vector3 partway = seen();
    // Damping is 0 for the position only; the swing behind a new heading still takes time.
    EXPECT_GT(partway.x, -6);  // not all the way round in one frame
    Frames(60);
    ExpectNear(seen(), {-6, 2, 0}, 0.05f);
    // A barrel roll and a wheelie leave the camera where it is.
    target.SetRotation(Math::Euler(-60, 90, 180));
    // The yaw is still 90 while pitch and roll change, so only the heading may place the camera.
    Frames(30);
    ExpectNear(seen(), {-6, 2, 0}, 0.05f);
}

TEST_F(OrbitChaseTest, TheGameWidensTheChaseFieldOfViewThroughTheLens) {
    ChaseCamera& chase = Shot<ChaseCamera>("Chase", {0, 0, 0});
    chase.follow = &target;
    chase.lens.fieldOfView = 45;
    Frames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45);
    // Changing the lens while the shot is live must show in the next frame, with no blend or new
    // activation.
    chase.lens.fieldOfView = 70;
    Frames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 70);
}

}  // namespace
}  // namespace engine::test
