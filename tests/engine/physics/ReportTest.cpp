// Trigger and collision reports: per collider pair, to both sides, after the step.
#include <functional>
#include <map>

#include "PhysicsFixture.h"
#include "engine/physics/Collision.h"

using namespace engine;

namespace {

// Counts every report its object receives, by callback and by the other side's name.
class Listener : public Component {
public:
    std::map<std::string, int> counts;  // "Enter:Other", "Exit:Other", "Stay:Other", ...
    std::vector<std::string> journal;   // "Enter:Other" in arrival order, without stays
    // Copies, so a test can read them after the callback has returned.
    std::vector<Collision> collisions;
    // Once set it stays set, so one callback during a step is enough to show.
    bool reportedInsideStep = false;
    std::function<void(Collider&)> onEnter;

    void OnTriggerEnter(Collider& other) override {
        Note("Enter", other.gameObject().name());
        // Runs after Note, so the journal holds the enter even when the hook disables the other
        // object.
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override { Note("Stay", other.gameObject().name()); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other.gameObject().name()); }
    void OnCollisionEnter(Collision& c) override {
        Note("CollisionEnter", c.gameObject().name());
        collisions.push_back(c);
    }
    void OnCollisionExit(Collision& c) override { Note("CollisionExit", c.gameObject().name()); }

