// Rigid bodies: force modes, drag, flags, frozen axes, explosions, continuous collision,
// teleports, refused input, centre of mass, interpolation.
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

// Absolute slack for results that are exact but for float rounding. Checks that add up error over
// many steps use a wider one, such as 1e-3.
constexpr float kTolerance = 1e-4f;

struct ForceCase {
    const char* name;
    ForceMode mode;
    bool torque;
    // Must be above zero, as the test also scales its tolerance by it.
    float expected;  // change of velocity (m/s) or angular velocity (rad/s) along X
};

// Joining the physics fixture with a parameter gives each table row a fresh fixture object, so no
// push carries over into the next row.
class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

// A ball of mass 2 and radius 0.5 (inertia 0.4·m·r² = 0.2) pushed with 10 along X for
// one step of 0.02 s.
TEST_P(ForceModes, ChangeVelocityByTheRuleOfTheirMode) {
    Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.5f, 2);
    // Angular drag divides the spin at each step, so the torque rows would read low, and lower
    // still at the second check.
    ball.SetAngularDrag(0);
    Frames(1);
    const ForceCase& c = GetParam();
    if (c.torque)
        ball.AddTorque({10, 0, 0}, c.mode);
    else
        ball.AddForce({10, 0, 0}, c.mode);
    // Force and Acceleration need this step to act: their change of velocity is the push times the
    // step's length.
    Frames(1);
    Vector3 v = c.torque ? ball.angularVelocity() : ball.velocity();
    // The tolerance is a thousandth of the expected value: 1e-4 for Force (0.1 m/s) but 0.05 for
    // TorqueImpulse (50 rad/s).
    EXPECT_NEAR(v.x, c.expected, c.expected * 1e-3f);
    // Also shows that gravity is off for this ball: one step of it would give about -0.2 m/s here.
    EXPECT_NEAR(v.y, 0, kTolerance);
    EXPECT_NEAR(v.z, 0, kTolerance);
    // Forces last one step only; impulses were applied once.
    Frames(1);
    // A force kept for a second step would double the result, 0.2 instead of 0.1 m/s in the Force
    // row.
    Vector3 after = c.torque ? ball.angularVelocity() : ball.velocity();
    EXPECT_NEAR(after.x, c.expected, c.expected * 1e-3f);
}

// Force and Impulse divide by the mass 2, or by the inertia 0.2 for torque; Acceleration and
// VelocityChange ignore both. Force and Acceleration are also multiplied by the step. The linear
// rows so give 0.1, 0.2, 5 and 10, the torque rows 1, 0.2, 50 and 10.
INSTANTIATE_TEST_SUITE_P(
    Table, ForceModes,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, false, 10.0f / 2 * 0.02f},
                      ForceCase{"Acceleration", ForceMode::Acceleration, false, 10.0f * 0.02f},
                      ForceCase{"Impulse", ForceMode::Impulse, false, 10.0f / 2},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, false, 10.0f},
                      ForceCase{"TorqueForce", ForceMode::Force, true, 10.0f / 0.2f * 0.02f},
                      ForceCase{"TorqueAcceleration", ForceMode::Acceleration, true, 10.0f * 0.02f},
                      ForceCase{"TorqueImpulse", ForceMode::Impulse, true, 10.0f / 0.2f},
                      ForceCase{"TorqueVelocityChange", ForceMode::VelocityChange, true, 10.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ForceAtAPointOffTheCentreAlsoTurns) {
    Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.5f, 2);
    Frames(1);
    ball.AddForceAtPosition({0, 0, 1}, {0, 0.5f, 0}, ForceMode::Impulse);
    // Read with no step in between, as an impulse changes the velocity within the call. The offset
    // takes nothing from the linear part: 1 / 2 kg = 0.5 m/s.
    EXPECT_NEAR(ball.velocity().z, 0.5f, kTolerance);
    // Torque r × J = (0, 0.5, 0) × (0, 0, 1) = (0.5, 0, 0); Δω = 0.5 / 0.2.
    EXPECT_NEAR(ball.angularVelocity().x, 2.5f, 1e-3f);
}

