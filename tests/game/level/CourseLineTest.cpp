#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/level/CourseLine.h"

using engine::Vector3;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(glm::distance(a, b), 0, tolerance) << a.x << " " << a.y << " " << a.z;
}

}  // namespace

TEST(CourseLine, PiecesCarryOnWhereTheLastEnded) {
    CourseLine line({0, 10, 0}, 0);
    line.Add({20, 0, 4, 0});  // 20 m on, climbing 4
    const float quarter = 30 * 3.14159265f / 2;
    line.Add({quarter, 90, 0, 0});  // a right turn of radius 30
    line.Add({10, -90, 0, 0, 3});   // left again, moving 3 m right
    EXPECT_NEAR(line.length(), 30 + quarter, 1e-3f);

    ExpectNear(line.At(10).position, {0, 12, 10});
    // Climbing: forward leans up, right stays level.
    EXPECT_GT(line.At(10).forward.y, 0.19f);
    EXPECT_NEAR(line.At(10).right.y, 0, 1e-5f);
    // The curve ends 30 to the right and 30 on, heading +X.
    const CourseLine::Pose end = line.AtPiece(1, quarter);
    ExpectNear(end.position, {30, 14, 50});
    ExpectNear(end.forward, {1, 0, 0});
    // Beyond the ends: clamped.
    ExpectNear(line.At(-5).position, {0, 10, 0});
    ExpectNear(line.At(1e6f).position, line.At(line.length()).position);
}

TEST(CourseLine, BanksEaseInAndLeanTheRightSideDown) {
    CourseLine line({0, 0, 0}, 90);  // heading +X: right is -Z
    line.Add({40, 45, 0, 20});
    EXPECT_FLOAT_EQ(line.BankAt(0, 0), 0);
    EXPECT_FLOAT_EQ(line.BankAt(0, 20), 20);
    EXPECT_FLOAT_EQ(line.BankAt(0, 40), 0);
    EXPECT_LT(line.BankAt(0, 5), 20);
    // Banked 20 degrees: the right side is lower than the road's middle.
    const CourseLine::Pose middle = line.AtPiece(0, 20);
    EXPECT_NEAR(middle.right.y, -std::sin(20 * 3.14159265f / 180), 1e-4f);
    EXPECT_NEAR(glm::dot(middle.up, middle.forward), 0, 1e-5f);
}

TEST(CourseLine, ExtentHoldsTheWholeLine) {
    CourseLine line({0, 5, 0}, 0);
    line.Add({50, 0, -8, 0});
    line.Add({31.4159f, 180, 0, 0});  // a half turn of radius 10
    Vector3 lowest, highest;
    line.Extent(lowest, highest);
    EXPECT_NEAR(lowest.y, -3, 1e-3f);
    EXPECT_NEAR(highest.y, 5, 1e-3f);
    EXPECT_NEAR(highest.x, 20, 1e-2f);
    EXPECT_NEAR(highest.z, 60, 1e-2f);
}
