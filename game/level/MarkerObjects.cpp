// The markers of the registration table: checkpoints (a gate the bike rides through, which
// moves its respawn point) and trigger zones whose events content binds to operations.
#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/WaypointPath.h"
#include "game/common/Trigger.h"
#include "game/gameplay/CheckPoint.h"
#include "game/level/CourseKit.h"
#include "game/level/LevelBuild.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelObjectFactories.h"

namespace {

using engine::GameObject;
using Kind = LevelObjectType::Kind;

constexpr float kGateHeight = 6;
constexpr float kGateDepth = 1.5f;
// The bike is put back this far past the gate, clear of its trigger.
constexpr float kRespawnPastGate = 4;
constexpr float kArchRadius = 5.6f;  // the kit's arch

// Marking the box as a trigger lets the bike ride through it, so the zone reports contact without
// blocking the road.
engine::BoxCollider& Zone(GameObject& o, const engine::Vector3& size) {
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize(size);
    return box;
}

// Builds the gate around a single pose of the course. The trigger box, the arch and the lamp are
// placed from the pose at the gate, and the respawn point from a second pose further on. The
// CheckPoint component is given that point's transform, and the trigger's event is registered
// last, once the object is whole.
void CheckPointGate(const PlacedObject& placed, LevelBuild& b) {
    const float along = placed.fields.Number("along");
    const CourseLine::Pose spot = b.Spot(along);
    const float width = b.level.deckWidth;
    GameObject& gate =
        GameObject::Create(placed.id.empty() ? "Check Point" : placed.id, &b.markers);
    // The object is raised by half the gate's height, so a box centred on it reaches from the road
    // up to 6.
    gate.transform().SetPositionAndRotation(spot.At(0, kGateHeight * 0.5f), spot.rotation);
    // The box overhangs the deck by 1 on each side, which matches the arch: on a deck 10 wide it
    // is 12 across, and the arch's ends stand 6 from the middle.
    Zone(gate, {width + 2, kGateHeight, kGateDepth});

    // The kit's half ring stood across the road: its ends on the kerbs, its top overhead.
    const float scale = (width * 0.5f + 1) / kArchRadius;
    CourseKit::Piece(
        gate.transform(), "Arch", b.kit.arch, b.kit.archYellow, spot.At(0, 0.1f),
        spot.rotation * engine::Math::LookRotation(engine::Vec3::up, engine::Vec3::right),
        engine::Vector3(scale));
    // The scale cancels the kit arch's radius, so the lamp's height follows the deck alone: 10
    // wide gives 5 + 1 + 0.5 = 6.5, half a unit over the ring's radius.
    CourseKit::Piece(gate.transform(), "Lamp", b.kit.sphere, b.kit.lamp,
                     spot.At(0, kArchRadius * scale + 0.5f), spot.rotation, engine::Vector3(0.7f));

    // Capped at the course's length, so a gate near the finish still gets a place on the line: at
    // 198 of 200 the bike returns at 200, not 202. The rotation comes from this second pose, so it
    // fits the road there even if the course bends after the gate.
    const CourseLine::Pose respawn = b.Spot(std::min(along + kRespawnPastGate, b.line.length()));
    GameObject& spawn = GameObject::Create("Spawn Point", &gate.transform());
    spawn.transform().SetPositionAndRotation(respawn.position, respawn.rotation);
    gate.AddComponent<CheckPoint>().spawnPoint = &spawn.transform();
    Trigger& trigger = gate.AddComponent<Trigger>();
    // The event is handed over as a pointer into the Trigger component, under the same name the
    // checkpoint entry lists in RegisterMarkerObjects. Rename one and the other must follow.
    b.Register(placed, gate, {{"onTriggerEnter", &trigger.events.onTriggerEnter}});
}

// An invisible zone, for content to bind its events.
void TriggerZone(const PlacedObject& placed, LevelBuild& b) {
    const LevelFields& f = placed.fields;
    const CourseLine::Pose spot = b.Spot(f.Number("along"), f.Number("across"), f.Number("above"));
    // Without a size in the content, the zone spans the deck, 4 high and 2 deep.
    const engine::Vector3 size = f.Vector("size", {b.level.deckWidth, 4, 2});
    GameObject& zone = GameObject::Create(placed.id.empty() ? "Trigger" : placed.id, &b.markers);
    // The lift of half the height makes "above" the height of the zone's underside, not of its
    // middle: with above 1 and a height of 4, the centre is at 3.
    zone.transform().SetPositionAndRotation(spot.At(0, size.y * 0.5f), spot.rotation);
    Zone(zone, size);
    Trigger& trigger = zone.AddComponent<Trigger>();
    trigger.tagToDetect = f.Text("tag");
    b.Register(placed, zone,
               {{"onTriggerEnter", &trigger.events.onTriggerEnter},
                {"onTriggerStay", &trigger.events.onTriggerStay},
                {"onTriggerExit", &trigger.events.onTriggerExit}});
}

// A scripted route for Mission.AssignRout: a waypoint at each [along, across, above] of the
// course, facing the next one, with the road's up.
void PathObject(const PlacedObject& placed, LevelBuild& b) {
    const std::vector<engine::Vector3> places = placed.fields.Vectors("points");
    std::vector<engine::Vector3> points;
    // Filled in step with points, so one index gives a waypoint's position and its road's up.
    std::vector<engine::Vector3> ups;
    for (const engine::Vector3& p : places) {
        const CourseLine::Pose spot = b.Spot(p.x, p.y, p.z);
        points.push_back(spot.position);
        ups.push_back(spot.up);
    }
    GameObject& root = GameObject::Create(placed.id.empty() ? "Path" : placed.id, &b.markers);
    root.transform().SetPosition(points.front());
    std::vector<engine::Transform*> waypoints;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The last point has no next one, so it keeps the direction of the stretch that led to it:
        // of three points, the third faces along the second to third.
        const engine::Vector3 ahead =
            i + 1 < points.size() ? points[i + 1] - points[i] : points[i] - points[i - 1];
        engine::Transform& w = GameObject::Create("Waypoint", &root.transform()).transform();
        // Two equal neighbours would leave a zero vector, which has no direction to normalise.
        // CheckPath refuses a path whose along does not grow from point to point.
        w.SetPositionAndRotation(points[i],
                                 engine::Math::LookRotation(glm::normalize(ahead), ups[i]));
        waypoints.push_back(&w);
    }
    root.AddComponent<engine::WaypointPath>().SetWaypoints(waypoints);
    b.Register(placed, root);
}

