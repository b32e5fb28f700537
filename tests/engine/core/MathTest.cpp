/*
 * Checks the engine's rotation and interpolation helpers against hand-worked values, which fixes
 * the conventions that other code relies on: angles in degrees, the sense of each axis and the
 * order of Euler turns.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Angles as passed to Euler and as EulerAngles returns them. They differ where the input is out of
// range: -30 reads back as 330, and a pitch of 100 as 180 - 100 = 80.
struct EulerCase {
    Vector3 written, readBack;
};

TEST(Euler, ReadsBackInTheEngineRanges) {
    const EulerCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{100, 0, 0}, {80, 180, 180}},  // pitch beyond 90 flips yaw and roll
        {{0, 370, 0}, {0, 10, 0}},
        {{45, 90, 0}, {45, 90, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.written.x << "," << c.written.y << "," << c.written.z);
        ExpectNear(Math::EulerAngles(Math::Euler(c.written)), c.readBack);
    }
}

TEST(Euler, PositiveAnglesTurnTheWayTheFrameSays) {
    ExpectNear(Math::Euler(90, 0, 0) * Vec3::forward, -Vec3::up);    // X lowers the nose
    ExpectNear(Math::Euler(0, 90, 0) * Vec3::forward, Vec3::right);  // Y turns right
    ExpectNear(Math::Euler(0, 0, 90) * Vec3::right, Vec3::up);       // Z raises the right side
    // Z first, then X, then Y, about the world axes.
    Quaternion q = Math::Euler(20, 30, 40);
    // In a quaternion product the rightmost factor acts on a vector first.
    Quaternion manual = Math::AngleAxis(30, Vec3::up) * Math::AngleAxis(20, Vec3::right) *
                        Math::AngleAxis(40, Vec3::forward);
    EXPECT_NEAR(Math::Angle(q, manual), 0, 1e-2f);
}

TEST(Rotations, LookAndFromTo) {
    Quaternion look = Math::LookRotation({1, 0, 1});
    ExpectNear(look * Vec3::forward, Math::Normalized({1, 0, 1}));
    ExpectNear(look * Vec3::up, Vec3::up);
    ExpectNear(Math::LookRotation(Vec3::up) * Vec3::forward, Vec3::up);  // degenerate up
    // Opposite directions have no unique turning axis, so only the end direction is checked.
    ExpectNear(Math::FromToRotation(Vec3::forward, -Vec3::forward) * Vec3::forward, -Vec3::forward);
}

TEST(Interpolation, SmoothDampConvergesWithoutOvershoot) {
    float v = 0, x = 0;
    for (int i = 0; i < 300; ++i) {
        // v carries the velocity from call to call and must be kept between them.
        x = Math::SmoothDamp(x, 10, v, 0.3f, 1.0f / 60);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10, 1e-3f);
    EXPECT_EQ(Math::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    // 0.9 + 0.25 would pass the target, so the step stops at 1.
    EXPECT_EQ(Math::MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
    // Takes the short way across 360: +20, not -340.
    EXPECT_FLOAT_EQ(Math::DeltaAngle(350, 10), 20);
}

}  // namespace
