// The waypoint path follower: assign a path, start and stop at a speed, progress, the
// waypoint-reached and movement-end events, the body it carries.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "RideFixture.h"
#include "engine/vehicle/PathFollower.h"
#include "engine/vehicle/WaypointPath.h"

using namespace engine;
using namespace engine::test;

namespace {

class Follower : public RideTest {
public:
    // Waypoints as children of a path object, in order.
    WaypointPath& Path(const std::vector<Vector3>& points) {
        GameObject& path = GameObject::Create("Path");
        for (const Vector3& p : points)
            GameObject::Create("Waypoint", &path.transform()).transform().SetPosition(p);
        return path.AddComponent<WaypointPath>();
    }
    // A box with a body (gravity on), and a follower.
    PathFollower& Mover(Vector3 at = {0, 0, 0}) {
        GameObject& o = GameObject::Create("Mover");
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider>();
        o.AddComponent<Rigidbody>();
        return o.AddComponent<PathFollower>();
    }
    void Listen(PathFollower& follower) {
        follower.onWaypointReached.AddListener([this](int i) { reached.push_back(i); });
        follower.onMovementEnd.AddListener([this, &follower] {
            ++ends;
            endedAt = follower.transform().position();
        });
    }
    std::vector<int> reached;
    int ends = 0;
    Vector3 endedAt{0, 0, 0};
};

// An L-shaped path 30 m long: 10 m along +Z, then 20 m along +X.
const std::vector<Vector3> kL{{0, 5, 0}, {0, 5, 10}, {20, 5, 10}};

TEST_F(Follower, RunsThePathAtItsSpeedAndReportsEachWaypointAndTheEnd) {
    WaypointPath& path = Path(kL);
    EXPECT_FLOAT_EQ(path.Length(), 30);
    PathFollower& f = Mover({0, 5, 0});
    Listen(f);
    f.SetPath(&path);
    f.SetSpeed(10);
    EXPECT_TRUE(f.hasPath());
    EXPECT_EQ(f.progress(), 0);
    f.StartMoving();
    Rigidbody& body = *f.GetComponent<Rigidbody>();
    EXPECT_TRUE(body.isKinematic());

    RunFor(0.5);
    EXPECT_NEAR(f.distanceTravelled(), 5, 0.2f);
    EXPECT_NEAR(f.progress(), 5.0f / 30, 0.01f);
    EXPECT_NEAR(body.position().z, 5, 0.3f);
    EXPECT_NEAR(body.position().y, 5, 1e-3f);  // carried, not falling
    // Turned to face along the path.
    EXPECT_NEAR(glm::dot(body.rotation() * Vec3::forward, Vector3(0, 0, 1)), 1, 1e-3f);
    EXPECT_TRUE(reached.empty());

    RunFor(1);
    EXPECT_EQ(reached, std::vector<int>{1});
    EXPECT_EQ(f.waypointIndex(), 1);
    EXPECT_NEAR(glm::dot(body.rotation() * Vec3::forward, Vector3(1, 0, 0)), 1, 1e-3f);
    EXPECT_EQ(ends, 0);

    RunFor(2);
    EXPECT_EQ(reached, (std::vector<int>{1, 2}));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(f.isMoving());
    EXPECT_EQ(f.progress(), 1);
    EXPECT_NEAR(glm::length(endedAt - Vector3(20, 5, 10)), 0, 1e-3f);
    // The body is its own again and leaves along the last segment at the path's speed.
    EXPECT_FALSE(body.isKinematic());
    EXPECT_NEAR(body.velocity().x, 10, 0.5f);
    RunFor(1);
    EXPECT_EQ(ends, 1);
    EXPECT_LT(body.position().y, 4);  // falling now
}

TEST_F(Follower, StoppingMidwayEndsNothingAndGivesTheBodyBack) {
    PathFollower& f = Mover();
    Listen(f);
    f.SetPath(&Path(kL));
    f.SetSpeed(20);
    f.GetComponent<Rigidbody>()->SetIsKinematic(true);  // kinematic of its own
    f.StartMoving();
    RunFor(0.25);
    f.StopMoving();
    const float where = f.distanceTravelled();
    EXPECT_GT(where, 3);
    RunFor(1);
    EXPECT_EQ(f.distanceTravelled(), where);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(f.GetComponent<Rigidbody>()->isKinematic());  // as it was before
    // Starting again goes on from there.
    f.StartMoving();
    RunFor(0.25);
    EXPECT_GT(f.distanceTravelled(), where + 3);
}

// What the game does at the end of a scripted stretch: stop, push the bike off at speed,
// clear the path. The push sticks and the follower is free for the next path.
TEST_F(Follower, TheEndListenerMayReleaseAndRelaunch) {
    PathFollower& f = Mover({0, 5, 0});
    Rigidbody& body = *f.GetComponent<Rigidbody>();
    f.SetPath(&Path({{0, 5, 0}, {0, 5, 4}}));
    f.SetSpeed(8);
    f.onMovementEnd.AddListener([&] {
        f.StopMoving();
        body.SetVelocity(body.rotation() * Vec3::forward * 30.0f -
                         body.rotation() * Vec3::up * 15.0f);
        f.ClearPath();
    });
    f.StartMoving();
    RunFor(1);
    EXPECT_FALSE(f.hasPath());
    EXPECT_GT(body.position().z, 10);
    EXPECT_LT(body.position().y, 0);
}

TEST_F(Follower, UpFollowsTheWaypointsSoALoopTurnsTheRiderOver) {
    // A quarter of a loop: the second waypoint is turned so its up points along -Z.
    WaypointPath& path = Path({{0, 0, 0}, {0, 10, 10}});
    path.transform().GetChild(1).SetRotation(Math::Euler(-90, 0, 0));
    PathFollower& f = Mover();
    f.SetPath(&path);
    f.SetSpeed(std::sqrt(200.0f));  // the whole path in one second
    f.StartMoving();
    RunFor(0.5);
    const Vector3 up = f.transform().rotation() * Vec3::up;
    EXPECT_LT(up.z, -0.3f);  // leaning back into the loop halfway
    EXPECT_GT(up.y, 0.3f);
}

TEST_F(Follower, AnObjectWithoutABodyMovesEachFrame) {
    GameObject& o = GameObject::Create("Marker");
    PathFollower& f = o.AddComponent<PathFollower>();
    Listen(f);
    f.SetPath(&Path({{0, 0, 0}, {6, 0, 0}}));
    f.SetSpeed(6);
    f.StartMoving();
    Frames(1);
    EXPECT_NEAR(o.transform().position().x, 6 * frame, 1e-4f);
    RunFor(1.1);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(o.transform().position().x, 6, 1e-4f);
}

TEST_F(Follower, DegenerateAndBrokenPathsAreSafe) {
    PathFollower& f = Mover({1, 1, 1});
    Listen(f);
    f.StartMoving();  // no path
    EXPECT_EQ(ErrorsWith("no path assigned"), 1);
    EXPECT_FALSE(f.isMoving());
    f.SetPath(&Path({}));
    f.StartMoving();
    EXPECT_EQ(ErrorsWith("the path has no waypoints"), 1);

    // One waypoint (or all in one spot): the follower goes there and the path ends.
    f.SetPath(&Path({{3, 3, 3}, {3, 3, 3}}));
    f.StartMoving();
    RunFor(0.1);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(glm::length(endedAt - Vector3(3, 3, 3)), 0, 1e-3f);

    // The path destroyed under way: the follower stops and says so; the body is freed.
    WaypointPath& doomed = Path(kL);
    f.SetPath(&doomed);
    f.StartMoving();
    RunFor(0.1);
    Destroy(doomed.gameObject());
    RunFor(0.1);
    EXPECT_FALSE(f.isMoving());
    EXPECT_FALSE(f.hasPath());
    EXPECT_EQ(ErrorsWith("its path was destroyed while moving"), 1);
    EXPECT_FALSE(f.GetComponent<Rigidbody>()->isKinematic());

    const float nan = std::numeric_limits<float>::quiet_NaN();
    f.SetSpeed(4);
    f.SetSpeed(nan);
    f.SetSpeed(-1);
    EXPECT_EQ(ErrorsWith("PathFollower.SetSpeed"), 2);
    EXPECT_EQ(f.speed(), 4);
}

TEST_F(Follower, WaypointsSetByCodeComeBeforeChildren) {
    WaypointPath& path = Path({{0, 0, 0}, {1, 0, 0}});
    Transform& a = GameObject::Create("A").transform();
    Transform& b = GameObject::Create("B").transform();
    b.SetPosition({0, 0, 7});
    path.SetWaypoints({&a, &b});
    EXPECT_FLOAT_EQ(path.Length(), 7);
    Destroy(b.gameObject());
    Frames(1);
    EXPECT_EQ(path.waypoints().size(), 1u);
    EXPECT_EQ(path.Length(), 0);
}

// A bike on a scripted stretch: its controller leaves the body to the follower and takes
// over again when the bike is let go at the far end.
TEST_F(Follower, ABikeRidesOffTheEndOfAPath) {
    Road(400, 40);
    BikeController& bike = Spawn(Tuning("Vehicle_3"));
    Ride(bike, {}, 0.5);
    PathFollower& f = *bike.GetComponent<PathFollower>();
    f.SetPath(&Path({{0, 0, 0}, {0, 4, 20}, {0, 4, 40}}));
    f.SetSpeed(20);
    f.StartMoving();
    Ride(bike, {.throttle = 1}, 3, [&] { return !f.isMoving(); });
    EXPECT_FALSE(f.isMoving());
    EXPECT_NEAR(bike.body()->velocity().z, 20, 0.5f);
    Ride(bike, {.throttle = 0.5f}, 3);
    EXPECT_TRUE(bike.isGrounded());
    EXPECT_GT(bike.body()->position().z, 60);
    EXPECT_LT(largestRoll, 5);
}

}  // namespace
