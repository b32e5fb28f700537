// The track pieces of the registration table: the road itself, laid along the course line.
//
// Colliders: every road surface is made of box colliders, except the ramps a scripted path
// replaces (a ramp with pathReplaces) and the loop's ring, which are mesh colliders. A mission
// switches all its mesh colliders off while the bike rides a scripted path, and on again
// afterwards, so only those may be mesh colliders. The moving platforms are kinematic bodies
// of the mission; the road is static.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/WaypointPath.h"
#include "game/common/Trigger.h"
#include "game/level/CourseKit.h"
#include "game/level/LevelBuild.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelObjectFactories.h"
#include "game/level/MovingPlatform.h"
#include "game/level/PickableObjects.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using engine::Math::Euler;
using Pose = CourseLine::Pose;
using Kind = LevelObjectType::Kind;

constexpr float kDeckThickness = 0.6f;
constexpr float kCurveStep = 2.5f;     // metres of a turning or banked road per piece
constexpr float kStraightStep = 5;     // a straight is drawn in pieces so its texture keeps scale
constexpr float kOverlap = 0.06f;      // curved pieces overlap a little, leaving no crack
constexpr float kKerbWidth = 0.5f;     // on each side of the road
constexpr float kKerbHeight = 0.9f;    // 0.6 m of it above the road
constexpr float kKerbRaise = 0.15f;    // of its middle above the road's top
constexpr float kEdgeDepth = 0.08f;    // the plate closing a road's open end
constexpr float kRampSlab = 0.4f;      // the thickness of a box ramp's riding slab
constexpr float kLoopEntry = 3;        // metres before the ring's foot the loop's path starts
constexpr float kLoopExit = 3;         // and after it, in the exit lane, where it ends
constexpr int kLoopWaypoints = 24;     // round the ring
constexpr float kLoopLeastLength = 6;  // of road either side of the ring's foot

// The road's frame without its climb or lean: the heading at the pose.
Quaternion Level(const Pose& pose) {
    Vector3 flat(pose.forward.x, 0, pose.forward.z);
    const float length = std::sqrt(flat.x * flat.x + flat.z * flat.z);
    flat = length > 1e-6f ? flat / length : engine::Vec3::forward;
    return engine::Math::LookRotation(flat, engine::Vec3::up);
}

engine::MeshRenderer& Unshadowed(engine::MeshRenderer& renderer) {
    renderer.castShadows = false;
    return renderer;
}

// A stretch of road: the deck with its texture in pieces, kerbs on both sides, girders
// under it, plates on its ends, and box colliders (one for the whole of a straight, one per
// piece of a curve). The kerbs only mark the edge: a rider who steers off it falls.
struct Road {
    std::function<Pose(float)> poseAt;  // local metres into the piece
    float from = 0, to = 0;
    float width = 8;
    float slope = 0;  // rise per metre along
    bool curved = false;
    std::shared_ptr<engine::Material> paint;
};

void Box(GameObject& object, const Vector3& size = engine::Vec3::one) {
    object.AddComponent<engine::BoxCollider>().SetSize(size);
}