    int Count(const std::string& key) const {
        // Looks the key up without adding it, so asking for a count leaves counts empty for tests
        // that check that.
        auto it = counts.find(key);
        return it == counts.end() ? 0 : it->second;
    }

private:
    void Note(const std::string& what, const std::string& other) {
        PhysicsWorld* world = PhysicsWorld::Current();
        // Without a current world nothing can be stepping, and the flag keeps its value.
        reportedInsideStep = reportedInsideStep || (world && world->isStepping());
        ++counts[what + ":" + other];
        // The number of stays depends on how many steps an overlap lasts; without them a journal
        // can be compared exactly.
        if (what != "Stay") journal.push_back(what + ":" + other);
    }
};

// One way of moving a body through the trigger; each should yield the same reports.
struct PassCase {
    const char* name;
    // Moves the mover across the trigger at x = 0, from x = -3 to x = 3, in about 60 steps.
    std::function<void(PhysicsTest&, Rigidbody&)> travel;
    bool kinematic;
};

class PassThrough : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassThrough, ReportsOneEnterAndOneExitToBothSides) {
    // The pad covers x = -0.5 to 0.5, so a ball of radius 0.25 overlaps it while its centre is
    // between -0.75 and 0.75.
    auto& pad = Box("Pad", {0, 0, 0}, {1, 1, 1}, 0, true).AddComponent<Listener>();
    Rigidbody& mover = Ball("Mover", {-3, 0, 0}, 0.25f);
    mover.SetIsKinematic(GetParam().kinematic);
    auto& seen = mover.gameObject().AddComponent<Listener>();
    // Lets the world take in pad and mover while they are still apart, so the enter comes from the
    // movement.
    Frames(1);
    GetParam().travel(*this, mover);
    EXPECT_GT(mover.position().x, 2.5f);
    EXPECT_EQ(pad.journal, (std::vector<std::string>{"Enter:Mover", "Exit:Mover"}));
    EXPECT_EQ(seen.journal, (std::vector<std::string>{"Enter:Pad", "Exit:Pad"}));
    // Inside for (1 + 0.5) m at 0.1 m a step: about 15 steps, each reporting a stay.
    EXPECT_NEAR(pad.Count("Stay:Mover"), 14, 2);
    EXPECT_EQ(pad.Count("Stay:Mover"), seen.Count("Stay:Pad"));
    EXPECT_FALSE(pad.reportedInsideStep);
    EXPECT_FALSE(seen.reportedInsideStep);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PassThrough,
    ::testing::Values(PassCase{"DynamicBody",
                               [](PhysicsTest& t, Rigidbody& b) {
                                   // 5 m/s for 0.02 s is 0.1 m a step and 6 m in 60 steps, the
                                   // same path as the two kinematic cases.
                                   b.SetVelocity({5, 0, 0});
                                   t.Frames(60);
                               },
                               false},
                      PassCase{"KinematicMovePosition",
                               [](PhysicsTest& t, Rigidbody& b) {
                                   for (int i = 1; i <= 60; ++i) {
                                       // The target is worked out from i, so rounding does not add
                                       // up, and runs from -2.9 to 3. One target per frame keeps
                                       // each move to a single step.
                                       b.MovePosition({-3 + 0.1f * i, 0, 0});
                                       t.Frames(1);
                                   }
                               },
                               true},
                      PassCase{"KinematicTransformWrites",
                               [](PhysicsTest& t, Rigidbody& b) {
                                   for (int i = 1; i <= 60; ++i) {
                                       // Writes the transform and never tells the body, so the
                                       // world has to notice the move itself and still report it.
                                       b.transform().SetPosition({-3 + 0.1f * i, 0, 0});
                                       t.Frames(1);
                                   }
                               },
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ABodyOfTwoCollidersReportsPerCollider) {
    auto& pad = Box("Pad", {0, 0, 0}, {4, 1, 1}, 0, true).AddComponent<Listener>();
    auto& cart = GameObject::Create("Cart");
    // The wheels at x = -1 and 1 are both above the pad, which spans x = -2 to 2, so both pass
    // through it.
    cart.transform().SetPosition({0, 3, 0});
    auto& body = cart.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    auto& cartSeen = cart.AddComponent<Listener>();
    Listener* wheelSeen[2];
    for (int i = 0; i < 2; ++i) {
        auto& wheel = GameObject::Create(i ? "Rear" : "Front", &cart.transform());
        wheel.transform().SetLocalPosition({i ? -1.0f : 1.0f, 0, 0});
        wheel.AddComponent<SphereCollider>().SetRadius(0.3f);
        wheelSeen[i] = &wheel.AddComponent<Listener>();
    }
    Frames(1);
    body.SetVelocity({0, -5, 0});
    // 1.2 s at 5 m/s takes the cart from y = 3 to -3. A wheel of radius 0.3 overlaps the pad while
    // its centre is within 0.8 m of y = 0, so both are out at the end.
    Frames(60);  // straight through the pad
    EXPECT_EQ(pad.Count("Enter:Front"), 1);
    EXPECT_EQ(pad.Count("Enter:Rear"), 1);
    EXPECT_EQ(pad.Count("Exit:Front"), 1);
    EXPECT_EQ(pad.Count("Exit:Rear"), 1);
    // The body's object hears about both of its colliders; each collider's object only its own.
    EXPECT_EQ(cartSeen.Count("Enter:Pad"), 2);
    EXPECT_EQ(cartSeen.Count("Exit:Pad"), 2);
    EXPECT_EQ(wheelSeen[0]->Count("Enter:Pad"), 1);
    EXPECT_EQ(wheelSeen[1]->Count("Exit:Pad"), 1);
}

TEST_F(PhysicsTest, TriggerReportsOtherColliderWithItsBody) {
    Collider* other = nullptr;
    auto& pad = Box("Pad", {0, 0, 0}, {2, 2, 2}, 0, true).AddComponent<Listener>();
    // The callback runs during Frames below. A pointer is kept so that null can mean no report
    // came.
    pad.onEnter = [&](Collider& c) { other = &c; };
    // Placed inside the pad from the start: an overlap that exists on the first step counts as an
    // enter.
    Rigidbody& ball = Ball("Ball", {0, 0, 0});
    Frames(1);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(&other->gameObject(), &ball.gameObject());
    EXPECT_EQ(other->attachedRigidbody(), &ball);
    EXPECT_FALSE(other->isTrigger());
}

TEST_F(PhysicsTest, EnablingInsideATriggerEntersAndLeavingReportsNoExit) {
    auto& pad = Box("Pad", {0, 0, 0}, {4, 4, 4}, 0, true).AddComponent<Listener>();
    // Without gravity the ball stays at the pad's centre, so each change below comes from
    // switching it on or off.
    Rigidbody& ball = Ball("Ball", {0, 0, 0});
    Collider& collider = *ball.GetComponent<Collider>();
    Frames(3);
    collider.SetEnabled(false);
    Frames(3);
    collider.SetEnabled(true);
    Frames(3);
    ball.gameObject().SetActive(false);
    Frames(3);
    ball.gameObject().SetActive(true);
    Frames(3);
    Destroy(ball.gameObject());
    Frames(3);
    // One enter at the start, one after the collider is enabled again and one after the object is
    // active again. Disabling, deactivating and destroying add no exit.
    EXPECT_EQ(pad.journal, (std::vector<std::string>{"Enter:Ball", "Enter:Ball", "Enter:Ball"}));
}

// A coin pulled in by a magnet is a static trigger moved every frame; it meets a body that
// has gone to sleep on its floor without waking anything.
TEST_F(PhysicsTest, AStaticTriggerMovedOntoASleepingBodyEntersAndLeavesItAsleep) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody& crate = *Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1).GetComponent<Rigidbody>();
    auto& coin = Box("Coin", {4, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 0, true).AddComponent<Listener>();
    // Four seconds for the crate to settle and fall asleep; the test means nothing if it is still
    // awake.
    Frames(200);
    ASSERT_TRUE(crate.IsSleeping());
    for (int i = 0; i < 8; ++i) {
        // The coin moves from x = 3.5 to 0 in steps of 0.5. With half widths of 0.25 and 0.5 the
        // two overlap below x = 0.75, so it enters at 0.5 and is still inside at 0: one enter, no
        // exit.
        coin.transform().SetPosition({4 - 0.5f * float(i + 1), 0.5f, 0});
        Frames(1);
    }
    EXPECT_EQ(coin.journal, (std::vector<std::string>{"Enter:Crate"}));
    EXPECT_TRUE(crate.IsSleeping());
}

TEST_F(PhysicsTest, ATriggerCarriedByABodyReportsAndPushesNothing) {
    auto& coin = Box("Coin", {3, 0, 0}, {0.5f, 0.5f, 0.5f}, 0, true).AddComponent<Listener>();
    Rigidbody& crate = *Box("Crate", {6, 0, 0}, {0.5f, 0.5f, 0.5f}, 1).GetComponent<Rigidbody>();
    crate.SetUseGravity(false);
    Rigidbody& bike = Ball("Bike", {0, 0, 0}, 0.25f);
    // The magnet is a child with a collider but no body of its own, so it belongs to the bike's
    // body and its reports reach the bike's listener.
    auto& magnet = GameObject::Create("Magnet", &bike.transform());
    auto& field = magnet.AddComponent<SphereCollider>();
    field.SetRadius(1);
    field.SetIsTrigger(true);
    auto& bikeSeen = bike.gameObject().AddComponent<Listener>();
    Frames(1);
    bike.SetVelocity({10, 0, 0});
    Frames(40);  // 8 m: past the coin and through the crate's place
    // Magnet and coin are both triggers and still report, because a body carries one of them; two
    // static triggers would not.
    EXPECT_EQ(coin.Count("Enter:Magnet"), 1);
    EXPECT_EQ(coin.Count("Enter:Bike"), 1);
    EXPECT_EQ(bikeSeen.Count("Enter:Coin"), 2);   // its ball and its magnet
    EXPECT_EQ(bikeSeen.Count("Enter:Crate"), 1);  // the magnet passing the crate
    // The magnet's edge reaches the crate's face at x = 5.75 when the bike is at 4.75, the ball's
    // at 5.5. The first gives a trigger enter, the second a collision.
    EXPECT_EQ(bikeSeen.Count("CollisionEnter:Crate"), 1);
    // Only the ball pushed the crate; the magnet reached it first and left it alone.
    EXPECT_GT(crate.velocity().x, 1);
}

TEST_F(PhysicsTest, TwoStaticCollidersNeverReport) {
    auto& pad = Box("Pad", {0, 0, 0}, {2, 2, 2}, 0, true).AddComponent<Listener>();
    GameObject& wall = Box("Wall", {5, 0, 0}, {1, 1, 1});
    GameObject& other = Box("OtherPad", {-5, 0, 0}, {1, 1, 1}, 0, true);
    Frames(1);
    // Both moves put a static box over the static pad, one solid and one a trigger, covering both
    // kinds of pair.
    wall.transform().SetPosition({0, 0, 0});
    other.transform().SetPosition({0.5f, 0, 0});
    Frames(3);
    // Reads counts rather than the journal, so that a stay would show up too.
    EXPECT_TRUE(pad.counts.empty());
}

TEST_F(PhysicsTest, CollisionReportsCarryContactsAndImpulseToBothSides) {
    auto& ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10}).AddComponent<Listener>();
    Rigidbody& ball = Ball("Ball", {0, 2, 0}, 0.5f, 2, true);
    auto& seen = ball.gameObject().AddComponent<Listener>();
    // The ball lands after about 0.55 s and rests for the remainder of the 1.2 s, which must not
    // add a second enter.
    Frames(60);
    ASSERT_EQ(seen.collisions.size(), 1u);
    ASSERT_EQ(ground.collisions.size(), 1u);
    // Refers into the listener's vector, which a further collision could reallocate, so it is read
    // before more frames run.
    const Collision& hit = seen.collisions.front();
    EXPECT_EQ(&hit.gameObject(), &ground.gameObject());
    // The ground has no Rigidbody, so there is none to report.
    EXPECT_EQ(hit.rigidbody(), nullptr);
    ASSERT_GE(hit.contactCount(), 1);
    EXPECT_NEAR(hit.GetContact(0).point.y, 0, 0.05f);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1, 1e-3f);  // from the ground towards the ball
    EXPECT_EQ(hit.GetContact(0).thisCollider.TryGet(), ball.GetComponent<Collider>());
    // Falling 1.5 m: about 5.4 m/s; the impulse stops a 2 kg ball.
    EXPECT_GT(hit.impulse().y, 2 * 4.0f);
    EXPECT_LT(hit.impulse().y, 2 * 7.0f);
    EXPECT_LT(hit.relativeVelocity().y, -4.0f);
    // The ground's report describes the same contact from its own side: the other object is the
    // ball, and normal and impulse change sign.
    const Collision& felt = ground.collisions.front();
    EXPECT_EQ(&felt.gameObject(), &ball.gameObject());
    EXPECT_EQ(felt.rigidbody(), &ball);
    EXPECT_NEAR(felt.GetContact(0).normal.y, -1, 1e-3f);
    EXPECT_NEAR(felt.impulse().y, -hit.impulse().y, 1e-4f);
    EXPECT_FALSE(seen.reportedInsideStep);
    // Lifted off: one exit each.
    ball.SetUseGravity(false);
    ball.SetVelocity({0, 3, 0});
    // At 3 m/s without gravity the ball rises 0.6 m in 10 frames, enough to break the contact.
    Frames(10);
    EXPECT_EQ(seen.journal,
              (std::vector<std::string>{"CollisionEnter:Ground", "CollisionExit:Ground"}));
    EXPECT_EQ(ground.journal,
              (std::vector<std::string>{"CollisionEnter:Ball", "CollisionExit:Ball"}));
}

