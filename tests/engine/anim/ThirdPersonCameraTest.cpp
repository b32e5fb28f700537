// The walker's camera: behind the figure looking at its head, pulled in front of a wall
// rather than looking through it, and back behind a figure that walks off after the player
// turned it round.
#include <glm/geometric.hpp>

#include "WalkerFixture.h"
#include "engine/anim/ThirdPersonCamera.h"

using namespace engine;
using engine::test::WalkerTest;

namespace {

struct Camera3rd : WalkerTest {
    ThirdPersonCharacter& walker = Walker({2, 0, 1});
    ThirdPersonCamera& camera = GameObject::Create("Cam").AddComponent<ThirdPersonCamera>();
    Camera3rd() {
        walker.transform().SetRotation(Math::Euler(0, 90, 0));  // facing +X
        camera.follow = walker.transform();
        camera.readDevices = false;
    }
    // A frame of the game and of the camera (a brain would update it in the render phase).
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            camera.UpdateCameraState(1.0f / 60);
        }
    }
    Vector3 Pivot() const { return walker.transform().position() + Vec3::up * camera.pivotHeight; }
};

TEST_F(Camera3rd, StandsBehindTheFigureLookingAtItsHead) {
    Step();
    const Vector3 eye = camera.state().position;
    EXPECT_NEAR(Math::Distance(eye, Pivot()), camera.distance, 0.01f);
    EXPECT_LT(eye.x, 2 - 3) << "behind a figure facing +X";
    EXPECT_GT(eye.y, Pivot().y) << "a little above it";
    EXPECT_NEAR(eye.z, 1, 0.01f);
    const Vector3 look = camera.state().rotation * Vec3::forward;
    EXPECT_GT(glm::dot(look, glm::normalize(Pivot() - eye)), 0.9999f);
}

TEST_F(Camera3rd, ComesInFrontOfAWallRatherThanLookingThroughIt) {
    Block("Wall", {0.5f, 1.5f, 1}, {0.3f, 3, 6});  // 1.5 m behind the figure
    physics->SyncTransforms();
    Step();
    const Vector3 eye = camera.state().position;
    EXPECT_GT(eye.x, 0.65f + camera.collisionRadius - 0.01f) << "on the figure's side of it";
    EXPECT_LT(camera.currentDistance(), 1.5f);
    EXPECT_GE(camera.currentDistance(), camera.minDistance);
}

TEST_F(Camera3rd, SwingsBackBehindAFigureWalkingAwayAfterThePlayerTurnedIt) {
    Step();
    camera.AddOrbitInput({60, 0});
    Step();
    EXPECT_NEAR(camera.yaw, 150, 0.5f);
    // The figure walks on along +X (steered from a fixed view, not the camera's).
    GameObject& eye = GameObject::Create("Eye");
    eye.transform().SetRotation(Math::Euler(0, 90, 0));
    walker.view = eye.transform();
    walker.SetMoveInput({0, 0.8f});
    Step(60);
    EXPECT_NEAR(camera.yaw, 150, 0.5f) << "not while the player has just turned it";
    Step(60 * 5);
    EXPECT_NEAR(camera.yaw, 90, 2);
}

}  // namespace