TEST_F(PhysicsTest, DragIsReadBackExactlyAndDividesVelocityEachStep) {
    Rigidbody& ball = Ball("Ball", {0, 0, 0});
    // These decimals have no exact binary form, so a getter that worked the value back from a
    // derived one, such as an inverse mass, could miss it by a rounding error. The checks below
    // use exact equality for that reason.
    ball.SetDrag(0.37f);
    ball.SetAngularDrag(1.3f);
    ball.SetMass(3.3f);
    EXPECT_EQ(ball.drag(), 0.37f);
    EXPECT_EQ(ball.angularDrag(), 1.3f);
    EXPECT_EQ(ball.mass(), 3.3f);
    Frames(1);
    // Set after the first frame, so that exactly one step of drag lies between here and the next
    // check.
    ball.SetVelocity({10, 0, 0});
    ball.SetAngularVelocity({0, 4, 0});
    Frames(1);
    // 10 / 1.0074 = 9.92654. The tolerance is tight enough to tell this from multiplying by (1 -
    // drag·h), which gives 9.926.
    EXPECT_NEAR(ball.velocity().x, 10 / (1 + 0.37f * h), kTolerance);
    EXPECT_NEAR(ball.angularVelocity().y, 4 / (1 + 1.3f * h), kTolerance);
    // With the step above this makes ten, hence the power of 10 below: about 9.29 m/s.
    Frames(9);
    EXPECT_NEAR(ball.velocity().x, 10 / std::pow(1 + 0.37f * h, 10.0f), 1e-3f);
}

TEST_F(PhysicsTest, GravityAndKinematicFlags) {
    // The last argument turns gravity on. The balls stand 3 m apart with a radius of 0.5, so they
    // cannot touch and disturb each other.
    Rigidbody& falling = Ball("Falling", {0, 10, 0}, 0.5f, 1, true);
    Rigidbody& floating = Ball("Floating", {3, 10, 0}, 0.5f, 1, false);
    Rigidbody& kinematic = Ball("Kinematic", {6, 10, 0}, 0.5f, 1, true);
    kinematic.SetIsKinematic(true);
    Frames(1);
    // On a dynamic body of 1 kg this would give 100 m/s; a kinematic one must ignore it, and its
    // gravity flag too.
    kinematic.AddForce({100, 0, 0}, ForceMode::Impulse);
    // One frame has already run, which makes 51 steps. The sum 1 + ... + 51 is 1326, so the fall
    // is about 5.2 m.
    Frames(50);
    // 51 steps of symplectic Euler: y = y0 - g·h²·(1 + 2 + ... + 51).
    EXPECT_NEAR(falling.position().y, 10 - 9.81f * h * h * 51 * 52 / 2, 1e-3f);
    EXPECT_NEAR(floating.position().y, 10, kTolerance);
    EXPECT_NEAR(kinematic.position().y, 10, kTolerance);
    EXPECT_NEAR(kinematic.position().x, 6, kTolerance);
    // Made dynamic again, the body falls from where it is with the velocity it is given.
    kinematic.SetIsKinematic(false);
    kinematic.SetVelocity({1, 0, 0});
    Frames(10);
    EXPECT_LT(kinematic.position().y, 10);
    // Ten steps at 1 m/s cover 0.2 m, so x should be near 6.2; the bound asks for half of that.
    EXPECT_GT(kinematic.position().x, 6.1f);
}

TEST_F(PhysicsTest, FrozenAxesDoNotMove) {
    // Gravity is on, so the frozen Y axis has to hold against it as well as against the velocity
    // and the impulse.
    Rigidbody& ball = Ball("Ball", {0, 5, 0}, 0.5f, 1, true);
    ball.SetConstraints(RigidbodyConstraints::FreezePositionY |
                        RigidbodyConstraints::FreezeRotation);
    Frames(1);
    ball.SetVelocity({1, 7, 0});
    // The impulse adds 3 m/s along X and Z to this 1 kg ball. Its point lies (0, 0.4, 0.2) off the
    // centre, so it would also spin a ball that was free to turn.
    ball.AddForceAtPosition({3, 0, 3}, {0, 5.4f, 0.2f}, ForceMode::Impulse);
    Frames(20);
    // Nearly exact on purpose: even a single step of gravity would lower the ball by 0.004 m.
    EXPECT_FLOAT_EQ(ball.position().y, 5);
    // 1 m/s set plus 3 m/s from the impulse, over 20 steps of 0.02 s: 1.6 m.
    EXPECT_NEAR(ball.position().x, 4 * 20 * h, 1e-3f);
    EXPECT_NEAR(ball.position().z, 3 * 20 * h, 1e-3f);
    EXPECT_NEAR(Math::Angle(ball.rotation(), Math::Identity()), 0, 1e-3f);
    EXPECT_EQ(ball.angularVelocity(), Vector3(0));
}