void LayRoad(LevelBuild& b, Transform& parent, const Road& road) {
    const CourseKit& kit = b.kit;
    const float span = road.to - road.from;
    if (span <= 0) return;
    const int pieces =
        std::max(1, int(std::ceil(span / (road.curved ? kCurveStep : kStraightStep))));
    const float step = span / float(pieces);
    const float climb = std::sqrt(1 + road.slope * road.slope);
    const float pieceLength = step * climb + (road.curved ? kOverlap : 0);
    const float kerbAt = road.width * 0.5f + kKerbWidth * 0.5f;
    for (int i = 0; i < pieces; ++i) {
        const Pose p = road.poseAt(road.from + step * (float(i) + 0.5f));
        engine::MeshRenderer& deck = Unshadowed(CourseKit::Piece(
            parent, "Deck", kit.deckPiece, road.paint, p.position - p.up * (kDeckThickness * 0.5f),
            p.rotation, {road.width, kDeckThickness, pieceLength}));
        for (float side : {-1.0f, 1.0f}) {
            const bool red = (i + (side > 0 ? 1 : 0)) % 2 == 0;
            CourseKit::Piece(parent, "Kerb", kit.kerbPiece, red ? kit.kerbRed : kit.kerbWhite,
                             p.position + p.right * (side * kerbAt) + p.up * kKerbRaise, p.rotation,
                             {kKerbWidth, kKerbHeight, pieceLength});
        }
        if (road.curved) Box(deck.gameObject());
        if (i % 2 == 0)
            Unshadowed(CourseKit::Piece(parent, "Girder", kit.box, kit.girder,
                                        p.position - p.up * 0.7f, p.rotation,
                                        {road.width + 1.6f, 0.5f, 0.6f}));
    }
    if (!road.curved) {
        // One collider for the whole straight: no seams for the wheels to find.
        const Pose mid = road.poseAt((road.from + road.to) * 0.5f);
        const float length = span * climb;
        GameObject& surface = GameObject::Create("Road Collider", &parent);
        surface.transform().SetPositionAndRotation(mid.position - mid.up * (kDeckThickness * 0.5f),
                                                   mid.rotation);
        Box(surface, {road.width, kDeckThickness, length});
    }
    // The ends are open boxes; where nothing follows, a plate closes them. Kept just under
    // the road's top, so it never shows as a seam on it.
    for (float end : {road.from, road.to}) {
        const Pose p = road.poseAt(end);
        Unshadowed(CourseKit::Piece(parent, "Edge", kit.box, kit.girder,
                                    p.position - p.up * (kDeckThickness * 0.5f + 0.02f), p.rotation,
                                    {road.width, kDeckThickness - 0.04f, kEdgeDepth}));
        for (float side : {-1.0f, 1.0f})
            Unshadowed(CourseKit::Piece(parent, "Kerb Edge", kit.box, kit.kerbWhite,
                                        p.position + p.right * (side * kerbAt) + p.up * kKerbRaise,
                                        p.rotation, {kKerbWidth, kKerbHeight - 0.02f, kEdgeDepth}));
    }
}

// The piece's own stretch of the course line.
Road Along(LevelBuild& b, const PlacedObject& placed) {
    const CourseLine::Shape& shape = b.line.PieceShape(placed.piece);
    Road road;
    road.poseAt = [&line = b.line, piece = placed.piece](float local) {
        return line.AtPiece(piece, local);
    };
    road.to = shape.length;
    road.width = b.Width(placed.fields);
    road.slope = shape.rise / shape.length;
    road.curved = shape.turnDegrees != 0 || shape.bankDegrees != 0;
    road.paint = b.Paint(placed.fields);
    return road;
}

// Where the piece starts, for things built on its first pose.
Pose StartOf(const LevelBuild& b, const PlacedObject& placed) {
    return b.line.AtPiece(placed.piece, 0);
}

GameObject& Root(LevelBuild& b, const PlacedObject& placed, const char* name) {
    GameObject& root = GameObject::Create(placed.id.empty() ? name : placed.id, &b.course);
    const Pose start = StartOf(b, placed);
    root.transform().SetPositionAndRotation(start.position, Level(start));
    return root;
}

// The fields every road piece has besides its own: its width and its deck colour.
std::vector<FieldSpec> With(std::vector<FieldSpec> fields) {
    fields.push_back(FieldSpec::Optional("width", FieldType::Number, FieldRange::Positive));
    fields.push_back(FieldSpec::Optional("paint", FieldType::Text));
    fields.back().choices = LevelFile::PaintNames();
    return fields;
}

void BuildRoad(const PlacedObject& placed, LevelBuild& b) {
    GameObject& root = Root(b, placed, "Road");
    LayRoad(b, root.transform(), Along(b, placed));
    b.Register(placed, root);
}

CourseLine::Shape CurveShape(const LevelFields& f, float bank) {
    const float angle = f.Number("angle");
    const float length = f.Number("radius") * std::abs(angle) * engine::Math::Deg2Rad;
    return {length, angle, f.Number("rise"), angle < 0 ? -bank : bank};
}

void CheckTurn(const LevelFields& f, const LevelObjectType::Fail& fail) {
    if (f.Number("angle") == 0) fail("angle", "must turn: 0 degrees is a straight");
    if (std::abs(f.Number("angle")) > 360) fail("angle", "must be within -360 to 360 degrees");
}

