/*
 * Checks where a virtual camera places and turns itself: follow offset, damping, warps, aiming and
 * the loss of its target. Each test sets up a shot and a target, runs frames and compares the
 * result with a pose worked out by hand or read earlier. Poses are brought up to date by running
 * frames, so a change to the target or to a setting is checked only after another Frames call.
 */
#include <glm/geometric.hpp>

#include "tests/engine/camera/CameraFixture.h"

namespace engine::test {
namespace {

class VirtualCameraTest : public CameraTest {
protected:
    VirtualCameraTest() : target(GameObject::Create("Target").transform()) {}

    Transform& target;
};

TEST_F(VirtualCameraTest, TheFollowOffsetIsMeasuredInTheChosenFrame) {
    // The target faces +X (90 degrees about Y) and leans its nose down 30 degrees.
    target.SetPosition({5, 0, 0});
    target.SetRotation(Math::Euler(30, 90, 0));
    VirtualCamera& shot = Shot("Follow", {0, 0, 0});
    shot.follow = &target;
    shot.followOffset = {0, 2, -4};
    struct Case {
        VirtualCamera::FollowSpace space;
        Vector3 expected;
    };
    // TargetLocal uses the full rotation, lean included, so the expected point comes from the
    // target's own transform. TargetHeading keeps only the 90 degree turn: 4 behind something
    // facing +X gives x = 5 - 4 = 1, and the height stays 2.
    const Vector3 local = target.TransformPoint({0, 2, -4});
    for (Case c : {Case{VirtualCamera::FollowSpace::World, {5, 2, -4}},
                   Case{VirtualCamera::FollowSpace::TargetHeading, {1, 2, 0}},
                   Case{VirtualCamera::FollowSpace::TargetLocal, local}}) {
        shot.followSpace = c.space;
        Frames(1);
        ExpectNear(shot.state().position, c.expected);
        ExpectNear(shot.transform().position(), c.expected);  // written back to its object
    }
}

TEST_F(VirtualCameraTest, DampingLagsBehindButAShotGoingLiveStartsInPlace) {
    target.SetPosition({0, 0, 0});
    VirtualCamera& shot = Shot("Follow", {50, 50, 50});
    shot.follow = &target;
    shot.followSpace = VirtualCamera::FollowSpace::World;
    shot.followOffset = {0, 0, -5};
    shot.positionDamping = 0.5f;
    Frames(1);
    ExpectNear(seen(), {0, 0, -5});  // no flight in from where the object stood
    target.SetPosition({10, 0, 0});
    Frames(1);
    // One frame must move the view, but by less than half of the 10 units. The 240 frames after it
    // are 4 s, eight times the damping value, enough to settle within 0.01.
    EXPECT_GT(seen().x, 0.01f);
    EXPECT_LT(seen().x, 5);
    Frames(240);
    ExpectNear(seen(), {10, 0, -5}, 0.01f);

    // Off air for a while, then live again: placed at once (the brain then blends to it
    // from the picture it held meanwhile).
    shot.gameObject().SetActive(false);
    Frames(5);
    target.SetPosition({-20, 0, 0});
    shot.gameObject().SetActive(true);
    Frames(1);
    ExpectNear(shot.state().position, {-20, 0, -5});
    ExpectNear(seen(), {10, 0, -5}, 0.01f);
}

TEST_F(VirtualCameraTest, AWarpedTargetIsFollowedWithoutDamping) {
    VirtualCamera& shot = Shot("Follow", {0, 0, 0});
    shot.follow = &target;
    shot.followSpace = VirtualCamera::FollowSpace::World;
    shot.positionDamping = 1;
    Frames(2);
    target.SetPosition({100, 0, 0});
    // Told after the move and before the next frame, so that this frame jumps the whole 100 units
    // instead of damping towards them.
    shot.OnTargetObjectWarped();
    Frames(1);
    ExpectNear(seen(), Vector3(100, 0, 0) + shot.followOffset);
}

TEST_F(VirtualCameraTest, ItLooksAtItsTargetAndElseKeepsItsOwnRotation) {
    VirtualCamera& shot = Shot("Look", {0, 0, 0});
    shot.transform().SetRotation(Math::Euler(0, 45, 0));
    Frames(1);
    EXPECT_LT(Math::Angle(camera->transform().rotation(), Math::Euler(0, 45, 0)), 0.01f);
    target.SetPosition({0, 10, 10});
    shot.lookAt = &target;
    Frames(1);
    ExpectNear(camera->transform().forward(), glm::normalize(Vector3(0, 1, 1)));
    // Lowers the aimed point from (0, 10, 10) to (0, 0, 10), straight ahead of a shot at the
    // origin.
    shot.lookAtOffset = {0, -10, 0};
    Frames(1);
    ExpectNear(camera->transform().forward(), {0, 0, 1});
}

TEST_F(VirtualCameraTest, AimDampingTurnsOntoAMovingTargetOverTime) {
    VirtualCamera& shot = Shot("Look", {0, 0, 0});
    shot.lookAt = &target;
    shot.aimDamping = 0.5f;
    target.SetPosition({0, 0, 10});
    Frames(1);
    target.SetPosition({10, 0, 0});
    Frames(1);
    float turned = Math::Angle(camera->transform().forward(), {0, 0, 1});
    EXPECT_GT(turned, 1);
    EXPECT_LT(turned, 45);
    Frames(30);  // 0.5 s: 1% of the turn left
    // 1% of the 90 degree turn is 0.9 degrees. The tolerance also covers the single frame run
    // before the 30.
    EXPECT_NEAR(Math::Angle(camera->transform().forward(), {1, 0, 0}), 0.9f, 0.2f);
}

TEST_F(VirtualCameraTest, ADestroyedTargetLeavesTheShotWhereItWas) {
    VirtualCamera& shot = Shot("Follow", {0, 0, 0});
    shot.follow = &target;
    shot.lookAt = &target;
    target.SetPosition({3, 0, 0});
    Frames(1);
    const Vector3 at = seen();
    Destroy(target.gameObject());
    // Destruction takes effect at the end of the first frame, so the second is the one that runs
    // without a target. After that the target member refers to a released object and must not be
    // used.
    Frames(2);
    ExpectNear(seen(), at);
    EXPECT_FALSE(shot.follow);
}

}  // namespace
}  // namespace engine::test