TEST_F(PhysicsTest, ExplosionFallsOffWithDistanceAndLifts) {
    Rigidbody& near = Ball("Near", {1, 0, 0});
    Rigidbody& middle = Ball("Middle", {3, 0, 0});
    Rigidbody& far = Ball("Far", {6, 0, 0});
    Frames(1);
    // The radius is 5 and the balls are 1, 3 and 6 m away. The strength falls linearly to nothing
    // at the radius, so the first two get 8 and 4 and the last lies outside.
    for (Rigidbody* b : {&near, &middle, &far})
        b->AddExplosionForce(10, {0, 0, 0}, 5, 0, ForceMode::Impulse);
    EXPECT_NEAR(glm::length(near.velocity()), 10 * (1 - 1 / 5.0f), kTolerance);
    EXPECT_NEAR(glm::length(middle.velocity()), 10 * (1 - 3 / 5.0f), kTolerance);
    // Exactly zero, as a body beyond the radius must not get even a tiny or negative push.
    EXPECT_EQ(far.velocity(), Vector3(0));
    EXPECT_GT(near.velocity().x, 0);
    EXPECT_NEAR(near.velocity().y, 0, kTolerance);
    // The upwards modifier takes the centre lower for the direction only.
    Rigidbody& lifted = Ball("Lifted", {0, 0, 2});
    Frames(1);
    // The modifier 2 moves the centre to (0, -2, 0) for the direction, which becomes (0, 2, 2):
    // equal parts up and along Z. The strength still uses the real distance of 2 m, so the speed
    // is 6 m/s.
    lifted.AddExplosionForce(10, {0, 0, 0}, 5, 2, ForceMode::VelocityChange);
    EXPECT_NEAR(glm::length(lifted.velocity()), 10 * (1 - 2 / 5.0f), kTolerance);
    EXPECT_NEAR(lifted.velocity().y, lifted.velocity().z, kTolerance);
}

// True gives the ball a centre of mass of its own, which sends it down the compound path.
class ContinuousCollision : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

// 200 m/s is 4 m a step, 80 times the wall's thickness. Bullet sweeps a convex body itself;
// a compound one (here a ball with its centre of mass set) is swept by the world.
TEST_P(ContinuousCollision, StopsAFastBodyAtAThinWall) {
    Box("Wall", {5, 0, 0}, {0.05f, 4, 4});
    Rigidbody& bullet = Ball("Bullet", {0, 0, 0}, 0.1f);
    if (GetParam()) bullet.SetCenterOfMass({0, -0.02f, 0});
    Frames(1);
    // From x = 0 the ball would be at 4 after one step and at 8 after two, so it never overlaps
    // the wall at the end of a step. Only a sweep can find the hit.
    bullet.SetVelocity({200, 0, 0});
    Frames(10);
    EXPECT_LT(bullet.position().x, 5);
    // The wall's near face is at 4.975 and the radius is 0.1, so contact comes with the centre
    // near 4.875. The lower bound rules out a ball thrown far back or never moved.
    EXPECT_GT(bullet.position().x, 4);
}