// A kicker: a wedge standing on the road, climbing to its lip.
void BuildRamp(const PlacedObject& placed, LevelBuild& b) {
    GameObject& root = Root(b, placed, "Ramp");
    const Pose start = StartOf(b, placed);
    const Quaternion level = Level(start);
    const float length = placed.fields.Number("length"), height = placed.fields.Number("height");
    const float width = b.Width(placed.fields);
    const Vector3 ahead = level * engine::Vec3::forward;

    Road base = Along(b, placed);
    base.slope = 0;
    base.poseAt = [start, level, ahead](float local) {
        Pose p = start;
        p.position = start.position + ahead * local;
        p.rotation = level;
        p.forward = ahead;
        p.right = level * engine::Vec3::right;
        p.up = engine::Vec3::up;
        return p;
    };
    LayRoad(b, root.transform(), base);

    const Vector3 middle = start.position + ahead * (length * 0.5f) + Vector3(0, height * 0.5f, 0);
    engine::MeshRenderer& wedge =
        CourseKit::Piece(root.transform(), "Wedge", b.kit.ramp,
                         placed.piece % 2 ? b.kit.rampOrange : b.kit.rampYellow, middle, level,
                         {width, height, length});
    if (placed.fields.Bool("pathReplaces")) {
        wedge.gameObject().AddComponent<engine::MeshCollider>().SetMesh(b.ColliderMesh(b.kit.ramp));
    } else {
        // A slab whose top is the wedge's slope, which passes through the wedge's middle.
        const float angle = std::atan2(height, length) * engine::Math::Rad2Deg;
        const Quaternion tilt = level * Euler(-angle, 0, 0);
        GameObject& slab = GameObject::Create("Ramp Collider", &root.transform());
        slab.transform().SetPositionAndRotation(
            middle - (tilt * engine::Vec3::up) * (kRampSlab * 0.5f), tilt);
        Box(slab, {width, kRampSlab, std::sqrt(length * length + height * height)});
    }
    b.Register(placed, root);
}

// A girder to balance along, with nothing either side of it.
void BuildBeam(const PlacedObject& placed, LevelBuild& b) {
    GameObject& root = Root(b, placed, "Beam");
    const CourseLine::Shape& shape = b.line.PieceShape(placed.piece);
    const Pose mid = b.line.AtPiece(placed.piece, shape.length * 0.5f);
    const float climb = std::sqrt(shape.length * shape.length + shape.rise * shape.rise);
    engine::MeshRenderer& beam =
        CourseKit::Piece(root.transform(), "Girder", b.kit.box, b.kit.girder,
                         mid.position - mid.up * (kDeckThickness * 0.5f), mid.rotation,
                         {placed.fields.Number("width"), kDeckThickness, climb});
    Box(beam.gameObject());
    b.Register(placed, root);
}

// Steps of stepLength each, each stepRise higher (negative: lower) than the last.
void BuildStairs(const PlacedObject& placed, LevelBuild& b) {
    GameObject& root = Root(b, placed, "Stairs");
    const Pose start = StartOf(b, placed);
    const Quaternion level = Level(start);
    const Vector3 ahead = level * engine::Vec3::forward, right = level * engine::Vec3::right;
    const int steps = placed.fields.Integer("steps");
    const float run = placed.fields.Number("stepLength"), rise = placed.fields.Number("stepRise");
    const float width = b.Width(placed.fields);
    const std::shared_ptr<engine::Material> paint = b.Paint(placed.fields);
    for (int i = 0; i < steps; ++i) {
        const float top = float(i + 1) * rise;
        // Climbing steps stand on the road below; falling ones are slabs.
        const float tall = rise > 0 ? top + kDeckThickness : kDeckThickness;
        const Vector3 foot = start.position + ahead * (run * (float(i) + 0.5f));
        engine::MeshRenderer& step = Unshadowed(
            CourseKit::Piece(root.transform(), "Step", b.kit.box, paint,
                             foot + Vector3(0, top - tall * 0.5f, 0), level, {width, tall, run}));
        Box(step.gameObject());
        for (float side : {-1.0f, 1.0f}) {
            CourseKit::Piece(root.transform(), "Kerb", b.kit.box,
                             i % 2 ? b.kit.kerbWhite : b.kit.kerbRed,
                             foot + right * (side * (width + kKerbWidth) * 0.5f) +
                                 Vector3(0, top + kKerbRaise, 0),
                             level, {kKerbWidth, kKerbHeight, run});
        }
    }
    b.Register(placed, root);
}

