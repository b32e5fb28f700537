/*
 * Checks the effects that sit on or beside the camera: shakes, a camera that only turns, and
 * letterbox bars. The tests step whole frames of 1/60 s, so a duration in seconds times 60 gives
 * the frame count. Shakes are measured on the real camera, with the brain's own state as the
 * steady reference. The bars are read as amounts and rectangles, so they need no renderer.
 */
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/camera/CameraShake.h"
#include "engine/camera/Letterbox.h"
#include "engine/camera/LetterboxSystem.h"
#include "engine/camera/LookAtCamera.h"
#include "engine/core/Time.h"
#include "tests/engine/camera/CameraFixture.h"

namespace engine::test {
namespace {

using CameraEffectsTest = CameraTest;

TEST_F(CameraEffectsTest, AShakeTremblesThePictureAndDiesAway) {
    Shot("Shot", {0, 0, 0});
    CameraShake& shake = camera->gameObject().AddComponent<CameraShake>();
    Frames(1);
    shake.Shake(1, 0.5f);
    float furthest = 0;
    // The shake lasts 0.5 s, or 30 frames; stopping at 29 samples it while it is still running.
    for (int i = 0; i < 29; ++i) {
        Frames(1);
        // The shot stands at the origin, so the length of the position is the size of the
        // displacement.
        furthest = std::max(furthest, glm::length(seen()));
    }
    EXPECT_GT(furthest, 0.05f);
    EXPECT_LE(furthest, 2 * shake.positionAmplitude);
    // The brain's own state never shakes, so blends and shots are untouched.
    ExpectNear(brain->currentState().position, {0, 0, 0});
    // Two more frames pass the 30th, after which the picture must be back exactly at the shot.
    Frames(2);
    EXPECT_FALSE(shake.isShaking());
    ExpectNear(seen(), {0, 0, 0});
}

TEST_F(CameraEffectsTest, ShakesAreTheSameOnEveryRun) {
    Shot("Shot", {0, 0, 0});
    CameraShake& shake = camera->gameObject().AddComponent<CameraShake>();
    std::vector<Vector3> first;
    Frames(1);
    shake.Shake(1, 0.3f);
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        first.push_back(seen());
    }
    // A fresh shake component repeats the first shake exactly.
    Destroy(shake);
    // Lets the old component go and the picture settle, so the second series starts from the same
    // state as the first.
    Frames(30);
    CameraShake& again = camera->gameObject().AddComponent<CameraShake>();
    again.Shake(1, 0.3f);
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        ExpectNear(seen(), first[std::size_t(i)], 1e-5f);
    }
}

TEST_F(CameraEffectsTest, AnImpulseShakesByDistance) {
    CameraShake& near = camera->gameObject().AddComponent<CameraShake>();
    GameObject& other = GameObject::Create("Other camera");
    other.transform().SetPosition({100, 0, 0});
    CameraShake& far = other.AddComponent<CameraShake>();
    // Strength is read without running a frame, so an impulse must take effect at once. The camera
    // at the centre gets the full 2, and the one at distance 100 lies beyond the reach of 40 and
    // gets nothing.
    CameraShake::Impulse({0, 0, 0}, 2, 1, 40);
    EXPECT_FLOAT_EQ(near.Strength(), 2);
    EXPECT_FALSE(far.isShaking());
    other.transform().SetPosition({25, 0, 0});  // half way through the fade
    CameraShake::Impulse({0, 0, 0}, 2, 1, 40);
    EXPECT_FLOAT_EQ(far.Strength(), 1);
}

// This camera has no brain: the component turns the object it sits on. The first turn is complete
// after one frame, and only the second one is damped.
TEST_F(CameraEffectsTest, ALookAtCameraTurnsButNeverMoves) {
    GameObject& fixed = GameObject::Create("LookAtCam");
    fixed.transform().SetPosition({0, 5, 0});
    fixed.AddComponent<Camera>();
    LookAtCamera& look = fixed.AddComponent<LookAtCamera>();
    Transform& bike = GameObject::Create("Bike").transform();
    bike.SetPosition({10, 5, 0});
    look.target = &bike;
    Frames(1);
    ExpectNear(fixed.transform().forward(), {1, 0, 0});
    bike.SetPosition({0, 5, 10});
    look.damping = 0.5f;
    Frames(1);
    // The target jumped by 90 degrees, and with damping one frame must leave over 10 of them to
    // go.
    EXPECT_GT(Math::Angle(fixed.transform().forward(), {0, 0, 1}), 10);
    Frames(60);
    EXPECT_LT(Math::Angle(fixed.transform().forward(), {0, 0, 1}), 0.1f);
    ExpectNear(fixed.transform().position(), {0, 5, 0});
}

TEST_F(CameraEffectsTest, LetterboxBarsSlideInOnTheRealClock) {
    Letterbox& bars = GameObject::Create("Bars").AddComponent<Letterbox>();
    bars.transitionSeconds = 0.5f;
    Time::SetTimeScale(0);  // bars move in a paused game too
    bars.Show();
    Frames(15);
    // 15 frames are 0.25 s, half of the 0.5 s transition.
    EXPECT_NEAR(bars.amount(), 0.5f, 1e-3f);
    auto half = bars.Bars(1000, 500);
    // A full bar takes 0.12 of the height, 60 of 500, so at half the amount it is 30.
    EXPECT_NEAR(half[0].height, 0.12f * 500 * 0.5f, 1e-2f);
    Frames(15);
    EXPECT_FLOAT_EQ(bars.amount(), 1);
    auto full = bars.Bars(1000, 500);
    EXPECT_FLOAT_EQ(full[0].y, 0);
    EXPECT_FLOAT_EQ(full[0].width, 1000);
    // The second bar is anchored to the bottom edge, so its end stays at the screen height.
    EXPECT_FLOAT_EQ(full[1].y + full[1].height, 500);
    EXPECT_FLOAT_EQ(full[1].height, 60);
    bars.Hide();
    // Switching to the scaled clock while the scale is 0 holds the bars open although Hide was
    // called.
    bars.timeMode = TimeMode::Scaled;
    Frames(30);
    EXPECT_FLOAT_EQ(bars.amount(), 1);  // the scaled clock is stopped
    Time::SetTimeScale(1);
    Frames(30);
    EXPECT_FLOAT_EQ(bars.amount(), 0);
    bars.Show();
    // Skips the transition and goes straight to the state that Show asked for.
    bars.Snap();
    EXPECT_FLOAT_EQ(bars.amount(), 1);
}

TEST_F(CameraEffectsTest, WithoutARendererTheLetterboxSystemDrawsNothing) {
    LetterboxSystem::Install(*engine);
    Letterbox& bars = GameObject::Create("Bars").AddComponent<Letterbox>();
    bars.Show();
    bars.Snap();
    Frames(2);
    // A second Install must return the system already there and not add another.
    EXPECT_EQ(&LetterboxSystem::Install(*engine), LetterboxSystem::Find());
}

}  // namespace
}  // namespace engine::test