TEST_F(PhysicsTest, ResolvingContactsDoesNotReenterWhenTheBodyChanges) {
    Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    // The centre is one radius above the ground, so the ball touches it from the start and is in
    // resting contact when the body changes.
    Rigidbody& ball = Ball("Ball", {0, 0.5f, 0}, 0.5f, 1, true);
    auto& seen = ball.gameObject().AddComponent<Listener>();
    Frames(20);
    ball.SetMass(5);
    // The radius is the same as before, so the contact's geometry is unchanged and any exit or
    // second enter would come from the rebuild itself.
    ball.GetComponent<SphereCollider>()->SetRadius(0.5f);  // rebuilds the body
    Frames(20);
    EXPECT_EQ(seen.journal, (std::vector<std::string>{"CollisionEnter:Ground"}));
}

TEST_F(PhysicsTest, LayerMatrixKeepsLayersApart) {
    GameObject& ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    ground.SetLayer(9);
    auto& pad = Box("Pad", {0, 2, 0}, {2, 1, 2}, 0, true).AddComponent<Listener>();
    pad.gameObject().SetLayer(10);
    Rigidbody& ghost = Ball("Ghost", {0, 4, 0}, 0.5f, 1, true);
    ghost.gameObject().SetLayer(8);
    // At x = 3 this ball falls beside the pad, which ends at x = 1, so any report on the pad would
    // be the ghost's.
    Rigidbody& solid = Ball("Solid", {3, 4, 0}, 0.5f, 1, true);
    world->IgnoreLayerCollision(8, 9);
    world->IgnoreLayerCollision(8, 10);
    // Set as (8, 9) and read as (9, 8): the order of the two layers does not matter.
    EXPECT_TRUE(world->GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(world->GetIgnoreLayerCollision(0, 9));
    Frames(100);
    EXPECT_LT(ghost.position().y, -2);
    EXPECT_NEAR(solid.position().y, 0.5f, 0.05f);
    EXPECT_TRUE(pad.counts.empty());
    // Changing an object's layer at run time applies from the next step.
    solid.gameObject().SetLayer(8);
    // The ball may have gone to sleep on the ground, and a sleeping body would stay there though
    // its layer no longer meets the floor's.
    solid.WakeUp();
    Frames(50);
    EXPECT_LT(solid.position().y, -1);
    // 40 is outside the range of layers, so the call is answered with one error line.
    world->IgnoreLayerCollision(40, 1);
    EXPECT_EQ(ErrorsWith("layers are 0..31"), 1);
}

TEST_F(PhysicsTest, FallingBelowTheKillHeightIsReportedOnce) {
    world->SetKillHeight(-5);
    Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.5f, 1, true);
    std::vector<Rigidbody*> fallen;
    world->onBelowKillHeight.AddListener([&](Rigidbody& b) { fallen.push_back(&b); });
    // From y = 0 the ball passes -5 after about one second and keeps falling for another, with no
    // further report while it stays below.
    Frames(100);
    EXPECT_EQ(fallen, std::vector<Rigidbody*>{&ball});
    EXPECT_EQ(LinesWith("fell below the kill height"), 1);
    // Back above and down again: a second report.
    ball.SetPosition({0, 0, 0});
    // Clears the speed of the first fall, so the second starts from rest like the first.
    ball.SetVelocity({0, 0, 0});
    Frames(100);
    EXPECT_EQ(fallen.size(), 2u);
}