INSTANTIATE_TEST_SUITE_P(Table, ContinuousCollision, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Compound" : "Convex"; });

TEST_F(PhysicsTest, MovingTheObjectTeleportsItsBodyAndKeepsItsVelocity) {
    Rigidbody& ball = Ball("Ball", {0, 0, 0});
    Frames(1);
    ball.SetVelocity({1, 0, 0});
    Frames(5);
    // The ball is at about x = 0.1 by now, so the jump is some 50 m in one go.
    ball.transform().SetPosition({50, 20, 0});
    EXPECT_EQ(ball.position(), Vector3(50, 20, 0));  // at once, before any step
    Frames(1);
    EXPECT_NEAR(ball.position().x, 50 + h, kTolerance);
    // A move treated as motion instead of a teleport would show up here as a huge velocity.
    EXPECT_NEAR(ball.velocity().x, 1, kTolerance);
    // Rotation too, and a body under a parent follows the parent's move.
    ball.transform().SetRotation(Math::Euler(0, 90, 0));
    EXPECT_NEAR(Math::Angle(ball.rotation(), Math::Euler(0, 90, 0)), 0, 0.1f);
    auto& parent = GameObject::Create("Parent");
    auto& child = Ball("Child", {0, 0, 0});
    child.transform().SetParent(&parent.transform());
    Frames(1);
    parent.transform().SetPosition({0, -30, 0});
    // The parent has no body of its own; this check reads the child's position after a frame,
    // unlike the direct move above, which is read at once.
    Frames(1);
    EXPECT_NEAR(child.position().y, -30, kTolerance);
}

TEST_F(PhysicsTest, ABodyAtRestSleepsAndWakesWhenItsFloorGoes) {
    // The floor's top is at y = 0, so the crate of side 1 with its centre at 0.5 starts just
    // resting on it.
    GameObject& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody& box = *Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1).GetComponent<Rigidbody>();
    // 200 steps are 4 s, time enough for the resting crate to fall asleep.
    Frames(200);
    EXPECT_TRUE(box.IsSleeping());
    EXPECT_NEAR(box.position().y, 0.5f, 0.02f);
    Destroy(floor);
    // A sleeping body is not moved by gravity, so without a wake-up the crate would hang at 0.5.
    // Thirty steps of free fall are about 1.8 m, well past y = 0.
    Frames(30);
    EXPECT_FALSE(box.IsSleeping());
    EXPECT_LT(box.position().y, 0);
}

TEST_F(PhysicsTest, DeactivatedBodyComesBackMovingAsItLeft) {
    Rigidbody& ball = Ball("Ball", {0, 0, 0});
    Frames(1);
    ball.SetVelocity({2, 0, 0});
    // Deactivated straight after the velocity is set, with no step between, so the value must
    // outlast the time away.
    ball.gameObject().SetActive(false);
    Frames(5);
    EXPECT_EQ(ball.position(), Vector3(0));
    ball.gameObject().SetActive(true);
    // Five frames were spent inactive, but only this one may count: 2 m/s for one step is 0.04 m.
    Frames(1);
    EXPECT_NEAR(ball.velocity().x, 2, kTolerance);
    EXPECT_NEAR(ball.position().x, 2 * h, kTolerance);
}

TEST_F(PhysicsTest, CompoundBodyTakesItsCentreOfMassFromItsColliders) {
    auto& root = GameObject::Create("Cart");
    auto& rb = root.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    // The body exists before its colliders and must gather them from the children. Two equal boxes
    // at -1 and 3 balance at x = 1, away from the object's origin.
    for (float x : {-1.0f, 3.0f}) {
        auto& part = GameObject::Create("Part", &root.transform());
        part.transform().SetLocalPosition({x, 0, 0});
        part.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    }
    Frames(1);
    EXPECT_NEAR(rb.centerOfMass().x, 1, kTolerance);
    EXPECT_NEAR(rb.worldCenterOfMass().x, 1, kTolerance);
    // The object, not the centre of mass, is what moves with the body's position.
    rb.SetAngularVelocity({0, 1, 0});
    // At 1 rad/s for 0.2 s the object, 1 m from the centre of mass, swings by about sin(0.2) = 0.2
    // m along Z, while the centre stays put.
    Frames(10);
    EXPECT_NEAR(rb.worldCenterOfMass().x, 1, 1e-3f);
    EXPECT_GT(std::abs(rb.position().z), 0.1f);
    rb.SetCenterOfMass({0, -0.5f, 0});
    Frames(1);
    // A centre set by hand takes the place of the computed one, and the step after it must not
    // bring the old one back.
    EXPECT_NEAR(rb.centerOfMass().y, -0.5f, kTolerance);
    EXPECT_EQ(rb.GetComponent<Rigidbody>(), &rb);
}

