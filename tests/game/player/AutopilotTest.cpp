// The autopilot riding a racing line on flat ground, headless: a straight then a curve to
// its end; nitrous on the straight; held back while the bike may not be controlled; round a
// barrel and a hurdle standing on the line. And the line itself: what it refuses, where a
// point is on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "PlayerFixture.h"
#include "engine/core/Math.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/Mission.h"
#include "game/player/AutopilotLine.h"
#include "game/player/RacingLine.h"

using namespace engine;

namespace {

// Distance from p to the polyline, seen from above.
float OffLine(const std::vector<Vector3>& line, const Vector3& p) {
    // Starting from infinity makes the first segment's distance win, and a line of fewer than two
    // points returns infinity.
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Vector3 a{line[i].x, 0, line[i].z}, b{line[i + 1].x, 0, line[i + 1].z};
        const Vector3 q{p.x, 0, p.z};
        const Vector3 ab = b - a;
        // t is the place of the nearest point along the segment, clamped so that it stays between
        // the ends. Neighbouring points must differ seen from above, as the squared length
        // divides. For a segment from (0, 0, 0) to (0, 0, 60) and p = (2, 1, 30), t is 0.5 and the
        // distance 2.
        const float t = std::clamp(glm::dot(q - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        best = std::min(best, glm::distance(q, a + ab * t));
    }
    return best;
}

// 120 m straight along +Z, then a quarter circle of 35 m to the right, then 40 m along +X.
std::vector<Vector3> StraightThenCurve() {
    std::vector<Vector3> points{{0, 0, 0}, {0, 0, 60}, {0, 0, 120}};
    constexpr float radius = 35;
    for (int i = 1; i <= 9; ++i) {
        const float a = float(i) * 10 * Math::Deg2Rad;
        // The arc's centre is (35, 0, 120). At 10 degrees the point is about (0.5, 0, 126.1), at
        // 90 degrees (35, 0, 155), where the heading is +X. With the three points before and the
        // one after, the line has 13 points and 12 segments.
        points.push_back({radius - radius * std::cos(a), 0, 120 + radius * std::sin(a)});
    }
    points.push_back({radius + 40, 0, 120 + radius});
    return points;
}

class AutopilotTest : public PlayerTest {
protected:
    AutopilotTest() {
        Ground(-100, 200, -100, 300);
        // Set before a test spawns its bike; the destructor of PlayerTest clears it again, so it
        // does not reach the next test.
        Autopilot::enabledByCommandLine = true;
    }

    AutopilotLine& Line(const std::vector<Vector3>& points, std::vector<float> speeds) {
        AutopilotLine& line = GameObject::Create("Racing Line").AddComponent<AutopilotLine>();
        // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot be
        // used in a function that returns a reference.
        EXPECT_TRUE(line.Set(points, std::move(speeds)));
        return line;
    }

    // Rides until the autopilot has finished and the bike stands still, or seconds pass;
    // records how far off the line it got, and how close to `avoid` it came.
    void Ride(PlayerVehicle& v, const std::vector<Vector3>& points, double seconds,
              std::vector<Vector3> avoid = {}) {
        const Autopilot& pilot = *v.gameObject().GetComponent<Autopilot>();
        const double until = Time::time() + seconds;
        // Only closest is reset here. The other records keep growing if a test rides twice, and
        // closest stays infinite when there is nothing to avoid.
        closest = std::numeric_limits<float>::infinity();
        while (Time::time() < until) {
            Frames(1);
            const Vector3 at = v.transform().position();
            worstOffLine = std::max(worstOffLine, OffLine(points, at));
            for (const Vector3& a : avoid) closest = std::min(closest, glm::distance(at, a));
            // Both sides have to agree within one frame: the pilot asks for boost and the bike is
            // really burning nitrous.
            boosted |= pilot.control().boost > 0 && v.NosActive();
            swerved = std::max(swerved, std::abs(pilot.lateralOffset()));
            topSpeed = std::max(topSpeed, v.Speed());
            // Finishing alone is not enough: the bike may still be rolling, and the tests measure
            // its final distance from the end of the line.
            if (pilot.finished() && v.Speed() < 1) break;
        }
    }

    // A box standing on the road, its bottom on it.
    GameObject& Box(const char* name, Vector3 at, Vector3 size) {
        GameObject& box = GameObject::Create(name);
        // The given point is on the road and the box is centred half its height above it, so a
        // barrel 1.2 high at y = 0 has its centre at 0.6.
        box.transform().SetPosition(at + Vector3(0, size.y / 2, 0));
        box.AddComponent<BoxCollider>().SetSize(size);
        return box;
    }

    float worstOffLine = 0;
    float closest = 0;
    float swerved = 0;
    float topSpeed = 0;
    bool boosted = false;
};

TEST_F(AutopilotTest, FollowsAStraightThenACurveToItsEnd) {
    const std::vector<Vector3> points = StraightThenCurve();
    // One speed per segment, 12 for the 13 points. The first two, which make up the 120 m
    // straight, are raised to 90, so the top speed checked below can only be meant for the
    // straight.
    std::vector<float> speeds(points.size() - 1, 45);
    speeds[0] = speeds[1] = 90;
    Line(points, speeds);
    PlayerVehicle& v = Spawn("Vehicle_3");
    const Autopilot& pilot = *v.gameObject().GetComponent<Autopilot>();

    Ride(v, points, 60);
    EXPECT_TRUE(pilot.finished());
    EXPECT_LT(v.Speed(), 1);
    EXPECT_LT(glm::distance(v.transform().position(), points.back()), 6);
    EXPECT_LT(worstOffLine, 2.5f);
    EXPECT_GT(topSpeed, 70);
    EXPECT_TRUE(boosted);
    EXPECT_LT(v.VehicleController()->nitrous(), v.maxNos);
    // Done, it lets go of its pad.
    EXPECT_EQ(Input::GetGamepad(Autopilot::gamepadId), nullptr);
}

TEST_F(AutopilotTest, WaitsWhileTheBikeMayNotBeControlled) {
    const std::vector<Vector3> points = StraightThenCurve();
    Line(points, {60});
    PlayerVehicle& v = Spawn();
    v.VehicleController()->SetCanControl(false);
    // Four seconds outlast the three-second start routine, so the bike is standing still because
    // of the control flag, although the pilot already asks for throttle.
    RunFor(4);
    EXPECT_TRUE(v.gameObject().GetComponent<Autopilot>()->driving());
    EXPECT_GT(v.gameObject().GetComponent<Autopilot>()->control().throttle, 0);
    EXPECT_LT(v.Speed(), 1);
    v.VehicleController()->SetCanControl(true);
    RunFor(3);
    EXPECT_GT(v.Speed(), 20);
}

TEST_F(AutopilotTest, RidesRoundABarrelAndAHurdleOnTheLine) {
    const std::vector<Vector3> points{{0, 0, 0}, {0, 0, 90}, {0, 0, 180}};
    Line(points, {50});
    Box("Barrel", {0, 0, 50}, {0.8f, 1.2f, 0.8f});
    // The barrel carries no tag and the hurdle does, so the ride covers both kinds of obstacle.
    // Both are centred on the line, which the bike therefore has to leave.
    Box("Hurdle", {0, 0, 120}, {1.6f, 1, 0.3f}).SetTag("Hurdle");
    PlayerVehicle& v = Spawn("Vehicle_2");
    const Autopilot& pilot = *v.gameObject().GetComponent<Autopilot>();

    // These are the centres of the two boxes, half their heights above the road.
    Ride(v, points, 40, {{0, 0.6f, 50}, {0, 0.5f, 120}});
    EXPECT_TRUE(pilot.finished());
    EXPECT_GT(swerved, 1);
    EXPECT_GT(closest, 1.2f) << "it rode into an obstacle";
    EXPECT_LT(glm::distance(v.transform().position(), points.back()), 6);
}

TEST_F(AutopilotTest, TakesTheLineOfTheLevelBeingPlayed) {
    // A decoy outside the mission: created first, it would be the one found if the autopilot
    // simply took the first line in the scene.
    Line(StraightThenCurve(), {60});
    GamePlayManager& driver =
        GameObject::Create("[GamePlay Manager]").AddComponent<GamePlayManager>();
    driver.SetEnabled(false);  // only its active mission is wanted
    Mission& mission = GameObject::Create("Mission").AddComponent<Mission>();
    AutopilotLine& own =
        GameObject::Create("Level Line", &mission.transform()).AddComponent<AutopilotLine>();
    ASSERT_TRUE(own.Set({{0, 0, 0}, {0, 0, 50}}, {40}));
    // Set before the bike spawns, so the mission is already known when the autopilot looks for its
    // line.
    driver.activeMission = &mission;

    PlayerVehicle& v = Spawn();
    Frames(1);
    EXPECT_EQ(v.gameObject().GetComponent<Autopilot>()->line, &own);
}

TEST_F(AutopilotTest, WithoutALineItLeavesThePadAlone) {
    PlayerVehicle& v = Spawn();
    RunFor(1);
    EXPECT_FALSE(v.gameObject().GetComponent<Autopilot>()->driving());
    EXPECT_EQ(Input::GetGamepad(Autopilot::gamepadId), nullptr);
}

TEST_F(AutopilotTest, SwitchedOffOrOnceTheEndingDriftRidesItLetsGoOfThePad) {
    Line(StraightThenCurve(), {60});
    PlayerVehicle& v = Spawn();
    // Past the three-second start routine, when the autopilot holds its pad.
    RunFor(3.5);
    ASSERT_NE(Input::GetGamepad(Autopilot::gamepadId), nullptr);
    v.VehicleController()->SetPauseMainInput(true);
    // The pause is noticed when the autopilot next runs, so a frame is needed. Disabling the
    // component further down has to release the pad at once, with no frame in between.
    Frames(1);
    EXPECT_EQ(Input::GetGamepad(Autopilot::gamepadId), nullptr);

    v.VehicleController()->SetPauseMainInput(false);
    Frames(1);
    ASSERT_NE(Input::GetGamepad(Autopilot::gamepadId), nullptr);
    v.gameObject().GetComponent<Autopilot>()->SetEnabled(false);
    EXPECT_EQ(Input::GetGamepad(Autopilot::gamepadId), nullptr);
}

class AutopilotLineTest : public GameTest {
protected:
    // Members are initialised after the base class is constructed, so the game fixture is already
    // set up when the object is created.
    AutopilotLine& line = GameObject::Create("Line").AddComponent<AutopilotLine>();
};

TEST_F(AutopilotLineTest, RefusesWhatCannotBeRiddenAndKeepsWhatItHad) {
    const std::vector<Vector3> three{{0, 0, 0}, {0, 0, 10}, {0, 0, 20}};
    ASSERT_TRUE(line.Set(three, {30, 40}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        std::vector<Vector3> points;
        std::vector<float> speeds;
        // Part of the expected message; the prefix naming the component and its object is checked
        // separately.
        const char* says;
    } cases[] = {
        {{{0, 0, 0}}, {30}, "needs at least two points"},
        {three, {30, 40, 50}, "needs one speed per segment (2) or one for the whole line, got 3"},
        {three, {}, "got 0"},
        {{{0, 0, 0}, {nan, 0, 10}}, {30}, "has a point that is not finite"},
        {{{0, 0, 0}, {0, 0, 10}}, {0}, "has a speed that is not a number above 0"},
        {{{0, 0, 0}, {0, 0, 10}}, {nan}, "has a speed that is not a number above 0"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.says);
        // Cleared for each case, so a message left by an earlier one cannot satisfy the checks.
        log.clear();
        EXPECT_FALSE(line.Set(each.points, each.speeds));
        EXPECT_TRUE(Logged(each.says));
        EXPECT_TRUE(Logged("AutopilotLine on 'Line': "));
        // A refused call must change neither points nor speeds, so the accepted line from the
        // start of the test has to survive all six cases.
        EXPECT_EQ(line.points(), three);
        EXPECT_EQ(line.speedsKmh(), (std::vector<float>{30, 40}));
    }
}

TEST_F(AutopilotLineTest, OneSpeedServesTheWholeLineWhichFollowsItsObject) {
    line.transform().SetPosition({10, 0, 0});
    line.transform().SetRotation(Math::Euler(0, 90, 0));  // its +Z is the world's +X
    // The points are local to the object: turned and moved, the line runs from x = 10 to x = 40 in
    // the world. The single speed is in km/h and is stored once per segment.
    ASSERT_TRUE(line.Set({{0, 0, 0}, {0, 0, 10}, {0, 0, 30}}, {36}));
    EXPECT_EQ(line.speedsKmh(), (std::vector<float>{36, 36}));

    const RacingLine r = line.Line();
    EXPECT_FLOAT_EQ(r.length(), 30);
    // 36 km/h is 10 metres a second, the unit RacingLine works in.
    EXPECT_FLOAT_EQ(r.SpeedAt(25), 10);
    EXPECT_NEAR(glm::distance(r.PointAt(5), Vector3(15, 0, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(r.PointAt(99), Vector3(40, 0, 0)), 0, 1e-4f);
    // Heading along +X, the rider's right is -Z.
    EXPECT_NEAR(glm::distance(r.RightAt(5), Vector3(0, 0, -1)), 0, 1e-5f);

    // The point is 3 above the line and 1 beside it, which does not change its place: x = 30 is 20
    // from the start, within the second segment, which spans 10 to 30.
    const RacingLine::Place place = r.Nearest({30, 3, 1});
    EXPECT_EQ(place.segment, 1);
    EXPECT_NEAR(place.distance, 20, 1e-4f);
    // Searching only the first segment finds its end.
    EXPECT_NEAR(r.Nearest({30, 3, 1}, 0, 1).distance, 10, 1e-4f);
}

TEST(RacingLineTest, TheTurnAheadIsTheLargestChangeOfHeading) {
    // The headings are 0, 45 and 0 degrees. The segments end at 10, about 24.1 and about 34.1
    // along the line.
    const RacingLine r({{0, 0, 0}, {0, 0, 10}, {10, 0, 20}, {10, 0, 30}}, {10, 10, 10});
    EXPECT_NEAR(r.TurnBetween(0, 9), 0, 1e-3f);
    EXPECT_NEAR(r.TurnBetween(0, 15), 45, 1e-3f);
    // The line leaves with the heading it came with, so the net change is 0, yet the result is the
    // 45 degrees met on the way. The 40 lies past the end and is accepted.
    EXPECT_NEAR(r.TurnBetween(0, 40), 45, 1e-3f);
    // Starting on the diagonal, the turn is measured from its heading of 45 degrees back to 0.
    EXPECT_NEAR(r.TurnBetween(12, 40), 45, 1e-3f);
}

}  // namespace