TEST_F(PhysicsTest, PreStepListenersActOnceInsideTheStep) {
    Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.5f, 2);
    int calls = 0;
    bool inside = false;
    world->onPreStep.AddListener([&](float dt) {
        ++calls;
        // Unlike the trigger and collision callbacks, this one is meant to run while the world is
        // stepping.
        inside = world->isStepping();
        ball.AddForce({10, 0, 0});
        EXPECT_EQ(dt, h);
    });
    Frames(5);
    EXPECT_EQ(calls, 5);
    EXPECT_TRUE(inside);
    // Each step adds 10 N / 2 kg * 0.02 s = 0.1 m/s, so five give 0.5. A force that was lost, or
    // lasted beyond its step, would change the sum.
    EXPECT_NEAR(ball.velocity().x, 5 * 10 / 2.0f * h, 1e-4f);
}

TEST_F(PhysicsTest, ACallbackMayDisableTheOtherSide) {
    auto& pad = Box("Pad", {0, 0, 0}, {2, 2, 2}, 0, true).AddComponent<Listener>();
    Rigidbody& ball = Ball("Ball", {0, 0, 0});
    auto& seen = ball.gameObject().AddComponent<Listener>();
    // Deactivates the ball from the pad's callback, while the ball's own report of the same pair
    // is still due.
    pad.onEnter = [&](Collider& other) { other.gameObject().SetActive(false); };
    Frames(3);
    EXPECT_EQ(pad.journal, std::vector<std::string>{"Enter:Ball"});
    EXPECT_TRUE(seen.journal.empty());  // it left the world before its turn
}

}  // namespace

