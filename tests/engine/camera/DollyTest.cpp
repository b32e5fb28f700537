/*
 * Checks the dolly path as a curve, and then the camera that rides it. A path position can be
 * given as a share of the whole, as a distance or in waypoint steps, and the path tests compare
 * these on straight lines, where the answers can be worked out by hand. The camera tests set a
 * position or a target, run a frame and read where the real camera stands. Waypoints are relative
 * to the path's object, so moving, turning or scaling that object carries the curve along.
 */
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/camera/DollyCamera.h"
#include "engine/camera/DollyPath.h"
#include "tests/engine/camera/CameraFixture.h"

namespace engine::test {
namespace {

using Units = DollyPath::PositionUnits;

class DollyTest : public CameraTest {
protected:
    // The reference belongs to a new game object, so a test can make several paths and move each
    // through its transform.
    DollyPath& Path(std::vector<Vector3> points, bool looped = false) {
        DollyPath& path = GameObject::Create("Path").AddComponent<DollyPath>();
        path.looped = looped;
        path.SetWaypoints(std::move(points));
        return path;
    }
};

TEST_F(DollyTest, PositionsInEveryUnitOnAStraightPath) {
    // Evenly spaced points in a line make the curve a line walked at an even pace.
    DollyPath& path = Path({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    EXPECT_NEAR(path.length(), 20, 1e-3f);
    // Three points on an open path make two segments of one path unit each.
    EXPECT_FLOAT_EQ(path.maxPathUnits(), 2);
    struct Case {
        float position;
        Units units;
        float x;
    };
    // The line is 20 long, so 0.25 normalized is 5 and 1.5 path units is 15. Positions outside an
    // open path stop at its ends: -3 gives the start and a distance of 99 gives 20.
    for (Case c : {Case{0.5f, Units::Normalized, 10}, Case{0.25f, Units::Normalized, 5},
                   Case{5, Units::Distance, 5}, Case{1.5f, Units::PathUnits, 15},
                   Case{-3, Units::Normalized, 0}, Case{99, Units::Distance, 20},
                   Case{1, Units::Normalized, 20}}) {
        SCOPED_TRACE(c.position);
        ExpectNear(path.EvaluatePosition(c.position, c.units), {c.x, 0, 0});
    }
    ExpectNear(path.EvaluateTangent(0.3f, Units::Normalized), {1, 0, 0});
    EXPECT_NEAR(path.FromPathUnits(1.5f, Units::Distance), 15, 1e-3f);
    // 0.75 of the 2 path units is 1.5, the reverse direction of the conversion above.
    EXPECT_NEAR(path.ToPathUnits(0.75f, Units::Normalized), 1.5f, 1e-3f);
}

TEST_F(DollyTest, ALoopedPathWrapsRoundAndPassesThroughEveryWaypoint) {
    DollyPath& path = Path({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
    // The segment from the last point back to the first counts too, so four points make four
    // units, and position 4 is the start again.
    EXPECT_FLOAT_EQ(path.maxPathUnits(), 4);
    for (int i = 0; i < 4; ++i)
        ExpectNear(path.EvaluatePosition(float(i), Units::PathUnits),
                   path.waypoints()[std::size_t(i)]);
    ExpectNear(path.EvaluatePosition(4, Units::PathUnits), {0, 0, 0});
    // Past either end a loop wraps and does not stop: 1.25 becomes 0.25, and -0.25 becomes 0.75.
    ExpectNear(path.EvaluatePosition(1.25f, Units::Normalized),
               path.EvaluatePosition(0.25f, Units::Normalized));
    ExpectNear(path.EvaluatePosition(-0.25f, Units::Normalized),
               path.EvaluatePosition(0.75f, Units::Normalized));
    // 40 is the way round the square in straight lines.
    EXPECT_GT(path.length(), 40);  // rounded corners bulge out a little
}

TEST_F(DollyTest, LengthsFollowTheObjectsScaleButNotItsPlaceOrTurn) {
    DollyPath& path = Path({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    path.transform().SetPosition({100, 5, 0});
    path.transform().SetRotation(Math::Euler(0, 90, 0));
    EXPECT_NEAR(path.length(), 20, 1e-3f);
    // The turn of 90 degrees takes +X to -Z, so the local middle (10, 0, 0) becomes (0, 0, -10),
    // and the object's position is added to it.
    ExpectNear(path.EvaluatePosition(0.5f, Units::Normalized), {100, 5, -10});
    path.transform().SetLocalScale({2, 2, 2});
    EXPECT_NEAR(path.length(), 40, 1e-2f);
    // Distances are measured in the world: at scale 2, a distance of 10 is local 5, which lands
    // where the unscaled middle was.
    ExpectNear(path.EvaluatePosition(10, Units::Distance), {100, 5, -10});
}

TEST_F(DollyTest, TheNearestPointToATarget) {
    DollyPath& path = Path({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    EXPECT_NEAR(path.FindClosestPoint({7, 3, 0}, Units::Distance), 7, 1e-2f);
    // Targets beyond an end of an open path give that end: the start here, and path unit 2 for the
    // next one.
    EXPECT_NEAR(path.FindClosestPoint({-5, 0, 0}, Units::Normalized), 0, 1e-3f);
    EXPECT_NEAR(path.FindClosestPoint({30, 0, 1}, Units::PathUnits), 2, 1e-3f);
    DollyPath& ring = Path({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
    // The point lies just outside the closing side, from waypoint 3 back to waypoint 0, level with
    // its middle, hence 3.5.
    float u = ring.FindClosestPoint({-1, 0, 5}, Units::PathUnits);
    EXPECT_NEAR(u, 3.5f, 0.05f);
}

TEST_F(DollyTest, ThePathIsEmptyOrASinglePoint) {
    // With no waypoints the path's own position stands in for the curve, and length and nearest
    // point are 0, with no division by the length showing up as a bad number.
    DollyPath& path = Path({});
    path.transform().SetPosition({1, 2, 3});
    ExpectNear(path.EvaluatePosition(0.5f, Units::Normalized), {1, 2, 3});
    EXPECT_FLOAT_EQ(path.length(), 0);
    EXPECT_FLOAT_EQ(path.FindClosestPoint({9, 9, 9}, Units::Distance), 0);
    path.SetWaypoints({{1, 0, 0}});
    // A single point is the answer for each position: (1, 0, 0) plus the object's (1, 2, 3).
    ExpectNear(path.EvaluatePosition(0.7f, Units::Normalized), {2, 2, 3});
}

TEST_F(DollyTest, TheDollyCameraStandsWhereTheGameMovesIt) {
    DollyPath& path = Path({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    DollyCamera& dolly = Shot<DollyCamera>("Dolly", {0, 0, 0});
    dolly.path = &path;
    dolly.pathOffset = {0, 2, 0};
    dolly.orientation = DollyCamera::Orientation::PathDirection;
    dolly.pathPosition = 0.25f;
    Frames(1);
    // A quarter of 20 is 5, and the offset lifts the camera by 2.
    ExpectNear(seen(), {5, 2, 0});
    ExpectNear(camera->transform().forward(), {1, 0, 0});
    // The vehicle advances, the dolly runs the path backwards.
    dolly.pathPosition = 1 - 0.6f;
    Frames(1);
    ExpectNear(seen(), {8, 2, 0});
    // Distances, and the path cleared: a plain camera where it stands.
    dolly.positionUnits = Units::Distance;
    dolly.pathPosition = 15;
    Frames(1);
    ExpectNear(seen(), {15, 2, 0});
    // Without a path the camera must keep its last place and not fall back to where it was
    // created.
    dolly.path = nullptr;
    Frames(1);
    ExpectNear(seen(), {15, 2, 0});
}

TEST_F(DollyTest, AutoDollyTracksThePointNearestItsTargetAndLooksAtIt) {
    DollyPath& path = Path({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    Transform& bike = GameObject::Create("Bike").transform();
    DollyCamera& dolly = Shot<DollyCamera>("Dolly", {0, 0, 0});
    dolly.path = &path;
    dolly.autoDolly = true;
    dolly.positionUnits = Units::Distance;
    dolly.autoDollyOffset = -2;
    // The follow target picks the point on the path, and lookAt the direction of view.
    dolly.follow = &bike;
    dolly.lookAt = &bike;
    bike.SetPosition({12, 0, 6});
    Frames(1);
    // The nearest point to the bike is at 12, and the offset of -2 moves the camera back to 10.
    ExpectNear(seen(), {10, 0, 0}, 0.02f);
    // The position found is written back to the field, so the game can read where the dolly is.
    EXPECT_NEAR(dolly.pathPosition, 10, 0.02f);
    ExpectNear(camera->transform().forward(), glm::normalize(Vector3(2, 0, 6)), 0.01f);
}

TEST_F(DollyTest, APathUnderAMovingObjectTravelsWithIt) {
    GameObject& vehicle = GameObject::Create("Vehicle");
    // Only the path is a child of the vehicle. The camera stays outside, so it can move along only
    // by reading the path afresh each frame.
    DollyPath& path =
        GameObject::Create("Cinematic", &vehicle.transform()).AddComponent<DollyPath>();
    path.SetWaypoints({{-5, 2, 0}, {5, 2, 0}});
    DollyCamera& dolly = Shot<DollyCamera>("Dolly", {0, 0, 0});
    dolly.path = &path;
    dolly.pathPosition = 0.5f;
    Frames(1);
    // Halfway between -5 and 5 is 0, at the height of the waypoints.
    ExpectNear(seen(), {0, 2, 0});
    vehicle.transform().SetPosition({0, 0, 30});
    Frames(1);
    ExpectNear(seen(), {0, 2, 30});
}

}  // namespace
}  // namespace engine::test