// Works on the raw fields, where x is the distance along the course, before PathObject turns them
// into world positions.
void CheckPath(const LevelFields& f, const LevelObjectType::Fail& fail) {
    const std::vector<engine::Vector3> points = f.Vectors("points");
    // The negated comparison refuses equal distances and NaN as well as a step back: 0, 10, 10
    // fails at the third point. The first bad pair ends the check, so a path gets one fault for
    // its order.
    for (std::size_t i = 1; i < points.size(); ++i)
        if (!(points[i].x > points[i - 1].x)) {
            fail("points", "each point must be further along the course than the one before");
            return;
        }
    // Reached only when the distances rise, so testing the first point covers the rest.
    if (!points.empty() && points.front().x < 0)
        fail("points", "must start on the course (along 0 or more)");
}

}  // namespace

// Each entry ties a type's name to its fields, events and components, then to an optional check
// and the function that builds it. The field names must match the strings those functions read.
void RegisterMarkerObjects(LevelObjectFactories& table) {
    using F = FieldSpec;
    table.Register({"checkpoint",
                    Kind::Object,
                    {F::Required("along", FieldType::Number, FieldRange::CoursePlace)},
                    {"onTriggerEnter"},
                    {"CheckPoint", "Trigger"},
                    {},
                    {},
                    CheckPointGate});
    table.Register({"trigger",
                    Kind::Object,
                    {F::Required("along", FieldType::Number, FieldRange::CoursePlace),
                     F::Number("across", 0), F::Number("above", 0),
                     F::Optional("size", FieldType::Vector), F::Choice("tag", "Player", {})},
                    {"onTriggerEnter", "onTriggerStay", "onTriggerExit"},
                    {"Trigger"},
                    {},
                    [](const LevelFields& f, const LevelObjectType::Fail& fail) {
                        // An absent size reads as one on each axis here and passes, leaving
                        // TriggerZone to apply its own default. A size of [8, 0, 2] is refused for
                        // its flat height.
                        const engine::Vector3 size = f.Vector("size", engine::Vec3::one);
                        if (!(size.x > 0 && size.y > 0 && size.z > 0))
                            fail("size", "must be above 0 on every axis");
                    },
                    TriggerZone});
    table.Register({"path",
                    Kind::Object,
                    {F::Required("points", FieldType::VectorList)},
                    {},
                    {"WaypointPath"},
                    {},
                    CheckPath,
                    PathObject});
}