void CheckStairs(const LevelFields& f, const LevelObjectType::Fail& fail) {
    if (f.Number("stepRise") == 0) fail("stepRise", "must not be 0: that is a straight");
}

// A full loop standing on the road, ridden on a scripted path: a trigger before its foot
// binds Mission.AssignRout with the loop's path (after Mission.SetPathSpeed, when the piece
// names a speed). Its exit runs beside its entry, shift metres to the right, so neither lane
// passes through the ring; the ring is a mesh collider, off while the path rides it.
void BuildLoop(const PlacedObject& placed, LevelBuild& b) {
    const CourseLine::Shape& shape = b.line.PieceShape(placed.piece);
    const float length = shape.length, shift = shape.shift;
    const float radius = placed.fields.Number("radius");
    const float width = b.Width(placed.fields);
    const Pose start = StartOf(b, placed);
    auto lane = [start](float across) {
        return [start, across](float local) {
            Pose p = start;
            p.position = start.At(across, 0, local);
            return p;
        };
    };
    const Pose foot = lane(0)(length * 0.5f);

    GameObject& root = GameObject::Create(placed.id.empty() ? "Loop" : placed.id, &b.course);
    root.transform().SetPositionAndRotation(foot.position, foot.rotation);
    Road road = Along(b, placed);
    road.poseAt = lane(0);
    road.to = length * 0.5f + radius * 0.5f;
    LayRoad(b, root.transform(), road);
    road.poseAt = lane(shift);
    road.from = length * 0.5f - radius * 0.5f;
    road.to = length;
    LayRoad(b, root.transform(), road);

    const Vector3 centre = foot.At(0, radius);
    const float widen = width / (2 * CourseKit::loopTube);
    const std::shared_ptr<const engine::Mesh> ring = b.kit.Loop(radius, shift / widen);
    engine::MeshRenderer& hoop = CourseKit::Piece(root.transform(), "Ring", ring, b.kit.loopGlass,
                                                  centre, foot.rotation, {widen, 1, 1});
    hoop.gameObject().AddComponent<engine::MeshCollider>().SetMesh(b.ColliderMesh(ring));

    // In along the road, once round the inside (each waypoint's up towards the centre, moving
    // across with the ring), out along the exit lane.
    Transform& points = GameObject::Create("Waypoints", &root.transform()).transform();
    std::vector<Transform*> waypoints;
    auto waypoint = [&](const Vector3& position, const Vector3& up) {
        Transform& w = GameObject::Create("Waypoint", &points).transform();
        const Vector3 forward = glm::normalize(glm::cross(foot.right, up));
        w.SetPositionAndRotation(position, engine::Math::LookRotation(forward, up));
        waypoints.push_back(&w);
    };
    waypoint(foot.At(0, 0, -kLoopEntry), foot.up);
    auto onRing = [&](float turn) {
        const float a = turn * 360 * engine::Math::Deg2Rad;
        const Vector3 towardsCentre = foot.up * std::cos(a) - foot.forward * std::sin(a);
        return std::pair{centre + foot.right * (shift * turn), towardsCentre};
    };
    for (int k = 0; k <= kLoopWaypoints; ++k) {
        const auto [axis, towardsCentre] = onRing(float(k) / kLoopWaypoints);
        waypoint(axis - towardsCentre * radius, towardsCentre);
    }
    // Coins round the inside, evenly, a rider's height off the ring, where the path carries
    // the bike through them.
    const int coins = placed.fields.Integer("coins");
    for (int c = 1; c <= coins; ++c) {
        const auto [axis, towardsCentre] = onRing(float(c) / float(coins + 1));
        PlaceCoin(b, axis - towardsCentre * (radius - 1.2f),
                  engine::Math::LookRotation(glm::cross(foot.right, towardsCentre), towardsCentre));
    }
    waypoint(foot.At(shift, 0, kLoopExit), foot.up);
    root.AddComponent<engine::WaypointPath>().SetWaypoints(waypoints);

    GameObject& entry = GameObject::Create("Loop Entry", &root.transform());
    entry.transform().SetPositionAndRotation(foot.At(0, 1.2f, -kLoopEntry - 1), foot.rotation);
    auto& zone = entry.AddComponent<engine::BoxCollider>();
    zone.SetIsTrigger(true);
    zone.SetSize({width, 2.4f, 1});
    Trigger& trigger = entry.AddComponent<Trigger>();
    if (placed.fields.Has("pathSpeed"))
        trigger.events.onTriggerEnter.AddBinding(
            {&b.mission, "Mission", "SetPathSpeed", placed.fields.Number("pathSpeed")});
    trigger.events.onTriggerEnter.AddBinding(
        {&b.mission, "Mission", "AssignRout", engine::Ref<GameObject>(&root)});
    b.Register(placed, root, {{"onTriggerEnter", &trigger.events.onTriggerEnter}});
}