TEST_F(PhysicsTest, CollidersOfADisabledBodyLeaveAndThoseOfADestroyedOneStayStatic) {
    Rigidbody& crate = *Box("Crate", {0, 0, 0}, {1, 1, 1}, 1).GetComponent<Rigidbody>();
    // Keeps the crate at the origin, where each of the rays below looks for it, while frames pass.
    crate.SetUseGravity(false);
    Frames(1);
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    crate.SetEnabled(false);
    // Asked with no frame in between: disabling takes the collider out of queries at once, and
    // enabling puts it back just as promptly.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    crate.SetEnabled(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody.TryGet(), &crate);
    // Destroys the body component, not its object, so the collider stays behind and is still hit,
    // now with no body attached.
    Destroy(crate);
    Frames(1);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_FALSE(hit.rigidbody);
    EXPECT_EQ(hit.collider->attachedRigidbody(), nullptr);
    // Adding a body later takes the collider in again.
    Rigidbody& again = hit.collider->gameObject().AddComponent<Rigidbody>();
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody.TryGet(), &again);
}

TEST_F(PhysicsTest, InterpolationShowsPosesBetweenSteps) {
    // Assigning alone would build the new engine while the old one still stood; the reset ends the
    // old one first.
    engine.reset();
    // Four frames make one physics step, which leaves three frames in four with nothing new from
    // the simulation.
    engine = std::make_unique<Engine>(EngineOptions{.headless = true, .fixedFrameTime = h / 4});
    Time::SetFixedDeltaTime(h);
    // The fixture's pointer led into the engine just destroyed, so it must be set again before
    // anything uses it.
    world = &engine->AddSystem<PhysicsSystem>().world();
    Rigidbody& smooth = Ball("Smooth", {0, 0, 0});
    Rigidbody& plain = Ball("Plain", {0, 5, 0});
    smooth.SetInterpolation(RigidbodyInterpolation::Interpolate);
    smooth.SetVelocity({1, 0, 0});
    plain.SetVelocity({1, 0, 0});
    Frames(4);
    std::vector<float> shown, shownPlain;
    // Twelve frames hold three steps.
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        shown.push_back(smooth.transform().position().x);
        shownPlain.push_back(plain.transform().position().x);
        // The simulation's own pose stays on the steps.
        float steps = std::round(smooth.position().x / h);
        EXPECT_NEAR(smooth.position().x, steps * h, 1e-4f);
    }
    int distinctSmooth = 0, distinctPlain = 0;
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(shown[i], shown[i - 1]);
        // The comparison adds 0 or 1. A quarter step at 1 m/s is 0.005 m, so the 1e-6 margin drops
        // rounding noise without hiding a real move.
        distinctSmooth += shown[i] > shown[i - 1] + 1e-6f;
        distinctPlain += shownPlain[i] > shownPlain[i - 1] + 1e-6f;
    }
    // Twelve samples give eleven pairs, so at least nine of them must show movement.
    EXPECT_GT(distinctSmooth, 8);  // moves every frame
    EXPECT_LE(distinctPlain, 3);   // moves once a step
}

struct RefusalCase {
    const char* name;
    std::function<void(Rigidbody&)> act;
    // Text to look for in the error log; exactly one logged error must match it.
    const char* logged;
};

class Refusals : public PhysicsTest, public ::testing::WithParamInterface<RefusalCase> {};

// Bad numbers are refused with a line naming the call; the body goes on as before.
TEST_P(Refusals, LeaveTheBodyAsItWas) {
    Rigidbody& ball = Ball("Ball", {1, 2, 3}, 0.5f, 2);
    // Drag other than zero lets the test see both that a refused SetDrag kept the old value and
    // that the body goes on slowing down.
    ball.SetDrag(0.5f);
    Frames(1);
    ball.SetVelocity({1, 0, 0});
    GetParam().act(ball);
    Frames(2);
    // Exactly one, though two frames run: the refusal must not be logged again at each step. A
    // mismatch prints the first error to help.
    EXPECT_EQ(ErrorsWith(GetParam().logged), 1) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(ball.mass(), 2);
    EXPECT_EQ(ball.drag(), 0.5f);
    // Two steps of drag on 1 m/s: 1 / 1.01² = about 0.980.
    EXPECT_NEAR(ball.velocity().x, 1 / std::pow(1 + 0.5f * h, 2.0f), kTolerance);
    EXPECT_NEAR(ball.position().y, 2, kTolerance);
    // The drifting x is compared with no number above, so a NaN there needs a check of its own.
    EXPECT_TRUE(std::isfinite(ball.transform().position().x));
    EXPECT_TRUE(std::isfinite(ball.angularVelocity().x));
}

