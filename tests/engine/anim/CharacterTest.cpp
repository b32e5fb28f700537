// The walking figure: it climbs what a person climbs (slopes to 45 degrees, steps to 0.3 m)
// and nothing steeper or taller, slides along walls, keeps to the ground going down, falls
// off ledges, goes where the view points it, walks to a point on its own and says when it
// got there or got stuck, and tells its animator how fast it goes.
#include <algorithm>
#include <cmath>
#include <functional>

#include "WalkerFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

using namespace engine;
using engine::test::WalkerTest;

namespace {

struct TerrainCase {
    const char* name;
    std::function<void(WalkerTest&)> build;
    bool gotPast;      // whether three seconds of running at +Z took it beyond z = 4
    float height = 0;  // where it ended up
    float slope = 0;   // or: on a slope of this many degrees rising from z = 2
};
void PrintTo(const TerrainCase& c, std::ostream* out) {
    *out << c.name;
}

class Terrain : public WalkerTest, public ::testing::WithParamInterface<TerrainCase> {};

TEST_P(Terrain, WalksUpWhatAPersonWouldAndStopsAtTheRest) {
    const TerrainCase& c = GetParam();
    c.build(*this);
    ThirdPersonCharacter& walker = Walker();
    walker.SetMoveInput({0, 1});  // all the way: running, 4 m/s
    float lowest = 0;
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        lowest = std::min(lowest, walker.transform().position().y);
    }
    const Vector3 foot = walker.transform().position();
    EXPECT_GT(lowest, -0.01f) << "it never sank into the ground";
    EXPECT_NEAR(std::abs(foot.x), 0, 0.01f) << "it kept its line";
    EXPECT_EQ(foot.z > 4, c.gotPast) << "z " << foot.z;
    EXPECT_TRUE(walker.isGrounded());
    if (c.slope > 0) {
        // It stands on the surface wherever it got to (a capsule's round bottom touches a
        // slope off its axis, so its foot point floats a little above it).
        const float a = c.slope * Math::Deg2Rad;
        const CapsuleSettings& s = walker.capsule;
        const float lift = (s.radius + s.skinWidth) * (1 / std::cos(a) - 1);
        EXPECT_NEAR(foot.y, (foot.z - 2) * std::tan(a) + lift, 0.02f);
        EXPECT_GT(foot.y, 2) << "well up the slope";
    } else {
        EXPECT_NEAR(foot.y, c.height, 0.03f);
    }
}

const TerrainCase kTerrain[] = {
    {"Slope30Climbs", [](WalkerTest& t) { t.Ramp(30, 2); }, true, 0, 30},
    {"Slope40Climbs", [](WalkerTest& t) { t.Ramp(40, 2); }, true, 0, 40},
    {"Slope50Stops", [](WalkerTest& t) { t.Ramp(50, 2); }, false},
    {"Step25cmClimbs",
     [](WalkerTest& t) {
         t.Block("Step", {0, 0.125f, 12}, {6, 0.25f, 20});
     },
     true, 0.25f},
    {"Step30cmClimbs",
     [](WalkerTest& t) {
         t.Block("Step", {0, 0.15f, 12}, {6, 0.3f, 20});
     },
     true, 0.3f},
    // Within reach of the capsule's round bottom once lifted by a step, but not a step.
    {"Step40cmStops",
     [](WalkerTest& t) {
         t.Block("Step", {0, 0.2f, 12}, {6, 0.4f, 20});
     },
     false},
    {"WallStops",
     [](WalkerTest& t) {
         t.Block("Wall", {0, 1, 3}, {6, 2, 0.4f});
     },
     false},
    {"LowBeamStops",
     [](WalkerTest& t) {
         t.Block("Beam", {0, 1.4f, 3}, {6, 0.4f, 0.4f});
     },
     false},
};
INSTANTIATE_TEST_SUITE_P(Walker, Terrain, ::testing::ValuesIn(kTerrain),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalkerTest, StopsAtAWallItRunsInto) {
    Block("Wall", {0, 1, 3}, {6, 2, 0.4f});
    ThirdPersonCharacter& walker = Walker();
    walker.SetMoveInput({0, 1});
    RunFor(3);
    const float radius = walker.capsule.radius;
    EXPECT_NEAR(walker.transform().position().z, 3 - 0.2f - radius, 0.04f)
        << "up against the wall, not in it";
    EXPECT_NEAR(walker.speed(), 0, 0.05f);
    EXPECT_NEAR(walker.velocity().z, 0, 0.05f) << "the wall took its speed";
}