// A bike put on a scripted path is made kinematic and then dynamic again, far from where its
// colliders were first placed: they must still sit on it, so triggers further on see it.
TEST_F(PhysicsTest, ABodyRebuiltAfterMovingKeepsItsCollidersOnIt) {
    // The pad lies 30 m from where the ball is created, so colliders left behind at the first
    // position would not reach it.
    auto& ahead = Box("Ahead", {30, 0, 0}, {1, 2, 2}, 0, true).AddComponent<Listener>();
    Rigidbody& mover = Ball("Mover", {0, 0, 0}, 0.25f);
    Frames(1);
    mover.SetVelocity({10, 0, 0});
    Frames(50);  // 10 m on
    mover.SetIsKinematic(true);
    mover.MovePosition({20, 0, 0});
    // One step carries out the kinematic move to x = 20 before the body turns dynamic again.
    Frames(1);
    mover.SetIsKinematic(false);
    mover.SetVelocity({10, 0, 0});
    // 1.6 s at 10 m/s is 16 m, so the ball ends near x = 36, well past the pad's far face at 30.5.
    Frames(80);  // from 20 m through the pad at 30 m
    EXPECT_GT(mover.position().x, 31);
    EXPECT_EQ(ahead.journal, (std::vector<std::string>{"Enter:Mover", "Exit:Mover"}));
}
