// Ray casts, sweeps and overlaps: what they hit, what they leave out, and bad input.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

// One row of the table: the trigger setting to query with, and the object that ray, sweep and
// overlap should all name.
struct TriggerCase {
    const char* name;
    QueryTriggerInteraction triggers;
    const char* expectedHit;
};

class RaysAndTriggers : public PhysicsTest, public ::testing::WithParamInterface<TriggerCase> {};

// A trigger slab lies on the road, as a checkpoint would: a probe must see the road.
TEST_P(RaysAndTriggers, LeaveTriggersOutUnlessAsked) {
    // The road's top is at y = 0 (centre -0.5, height 1) and the checkpoint fills y = 0 to 0.5
    // above it. A ray from y = 3 meets the checkpoint after 2.5 m if triggers count, the road
    // after 3 m if not.
    Box("Road", {0, -0.5f, 0}, {10, 1, 10});
    Box("Checkpoint", {0, 0.25f, 0}, {10, 0.5f, 10}, 0, true);
    Frames(1);
    QueryFilter filter;
    filter.triggers = GetParam().triggers;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {0, -1, 0}, hit, 10, filter));
    EXPECT_EQ(hit.collider->gameObject().name(), GetParam().expectedHit);
    ASSERT_TRUE(Physics::SphereCast({0, 3, 0}, 0.25f, {0, -1, 0}, hit, 10, filter));
    EXPECT_EQ(hit.collider->gameObject().name(), GetParam().expectedHit);
    // This sphere spans y = -0.1 to 0.3 and so reaches both slabs. With Ignore the road is the
    // last entry; with Collide the checkpoint, created after it, is expected last.
    std::vector<Ref<Collider>> touching = Physics::OverlapSphere({0, 0.1f, 0}, 0.2f, filter);
    ASSERT_FALSE(touching.empty());
    EXPECT_EQ(touching.back()->gameObject().name(), GetParam().expectedHit);
}

// GoogleTest adds the name from the lambda to the test's own, so each row needs a distinct name of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, RaysAndTriggers,
    ::testing::Values(TriggerCase{"Ignore", QueryTriggerInteraction::Ignore, "Road"},
                      TriggerCase{"Collide", QueryTriggerInteraction::Collide, "Checkpoint"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RaycastGivesTheClosestHitAndRaycastAllEveryCollider) {
    // Along +z the front faces lie at 5 - 0.5 = 4.5 and 10 - 0.5 = 9.5, and the ball's surface at
    // 15 - 0.5 = 14.5.
    Box("Near", {0, 0, 5}, {2, 2, 1});
    Box("Far", {0, 0, 10}, {2, 2, 1});
    Rigidbody& ball = Ball("Ball", {0, 0, 15});
    Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));  // the direction need not be unit
    EXPECT_EQ(hit.collider->gameObject().name(), "Near");
    // Distance is in world units, not in multiples of the direction: 4.5 although the direction
    // has length 2.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    // Near was made without a mass, so there is no body to report.
    EXPECT_FALSE(hit.rigidbody);
    // The ray ends 0.1 m short of the face at 4.5.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.4f));
    std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    // One entry per collider, nearest first: Near, Far, Ball.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].collider->gameObject().name(), "Far");
    EXPECT_NEAR(all[2].distance, 14.5f, 1e-3f);
    EXPECT_EQ(all[2].rigidbody.TryGet(), &ball);
    // A hit kept past its collider's end reads as none.
    Destroy(ball.gameObject());
    Frames(1);
    EXPECT_FALSE(all[2].collider);
    EXPECT_FALSE(all[2].rigidbody);
}

TEST_F(PhysicsTest, QueriesFilterByLayerAndCanIgnoreABody) {
    GameObject& ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    ground.SetLayer(3);
    // The chassis spans y = 0.5 to 1.5 above a ground whose top is at y = 0, and without gravity
    // it stays there.
    Rigidbody& chassis = *Box("Chassis", {0, 1, 0}, {2, 1, 2}, 100).GetComponent<Rigidbody>();
    chassis.SetUseGravity(false);
    Frames(1);
    RaycastHit hit;
    // A probe from above the vehicle's own body.
    ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {0, -1, 0}, hit, 5));
    EXPECT_EQ(hit.collider->gameObject().name(), "Chassis");
    // The third field names the body whose colliders the query skips.
    QueryFilter self{AllLayers, QueryTriggerInteraction::Ignore, &chassis};
    ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {0, -1, 0}, hit, 5, self));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    // The cast starts inside the ignored chassis. The shape's lowest point is 0.3 m below its
    // centre, so from y = 1.4 it travels 1.1 m to the ground.
    ASSERT_TRUE(Physics::ShapeCast(CastShape::Cylinder(0.3f, 0.2f, 0), {0, 1.4f, 0},
                                   Math::Identity(), {0, -1, 0}, hit, 5, self));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    EXPECT_NEAR(hit.distance, 1.1f, 0.02f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    // All layer bits but bit 3, the ground's. With the chassis ignored as well, nothing is left to
    // hit.
    QueryFilter notGround{~(1u << 3), QueryTriggerInteraction::Ignore, &chassis};
    EXPECT_FALSE(Physics::Raycast({0, 1.4f, 0}, {0, -1, 0}, 5, notGround));
    // The sphere spans y = -0.2 to 0.2, below the chassis, so the ground alone can be found here;
    // the two checks differ through the filter.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.2f, notGround));
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.2f));
}