// At namespace scope, so the lambdas in the table can use it without a capture.
const float kNaN = std::nanf("");
const float kInf = INFINITY;

INSTANTIATE_TEST_SUITE_P(
    Table, Refusals,
    ::testing::Values(RefusalCase{"NaNForce",
                                  [](Rigidbody& b) {
                                      b.AddForce({kNaN, 0, 0});
                                  },
                                  "AddForce"},
                      RefusalCase{
                          "InfiniteImpulse",
                          [](Rigidbody& b) {
                              // One bad component among good ones is enough for a refusal.
                              b.AddForceAtPosition({0, kInf, 0}, {0, 0, 0}, ForceMode::Impulse);
                          },
                          "AddForceAtPosition"},
                      RefusalCase{"NaNTorque",
                                  [](Rigidbody& b) {
                                      b.AddTorque({0, 0, kNaN});
                                  },
                                  "AddTorque"},
                      RefusalCase{"InfiniteVelocity",
                                  [](Rigidbody& b) {
                                      b.SetVelocity({kInf, 0, 0});
                                  },
                                  "SetVelocity"},
                      RefusalCase{"NaNAngularVelocity",
                                  [](Rigidbody& b) {
                                      b.SetAngularVelocity({kNaN, 0, 0});
                                  },
                                  "SetAngularVelocity"},
                      RefusalCase{"NaNPosition",
                                  [](Rigidbody& b) {
                                      b.SetPosition({kNaN, 0, 0});
                                  },
                                  "SetPosition"},
                      RefusalCase{"InfiniteMove",
                                  [](Rigidbody& b) {
                                      b.MovePosition({0, kInf, 0});
                                  },
                                  "MovePosition"},
                      RefusalCase{"ZeroMass", [](Rigidbody& b) { b.SetMass(0); }, "SetMass"},
                      RefusalCase{"NegativeDrag", [](Rigidbody& b) { b.SetDrag(-1); }, "SetDrag"},
                      RefusalCase{"NaNExplosion",
                                  [](Rigidbody& b) {
                                      // The ball at (1, 2, 3) is about 3.7 m from the centre,
                                      // inside the radius of 5, so the call cannot pass merely
                                      // because the ball is out of reach.
                                      b.AddExplosionForce(kNaN, {0, 0, 0}, 5);
                                  },
                                  "AddExplosionForce"},
                      // Written straight into the transform: the world puts the object back.
                      RefusalCase{"NaNTransform",
                                  [](Rigidbody& b) {
                                      // Y and Z are the ball's own values, so X alone is bad. No
                                      // body method is called here, so the log is searched for the
                                      // world's message instead of a method name.
                                      b.transform().SetPosition({kNaN, 2, 3});
                                  },
                                  "not finite"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BadColliderSizesAreRefused) {
    auto& o = GameObject::Create("Pill");
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.SetRadius(-1);
    capsule.SetHeight(kNaN);
    capsule.SetDirection(3);
    // The values from before the refused calls must still stand: radius 0.5, height 2, direction
    // 1.
    EXPECT_EQ(capsule.radius(), 0.5f);
    EXPECT_EQ(capsule.height(), 2);
    EXPECT_EQ(capsule.direction(), 1);
    EXPECT_EQ(errors.size(), 3u);
    // Steps the world directly, as a bad duration has to be passed by hand. NaN and a negative
    // step are each refused with a line of their own.
    world->Step(kNaN);
    world->Step(-h);
    EXPECT_EQ(ErrorsWith("PhysicsWorld.Step"), 2);
}

}  // namespace
