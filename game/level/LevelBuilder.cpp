/*
 * Turns a checked level into a tree of game objects under the missions container. Build makes an
 * inactive root, hangs the goals, markers and finish under it, and, when the course is wanted,
 * runs the factory of each placed entry with one shared LevelBuild, which carries the kit, the
 * mission and the ids given to objects. Order matters there: goals are named first, then pieces,
 * objects, gate and racing line are made, and bindings are resolved last. The helpers read places
 * from the level's course line, so a distance along the course becomes a pose.
 */
#include "game/level/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/camera/FreeLookCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/Trigger.h"
#include "game/gameplay/FinishPoint.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Mission.h"
#include "game/gameplay/Objective.h"
#include "game/gameplay/StartingPoint.h"
#include "game/gameplay/SubObjective.h"
#include "game/level/CourseKit.h"
#include "game/level/LevelBuild.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelObjectFactories.h"
#include "game/player/AutopilotLine.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

constexpr float kLineStep = 4;  // metres between the racing line's points
constexpr int kDancers = 3;
constexpr float kDancerSpacing = 2.2f;
constexpr float kFinishCameraPriority = 100;  // above every shot of a run
constexpr float kPostHeight = 7;

// The pose is in the course line's space, not relative to the parent: FinishMarker nests markers
// under the finish and still passes them poses taken straight from the line.
Transform& Marker(const char* name, Transform& parent, const CourseLine::Pose& pose) {
    Transform& t = GameObject::Create(name, &parent).transform();
    t.SetPositionAndRotation(pose.position, pose.rotation);
    return t;
}

// The goals under "Primary Obj Container", named as the editor names them; the ids of the
// file name their objects.
Transform& Goals(const LevelFile& level, GameObject& mission,
                 std::map<std::string, GameObject*>& named) {
    Transform& container =
        GameObject::Create("Primary Obj Container", &mission.transform()).transform();
    // Names count from 1 while the lists count from 0, so objectives[0] becomes "Obj (1)". The id
    // from the file goes only into the map.
    for (std::size_t i = 0; i < level.objectives.size(); ++i) {
        const LevelObjectiveSpec& spec = level.objectives[i];
        GameObject& o = GameObject::Create("Obj (" + std::to_string(i + 1) + ")", &container);
        Transform& subs = GameObject::Create("SubObjContainer", &o.transform()).transform();
        for (std::size_t k = 0; k < spec.subObjectives.size(); ++k) {
            GameObject& sub = GameObject::Create("Sub Obj (" + std::to_string(k + 1) + ")", &subs);
            sub.AddComponent<SubObjective>();
            // The map relies on ids being unique in the level; a repeated id would overwrite the
            // earlier object here without a message.
            named[spec.subObjectives[k]] = &sub;
        }
        o.AddComponent<Objective>().subObjContainer = &subs;
        named[spec.id] = &o;
    }
    return container;
}

// Where the bike parks at the end, the dancers' places beside it and the camera circling
// them: the finish's marker, which every mission has.
FinishPoint& FinishMarker(const LevelFile& level, GameObject& mission) {
    const CourseLine::Pose line = level.line.At(level.finish.along);
    Transform& finish = Marker("Finish Point", mission.transform(), line);
    // Park is a distance past the line, not a place of its own: a finish at 200 with a park of 12
    // puts the bike at 212 along the course.
    const CourseLine::Pose park = level.line.At(level.finish.along + level.finish.park);
    Transform& vehicle = Marker("Vehicle Spawn Point", finish, park);
    Transform& dancers = Marker("Character Spawn Point", finish, park);
    for (int i = 0; i < kDancers; ++i) {
        CourseLine::Pose place = park;
        // kDancers / 2 is a whole-number division, so three dancers get the offsets -2.2, 0 and
        // 2.2 and stand centred on the bike. An even count would stand off centre.
        place.position = park.At(kDancerSpacing * float(i - kDancers / 2), 0, 3.5f);
        // Facing back down the road, towards the bike.
        place.rotation = park.rotation * engine::Math::Euler(0, 180, 0);
        Marker("Dancer Place", dancers, place);
    }
    GameObject& view = GameObject::Create("Finish Camera", &finish);
    view.transform().SetPosition(park.At(0, 2.5f, -6));
    auto& camera = view.AddComponent<engine::FreeLookCamera>();
    camera.priority = int(kFinishCameraPriority);
    camera.follow = &vehicle;
    camera.lookAt = &vehicle;
    camera.middleRig = {2.5f, 7};
    camera.topRig = {5, 4};
    camera.bottomRig = {0.6f, 5};
    // The camera object is left inactive, so its high priority cannot take the view during the
    // run; FinishPoint gets the component through vCam.
    view.SetActive(false);

    FinishPoint& point = finish.gameObject().AddComponent<FinishPoint>();
    point.vehicleSpawnPoint = &vehicle;
    point.characterSpawnPoint = &dancers;
    point.vCam = &camera;
    return point;
}