TEST_F(PhysicsTest, RaysTellApartTheCollidersOfOneBody) {
    auto& cart = GameObject::Create("Cart");
    // The body sits on the parent and the boxes on its children, so a hit has to name the child
    // for the collider and the parent for the body.
    cart.AddComponent<Rigidbody>().SetUseGravity(false);
    for (float x : {-2.0f, 2.0f}) {
        auto& part = GameObject::Create(x < 0 ? "Left" : "Right", &cart.transform());
        part.transform().SetLocalPosition({x, 0, 0});
        part.AddComponent<BoxCollider>();
    }
    Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Right");
    EXPECT_EQ(hit.rigidbody->gameObject().name(), "Cart");
    ASSERT_TRUE(Physics::Raycast({-2, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Left");
    // The radius of 2.6 reaches past both part centres at x = -2 and 2. The list holds colliders,
    // not bodies, so one cart gives two entries, Left first as it was created first.
    std::vector<Ref<Collider>> both = Physics::OverlapSphere({0, 0, 0}, 2.6f);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0]->gameObject().name(), "Left");
}

TEST_F(PhysicsTest, StaticCollidersFollowTheirTransformAndScale) {
    auto& parent = GameObject::Create("Course");
    GameObject& step = Box("Step", {0, 0, 0}, {1, 1, 1});
    step.transform().SetParent(&parent.transform());
    Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    // The parent's scale stretches the step to 4 m and its position lifts it by 1, so the top
    // moves from 0.5 to 0.5 * 4 + 1 = 3.
    parent.transform().SetLocalScale({1, 4, 1});
    parent.transform().SetPosition({0, 1, 0});
    // Carries the transform writes into the physics world without running a frame; the next move
    // is left for a frame to pick up.
    world->SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 3, 1e-3f);
    // The parent's x scale is 1, so the step now covers x = 4.5 to 5.5: the ray at x = 0 misses it
    // and the one at x = 5 hits.
    step.transform().SetLocalPosition({5, 0, 0});
    Frames(1);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20));
    EXPECT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, 20));
}

TEST_F(PhysicsTest, MeshCollidersTakeTrianglesAndRefuseBrokenOnes) {
    // A ramp: two triangles rising from z = 0 to z = 4, 2 m high.
    const std::vector<Vector3> vertices{{-2, 0, 0}, {2, 0, 0}, {2, 2, 4}, {-2, 2, 4}};
    // Both triangles are wound so that (b - a) x (c - a) = (0, 16, -8), a unit normal of about (0,
    // 0.89, -0.45). The other order would point it down and fail the normal checks below.
    const std::vector<std::uint32_t> indices{0, 2, 1, 0, 3, 2};
    auto& ramp = GameObject::Create("Ramp").AddComponent<MeshCollider>();
    EXPECT_TRUE(ramp.SetMesh(vertices, indices));
    // Three faults, one in each refused call: a count that is no multiple of three, an index
    // beyond the four vertices, and a vertex that is not a number.
    const std::vector<std::uint32_t> partial{0, 1};
    const std::vector<std::uint32_t> past{0, 1, 9};
    const std::vector<Vector3> bad{{0, std::nanf(""), 0}, {1, 0, 0}, {0, 0, 1}};
    EXPECT_FALSE(ramp.SetMesh(vertices, partial));
    EXPECT_FALSE(ramp.SetMesh(vertices, past));
    EXPECT_FALSE(ramp.SetMesh(bad, std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(ErrorsWith("MeshCollider.SetMesh"), 3);
    // A refused mesh leaves the last good one in place, with its two triangles.
    EXPECT_EQ(ramp.mesh()->indices.size(), 6u);
    Frames(1);
    RaycastHit hit;
    // z = 2 is halfway up the ramp, so the surface there is at y = 1.
    ASSERT_TRUE(Physics::Raycast({0, 10, 2}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1, 1e-3f);
    EXPECT_GT(hit.normal.y, 0.8f);
    EXPECT_LT(hit.normal.z, -0.3f);
    // A ball rolls down it; a convex copy on a dynamic body falls as its hull.
    Rigidbody& ball = Ball("Ball", {0, 2.6f, 3.5f}, 0.3f, 1, true);
    auto& crate = GameObject::Create("Crate");
    // At x = 10 the crate is well clear of the ramp, which ends at x = 2, so nothing holds it up.
    // In 60 frames, 1.2 s, it falls about 7 m from y = 5.
    crate.transform().SetPosition({10, 5, 0});
    crate.AddComponent<MeshCollider>().SetMesh(vertices, indices);
    crate.AddComponent<Rigidbody>();
    Frames(60);
    EXPECT_LT(ball.position().z, 2.5f);
    EXPECT_EQ(LinesWith("acts as its convex hull"), 1);
    EXPECT_LT(crate.transform().position().y, 0);
}

TEST_F(PhysicsTest, UnusableQueriesFindNothingAndSaySo) {
    Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    Frames(1);
    RaycastHit hit;
    // Four kinds of bad input, one error each: a zero direction, an origin that is not a number, a
    // negative radius and an infinite one.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({std::nanf(""), 1, 0}, {0, -1, 0}, hit));
    EXPECT_FALSE(Physics::SphereCast({0, 1, 0}, -1, {0, -1, 0}, hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, INFINITY).empty());
    EXPECT_EQ(errors.size(), 4u);
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, -1, 0}, hit, -1));  // nothing to cast, no fault
    EXPECT_EQ(errors.size(), 4u);
}

TEST_F(PhysicsTest, WithoutAPhysicsWorldCollidersSayTheyDoNothing) {
    // The old engine must be gone before the new one is built; a plain assignment would construct
    // the second while the first still lived. The new one gets no PhysicsSystem, and world is
    // stale from here on.
    engine.reset();
    engine = std::make_unique<Engine>(EngineOptions{.headless = true, .fixedFrameTime = h});
    Box("Lonely", {0, 0, 0}, {1, 1, 1}, 1);
    Frames(2);
    EXPECT_EQ(LinesWith("there is no physics world"), 2);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
}

}  // namespace