TEST_F(WalkerTest, SlidesAlongAWallItMeetsAtAnAngle) {
    Block("Wall", {0, 1, 3}, {20, 2, 0.4f});
    ThirdPersonCharacter& walker = Walker();
    walker.SetMoveInput({0.6f, 0.8f});
    RunFor(3);
    const Vector3 foot = walker.transform().position();
    EXPECT_LT(foot.z, 3 - 0.2f - walker.capsule.radius + 0.01f);
    EXPECT_GT(foot.x, 3) << "it went on along the wall";
    EXPECT_NEAR(foot.y, 0, 0.01f);
}

TEST_F(WalkerTest, KeepsToTheGroundWalkingDownASlope) {
    // Up the ramp's far end and walking back down it: every frame on the ground, no hops.
    Ramp(30, -20);
    const float startZ = -4, surface = (startZ + 20) * std::tan(30 * Math::Deg2Rad);
    ThirdPersonCharacter& walker = Walker({0, surface + 0.2f, startZ});
    Frames(10);
    ASSERT_TRUE(walker.isGrounded());
    walker.SetMoveInput({0, -1});
    int airborne = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        airborne += !walker.isGrounded();
    }
    EXPECT_EQ(airborne, 0);
    EXPECT_LT(walker.transform().position().y, surface - 3) << "it got well down";
}

TEST_F(WalkerTest, FallsOffALedgeAndLandsOnTheGroundBelow) {
    Block("Platform", {0, 2.5f, 0}, {4, 5, 4});
    ThirdPersonCharacter& walker = Walker({0, 5, 0});
    Frames(5);
    ASSERT_TRUE(walker.isGrounded());
    ASSERT_NEAR(walker.transform().position().y, 5, 0.01f);
    walker.SetMoveInput({0, 1});
    bool fell = false;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        fell = fell || (!walker.isGrounded() && walker.velocity().y < -3);
    }
    EXPECT_TRUE(fell) << "it fell under gravity";
    EXPECT_TRUE(walker.isGrounded());
    EXPECT_NEAR(walker.transform().position().y, 0, 0.01f);
    EXPECT_GT(walker.transform().position().z, 2);
}

TEST_F(WalkerTest, GoesWhereTheViewPointsIt) {
    // The view turned to look along +X: pushing forward walks along +X, right along -Z.
    GameObject& eye = GameObject::Create("Eye");
    eye.transform().SetRotation(Math::Euler(20, 90, 0));
    ThirdPersonCharacter& walker = Walker();
    walker.view = eye.transform();
    walker.SetMoveInput({0, 1});
    RunFor(1);
    Vector3 foot = walker.transform().position();
    EXPECT_GT(foot.x, 2);
    EXPECT_NEAR(foot.z, 0, 0.01f);
    EXPECT_GT(walker.transform().forward().x, 0.99f) << "it faces where it goes";
    walker.SetMoveInput({1, 0});
    RunFor(1);
    EXPECT_LT(walker.transform().position().z, foot.z - 2);
}

TEST_F(WalkerTest, WalksOnKeysRunsWithShiftAndTellsTheAnimator) {
    ThirdPersonCharacter& walker = Walker();
    Animator& animator = *walker.GetComponentInChildren<Animator>();
    Frames(1);
    EXPECT_EQ(animator.GetCurrentStateInfo(0).name, "Idle");
    Input::SetKey(Key::W, true);
    RunFor(1);
    EXPECT_NEAR(walker.speed(), walker.walkSpeed, 0.01f);
    EXPECT_NEAR(animator.GetFloat("speed"), walker.walkSpeed, 0.05f);
    EXPECT_EQ(animator.GetCurrentStateInfo(0).name, "Move");
    Input::SetKey(Key::LeftShift, true);
    RunFor(1);
    EXPECT_NEAR(walker.speed(), walker.runSpeed, 0.01f);
    EXPECT_NEAR(animator.GetFloat("speed"), walker.runSpeed, 0.05f);
    Input::SetKey(Key::W, false);
    Input::SetKey(Key::LeftShift, false);
    RunFor(1);
    EXPECT_NEAR(walker.speed(), 0, 0.01f);
    EXPECT_EQ(animator.GetCurrentStateInfo(0).name, "Idle");
    EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
}