// Two posts and a chequered banner over the road, and the line's trigger, whose bindings
// the file gives (usually the last sub-objective's completion).
void FinishGate(LevelBuild& b) {
    const CourseLine::Pose line = b.Spot(b.level.finish.along);
    const float width = b.level.deckWidth;
    GameObject& gate = GameObject::Create("Finish Gate", &b.markers);
    // The gate's origin sits at half the post height because the trigger box below is centred on
    // it: a centre at 3.5 and a height of 7 span the road surface to the post tops.
    gate.transform().SetPositionAndRotation(line.At(0, kPostHeight * 0.5f), line.rotation);
    // On a deck 8 wide the posts stand at -5 and 5, one metre outside the deck's edges at -4 and
    // 4.
    for (float side : {-1.0f, 1.0f})
        CourseKit::Piece(gate.transform(), "Post", b.kit.box, b.kit.gatePost,
                         line.At(side * (width * 0.5f + 1), kPostHeight * 0.5f), line.rotation,
                         {0.7f, kPostHeight, 0.7f});
    // For the same deck the banner is 10.8 wide, just enough to cover the outer faces of the
    // posts, which are 10.7 apart.
    CourseKit::Piece(gate.transform(), "Banner", b.kit.box, b.kit.banner,
                     line.At(0, kPostHeight - 0.6f), line.rotation, {width + 2.8f, 1.4f, 0.2f});
    auto& zone = gate.AddComponent<engine::BoxCollider>();
    zone.SetIsTrigger(true);
    // Two metres wider than the deck, so the trigger reaches from the middle of one post to the
    // middle of the other.
    zone.SetSize({width + 2, kPostHeight, 1.5f});
    Trigger& trigger = gate.AddComponent<Trigger>();
    for (const LevelBinding& binding : b.level.finish.bindings)
        b.Bind(trigger.events.onTriggerEnter, binding);
}

// The autopilot's line: the course's middle, moved across as the stretches say, a point every
// few metres so it follows the curves.
void LayRacingLine(LevelBuild& b) {
    const LevelFile& level = b.level;
    std::vector<Vector3> points;
    std::vector<float> speeds;
    float from = level.spawnAlong, across = 0;
    // This first point has no speed of its own, so points stays one longer than speeds: speeds[i]
    // belongs to the run from points[i] to points[i + 1].
    points.push_back(b.line.At(from).position);
    for (const RacingStretch& stretch : level.racingLine) {
        // Rounding up keeps the points at most kLineStep apart: a stretch from 10 to 25 gives
        // 3.75, so 4 steps of 3.75 m. The minimum of 1 gives even the shortest stretch an end
        // point.
        const int steps = std::max(1, int(std::ceil((stretch.to - from) / kLineStep)));
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            const float at = from + (stretch.to - from) * t;
            // The sideways move is spread evenly over the stretch: from 0 to 2 across in 4 steps
            // gives 0.5, 1, 1.5 and 2.
            points.push_back(b.line.At(at).At(across + (stretch.across - across) * t));
            speeds.push_back(stretch.speedKmh);
        }
        from = stretch.to;
        across = stretch.across;
    }
    GameObject& holder = GameObject::Create("Racing Line", &b.mission.transform());
    // A refused line is only logged; the rest of the level is still built.
    if (!holder.AddComponent<AutopilotLine>().Set(std::move(points), std::move(speeds)))
        engine::Log::Error(level.file + ": its racing line cannot be ridden (see above)");
}

}  // namespace

// An empty level name leaves out the colon too, giving just "Level 3".
std::string LevelBuilder::MissionName(int number, const std::string& levelName) {
    return "Level " + std::to_string(number) + (levelName.empty() ? "" : ": " + levelName);
}

Mission& LevelBuilder::Placeholder(const std::string& name, int number, Transform& missions) {
    GameObject& object = GameObject::Create(name, &missions);
    // Switched off before Mission is added, as in Build, so the mission waits for the driver to
    // activate it.
    object.SetActive(false);
    Mission& mission = object.AddComponent<Mission>();
    mission.missionNo = number;
    return mission;
}

Mission& LevelBuilder::Build(const LevelFile& level, int number, Transform& missions,
                             bool withCourse, const CourseKit& kit,
                             const LevelObjectFactories& table) {
    GameObject& object = GameObject::Create(MissionName(number, level.name), &missions);
    object.SetActive(false);

    std::map<std::string, GameObject*> goals;
    Transform& objectives = Goals(level, object, goals);
    const CourseLine::Pose spawnPose = level.line.At(level.spawnAlong);
    // Spawn and start are separate objects that share one pose, so moving one later leaves the
    // other in place.
    Transform& spawn = Marker("Spawn Point", object.transform(), spawnPose);
    Transform& start = Marker("Starting Point", object.transform(), spawnPose);
    start.gameObject().SetTag("StartPoint");
    // No on-foot rider has to be kept at the start yet: its collider is left for the riders.
    StartingPoint& startingPoint = start.gameObject().AddComponent<StartingPoint>();
    FinishPoint& finish = FinishMarker(level, object);

    if (withCourse) {
        LevelBuild build(level, kit, object);
        // The goals go in before any factory runs, so that bindings can reach them by id like any
        // built object.
        for (const auto& [id, goal] : goals) build.Name(id, *goal);
        // Track pieces come before the objects that stand on them, each list in file order. An
        // entry whose type the table does not hold is passed over.
        for (const std::vector<PlacedObject>* list : {&level.course, &level.objects})
            for (const PlacedObject& placed : *list)
                if (const LevelObjectType* type = table.Find(placed.type))
                    type->build(placed, build);
        FinishGate(build);
        LayRacingLine(build);
        build.ResolveBindings();
    }

    Level& marks = object.AddComponent<Level>();
    marks.startingPoint = &startingPoint;
    marks.finishPoint = &finish;
    // Last: the mission's creation-time scans (its ramps, bodies and objectives) see the whole
    // subtree when the driver first activates it.
    Mission& mission = object.AddComponent<Mission>();
    mission.missionNo = number;
    mission.completeDelay = level.completeDelay;
    mission.spawnPoint = &spawn;
    mission.primaryObjsContainer = &objectives;
    mission.startingPoint = &startingPoint;
    mission.finishPoint = &finish;
    // Found by name, so renaming that child would leave the mission without its ramp.
    mission.ramp = withCourse ? object.transform().Find("Course") : nullptr;
    return mission;
}