float LoopLength(const LevelFields& f) {
    return 2 * (f.Number("radius") + kLoopLeastLength);
}

void CheckLoop(const LevelFields& f, const LevelObjectType::Fail& fail) {
    if (f.Has("length") && f.Number("length") < LoopLength(f))
        fail("length", "must leave road either side of the ring: at least " +
                           std::to_string(int(std::ceil(LoopLength(f)))) + " m for its radius");
}

// A platform across a gap of the road, a kinematic body gliding to and fro.
void BuildMovingPlatform(const PlacedObject& placed, LevelBuild& b) {
    const LevelFields& f = placed.fields;
    const float length = b.line.PieceShape(placed.piece).length;
    const float width = b.Width(f), travel = f.Number("travel");
    const std::string axis = f.Text("axis");
    const Pose mid = b.line.AtPiece(placed.piece, length * 0.5f);
    const float platform = axis == "along" ? f.Number("platformLength") : length - 0.3f;
    const Vector3 centre = mid.position - mid.up * (kDeckThickness * 0.5f);
    Vector3 from = centre, to = centre;
    if (axis == "across") {
        from -= mid.right * (travel * 0.5f);
        to += mid.right * (travel * 0.5f);
    } else if (axis == "up") {
        from -= mid.up * travel;
    } else {
        from -= mid.forward * ((length - platform) * 0.5f);
        to += mid.forward * ((length - platform) * 0.5f);
    }

    GameObject& root =
        GameObject::Create(placed.id.empty() ? "Moving Platform" : placed.id, &b.course);
    root.transform().SetPositionAndRotation(from, mid.rotation);
    Box(root, {width, kDeckThickness, platform});
    engine::Rigidbody& body = root.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetMass(500);
    MovingPlatform& mover = root.AddComponent<MovingPlatform>();
    mover.from = from;
    mover.to = to;
    mover.period = f.Number("period");
    mover.phase = f.Number("phase");

    const Quaternion none(1, 0, 0, 0);
    auto part = [&](const char* name, auto mesh, auto material, Vector3 at, Vector3 size) {
        engine::MeshRenderer& r =
            CourseKit::Piece(root.transform(), name, mesh, material, {}, none, size);
        r.transform().SetLocalPosition(at);
        r.transform().SetLocalRotation(none);
        return &r;
    };
    Unshadowed(*part("Deck", b.kit.box, b.Paint(f), {}, {width, kDeckThickness, platform}));
    for (float side : {-1.0f, 1.0f})
        part("Stripe", b.kit.box, side > 0 ? b.kit.kerbRed : b.kit.kerbWhite,
             {side * (width * 0.5f - 0.2f), kDeckThickness * 0.5f + 0.01f, 0},
             {0.4f, 0.02f, platform});
    Unshadowed(*part("Girder", b.kit.box, b.kit.girder, {0, -0.55f, 0},
                     {width * 0.6f, 0.5f, platform * 0.8f}));
    b.Register(placed, root);
}

void CheckMovingPlatform(const LevelFields& f, const LevelObjectType::Fail& fail) {
    if (f.Text("axis") != "along") return;
    if (!f.Has("platformLength"))
        fail("platformLength", "is needed when the platform moves along the road");
}

}  // namespace