TEST_F(WalkerTest, WalksToAPointOnItsOwnStopsOnItAndTurnsAsAsked) {
    ThirdPersonCharacter& walker = Walker();
    int arrived = 0, blocked = 0;
    Vector3 at, facing;
    walker.onArrived.AddListener([&] {
        ++arrived;
        at = walker.transform().position();
        facing = walker.transform().forward();
    });
    walker.onBlocked.AddListener([&] { ++blocked; });
    walker.SetMoveInput({-1, 0});  // the player's input waits while it walks on its own
    AutoMove move;
    move.target = {3, 0, 4};
    move.faceDirection = Vector3(1, 0, 0);
    walker.MoveTowards(move);
    while (walker.isAutoMoving() && Time::time() < 10) Frames(1);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(blocked, 0);
    EXPECT_LT(Math::Distance(at, move.target), 0.02f);
    EXPECT_GT(facing.x, 0.999f);
    EXPECT_LT(Time::time(), 6) << "5 m at walking pace, and a turn";
    walker.SetMoveInput({0, 0});
    RunFor(0.5);
    EXPECT_LT(Math::Distance(walker.transform().position(), move.target), 0.02f)
        << "and stands there";
}

TEST_F(WalkerTest, PassesThroughWaypointsWithoutStopping) {
    ThirdPersonCharacter& walker = Walker();
    const Vector3 points[] = {{0, 0, 3}, {3, 0, 5}, {6, 0, 3}, {6, 0, 0}};
    std::size_t next = 0;
    auto go = [&] {
        if (next == std::size(points)) return;
        AutoMove move;
        move.target = points[next++];
        move.stopAtTarget = next == std::size(points);
        walker.MoveTowards(move);
    };
    walker.onArrived.AddListener(go);
    go();
    Frames(30);
    float slowest = 1e9f;
    while (next < std::size(points) && Time::time() < 20) {
        Frames(1);
        slowest = std::min(slowest, walker.speed());
    }
    EXPECT_EQ(next, std::size(points));
    EXPECT_GT(slowest, 0.8f * walker.walkSpeed) << "it kept walking through the turns";
    RunFor(4);
    EXPECT_LT(Math::Distance(walker.transform().position(), points[3]), 0.02f);
}

TEST_F(WalkerTest, SaysSoWhenAWallKeepsItFromItsPoint) {
    Block("Wall", {0, 1, 3}, {8, 2, 0.4f});
    ThirdPersonCharacter& walker = Walker();
    int arrived = 0, blocked = 0;
    walker.onArrived.AddListener([&] { ++arrived; });
    walker.onBlocked.AddListener([&] { ++blocked; });
    walker.MoveTowards({0, 0, 6});
    RunFor(8);
    EXPECT_EQ(blocked, 1);
    EXPECT_EQ(arrived, 0);
    EXPECT_FALSE(walker.isAutoMoving());
    EXPECT_NEAR(walker.speed(), 0, 0.01f);
}

// Counts the trigger reports the walker's capsule causes.
class Zone : public Component {
public:
    int entered = 0;
    void OnTriggerEnter(Collider&) override { ++entered; }
};

TEST_F(WalkerTest, TriggersFeelItArrive) {
    GameObject& zone = Block("BikeZone", {0, 1, 3}, {2, 2, 1});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    Zone& probe = zone.AddComponent<Zone>();
    ThirdPersonCharacter& walker = Walker();
    walker.MoveTowards({0, 0, 3});
    RunFor(4);
    EXPECT_EQ(probe.entered, 1);
    EXPECT_NEAR(walker.transform().position().z, 3, 0.02f) << "a trigger does not stop it";
}

}  // namespace