void RegisterTrackPieces(LevelObjectFactories& table) {
    using F = FieldSpec;
    const FieldRange positive = FieldRange::Positive;
    table.Register(
        {"straight",
         Kind::Piece,
         With({F::Required("length", FieldType::Number, positive), F::Number("rise", 0)}),
         {},
         {},
         [](const LevelFields& f, float) {
             return CourseLine::Shape{f.Number("length"), 0, f.Number("rise"), 0};
         },
         {},
         BuildRoad});
    table.Register(
        {"curve",
         Kind::Piece,
         With({F::Required("angle", FieldType::Number),
               F::Required("radius", FieldType::Number, positive), F::Number("rise", 0)}),
         {},
         {},
         [](const LevelFields& f, float) { return CurveShape(f, 0); },
         CheckTurn,
         BuildRoad});
    table.Register({"bankedCurve",
                    Kind::Piece,
                    With({F::Required("angle", FieldType::Number),
                          F::Required("radius", FieldType::Number, positive),
                          F::Required("bank", FieldType::Number, positive), F::Number("rise", 0)}),
                    {},
                    {},
                    [](const LevelFields& f, float) { return CurveShape(f, f.Number("bank")); },
                    [](const LevelFields& f, const LevelObjectType::Fail& fail) {
                        CheckTurn(f, fail);
                        if (f.Number("bank") >= 60) fail("bank", "must be below 60 degrees");
                    },
                    BuildRoad});
    table.Register(
        {"ramp",
         Kind::Piece,
         With({F::Required("length", FieldType::Number, positive),
               F::Required("height", FieldType::Number, positive), F::Flag("pathReplaces", false)}),
         {},
         {},
         [](const LevelFields& f, float) {
             return CourseLine::Shape{f.Number("length"), 0, f.Number("height"), 0};
         },
         {},
         BuildRamp});
    table.Register({"gap",
                    Kind::Piece,
                    {F::Required("length", FieldType::Number, positive),
                     F::Number("drop", 0, FieldRange::Any)},
                    {},
                    {},
                    [](const LevelFields& f, float) {
                        return CourseLine::Shape{f.Number("length"), 0, -f.Number("drop"), 0};
                    },
                    {},
                    [](const PlacedObject& placed, LevelBuild& b) {
                        // Nothing to build: the road simply stops and starts again.
                        b.Register(placed, Root(b, placed, "Gap"));
                    }});
    table.Register({"beam",
                    Kind::Piece,
                    {F::Required("length", FieldType::Number, positive),
                     F::Number("width", 1.4f, positive), F::Number("rise", 0)},
                    {},
                    {},
                    [](const LevelFields& f, float) {
                        return CourseLine::Shape{f.Number("length"), 0, f.Number("rise"), 0};
                    },
                    {},
                    BuildBeam});
    table.Register({"stairs",
                    Kind::Piece,
                    With({F::Required("steps", FieldType::Integer, positive),
                          F::Number("stepLength", 2, positive), F::Number("stepRise", -0.25f)}),
                    {},
                    {},
                    [](const LevelFields& f, float) {
                        const float steps = float(f.Integer("steps"));
                        return CourseLine::Shape{steps * f.Number("stepLength"), 0,
                                                 steps * f.Number("stepRise"), 0};
                    },
                    CheckStairs,
                    BuildStairs});
    table.Register({"loop",
                    Kind::Piece,
                    With({F::Number("radius", 10, positive),
                          F::Optional("length", FieldType::Number, positive),
                          F::Optional("shift", FieldType::Number),
                          F::Optional("pathSpeed", FieldType::Number, positive),
                          F::Whole("coins", 0, FieldRange::NonNegative)}),
                    {"onTriggerEnter"},
                    {"WaypointPath"},
                    [](const LevelFields& f, float deckWidth) {
                        // Beside the entry by a road's width and a little more: the ring's
                        // foot in one lane stays clear of the other.
                        const float width = f.Number("width", deckWidth);
                        return CourseLine::Shape{f.Number("length", LoopLength(f)), 0, 0, 0,
                                                 f.Number("shift", width + 2)};
                    },
                    CheckLoop,
                    BuildLoop});
    table.Register(
        {"movingPlatform",
         Kind::Piece,
         With({F::Required("length", FieldType::Number, positive),
               F::Choice("axis", "across", {"across", "up", "along"}),
               F::Number("travel", 3, FieldRange::NonNegative), F::Number("period", 6, positive),
               F::Number("phase", 0), F::Optional("platformLength", FieldType::Number, positive)}),
         {},
         {},
         [](const LevelFields& f, float) {
             return CourseLine::Shape{f.Number("length"), 0, 0, 0};
         },
         CheckMovingPlatform,
         BuildMovingPlatform});
}
