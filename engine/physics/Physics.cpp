/*
 * Answers ray casts, shape sweeps and overlap tests against the current physics world. Each query
 * gets the world through Ready, which flushes it first, then checks its arguments, converts them
 * to Bullet types and runs a collector limited by the filter. Raw hits carry a fraction of the
 * cast, so the length that was really cast travels with them until ToHit turns them into engine
 * hits. The sphere variants and CheckSphere are thin wrappers over ShapeCast and Overlap.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/QueryCallbacks.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {
namespace {

using namespace detail;

// Longer rays lose too much precision in single-precision floats to be worth casting.
constexpr float kLongestCast = 100000;

// Null when there is no world, which every query treats as finding nothing. Flushing here means no
// query can forget to do it before it reads the world.
WorldImpl* Ready() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return nullptr;
    world->impl().Flush();
    return &world->impl();
}

// Checks a cast's numbers; gives the unit direction and the length to cast.
bool CastArguments(const char* query, const Vector3& origin, const Vector3& direction,
                   float maxDistance, btVector3& unit, float& length) {
    const float magnitude = glm::length(direction);
    // An infinite maxDistance is accepted, since it is the default and is cut further down; only
    // NaN is refused.
    if (!IsFinite(origin) || !IsFinite(direction) || magnitude <= 0 || std::isnan(maxDistance)) {
        Log::Error(std::string("Physics.") + query +
                   ": the origin, direction or distance is not usable (a direction must be "
                   "finite and not zero)");
        return false;
    }
    // A zero or negative distance is a valid way to ask for nothing, so it fails without a log
    // line.
    if (maxDistance <= 0) return false;
    // Direction (0, 0, 5) becomes (0, 0, 1), so its magnitude never affects the reach. A
    // maxDistance of infinity gives a length of 100000.
    unit = ToBt(direction / magnitude);
    length = std::min(maxDistance, kLongestCast);
    return true;
}

// All sizes must be finite, but only those the kind uses must be positive: CastShape::Sphere
// leaves height at 0 and still passes.
bool ShapeArguments(const CastShape& s) {
    bool ok = IsFinite(s.radius) && IsFinite(s.halfExtents) && IsFinite(s.height);
    switch (s.kind) {
        case CastShape::Kind::Sphere:
            ok = ok && s.radius > 0;
            break;
        case CastShape::Kind::Box:
            ok = ok && s.halfExtents.x > 0 && s.halfExtents.y > 0 && s.halfExtents.z > 0;
            break;
        case CastShape::Kind::Capsule:
        case CastShape::Kind::Cylinder:
            ok = ok && s.radius > 0 && s.height > 0 && s.axis >= 0 && s.axis <= 2;
            break;
    }
    if (!ok)
        Log::Error(
            "Physics: a cast or overlap shape needs finite, positive sizes and an axis of 0..2");
    return ok;
}

std::unique_ptr<btConvexShape> MakeShape(const CastShape& s) {
    switch (s.kind) {
        case CastShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(s.radius);
        case CastShape::Kind::Box:
            return std::make_unique<btBoxShape>(ToBt(s.halfExtents));
        case CastShape::Kind::Capsule: {
            // Bullet's capsule height counts only the part between the cap centres, while ours
            // includes the caps. Radius 0.5 and height 2 give 1; height 0.8 would give -0.2, so it
            // is clamped to 0 and the capsule becomes a sphere.
            float cylinder = std::max(0.0f, s.height - 2 * s.radius);
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
            return std::make_unique<btCapsuleShape>(s.radius, cylinder);
        }
        case CastShape::Kind::Cylinder: {
            // Bullet's cylinders take half extents, with the half height on the cylinder's own
            // axis. Radius 0.25 and height 2 along X give (1, 0.25, 0.25).
            float half = s.height / 2;
            if (s.axis == 0)
                return std::make_unique<btCylinderShapeX>(btVector3(half, s.radius, s.radius));
            if (s.axis == 2)
                return std::make_unique<btCylinderShapeZ>(btVector3(s.radius, s.radius, half));
            return std::make_unique<btCylinderShape>(btVector3(s.radius, half, s.radius));
        }
    }
    return nullptr;
}

// length must be the one the cast was made with, after the cut, not the caller's maxDistance. A
// fraction of 0.25 on a cast of length 40 is a distance of 10. A collider without a body leaves
// hit.rigidbody empty.
RaycastHit ToHit(const RawHit& raw, float length) {
    RaycastHit hit;
    hit.point = ToEngine(raw.point);
    hit.normal = ToEngine(raw.normal);
    hit.distance = raw.fraction * length;
    hit.collider = Ref<Collider>(raw.record->collider);
    if (raw.record->body) hit.rigidbody = Ref<Rigidbody>(raw.record->owner);
    return hit;
}

// Shared by Raycast and RaycastAll; all tells the collector which of the two is asking. length is
// set only when the arguments pass, and callers use it only when there are hits.
std::vector<RawHit> CastRay(const char* query, const Vector3& origin, const Vector3& direction,
                            float maxDistance, const QueryFilter& filter, bool all, float& length) {
    WorldImpl* world = Ready();
    btVector3 unit;
    // The world is tested first, so without one bad arguments are not logged either.
    if (!world || !CastArguments(query, origin, direction, maxDistance, unit, length)) return {};
    QueryScope scope(filter);
    btVector3 from = ToBt(origin), to = from + unit * length;
    RayCollector collector(scope, from, to, all);
    world->dynamics().rayTest(from, to, collector);
    // Raycast takes the front element and RaycastAll promises nearest first, so both depend on
    // this order.
    collector.Sort();
    return collector.hits;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, const QueryFilter& filter) {
    float length = 0;
    std::vector<RawHit> hits =
        CastRay("Raycast", origin, direction, maxDistance, filter, false, length);
    // On a miss hit is left untouched, so callers must look at it only after a true result.
    if (hits.empty()) return false;
    hit = ToHit(hits.front(), length);
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      const QueryFilter& filter) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, filter);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, const QueryFilter& filter) {
    float length = 0;
    std::vector<RaycastHit> out;
    // CastRay has finished and filled length before the loop body first runs, so ToHit sees the
    // real value.
    for (const RawHit& raw :
         CastRay("RaycastAll", origin, direction, maxDistance, filter, true, length))
        out.push_back(ToHit(raw, length));
    return out;
}

bool Physics::ShapeCast(const CastShape& shape, const Vector3& origin, const Quaternion& rotation,
                        const Vector3& direction, RaycastHit& hit, float maxDistance,
                        const QueryFilter& filter) {
    WorldImpl* world = Ready();
    btVector3 unit;
    float length = 0;
    // The checks run left to right and stop at the first failure, so a distance of zero or less
    // returns before the shape is looked at.
    if (!world || !CastArguments("ShapeCast", origin, direction, maxDistance, unit, length) ||
        !ShapeArguments(shape))
        return false;
    if (!IsFinite(rotation)) {
        Log::Error("Physics.ShapeCast: the rotation is not finite");
        return false;
    }
    std::unique_ptr<btConvexShape> cast = MakeShape(shape);
    QueryScope scope(filter);
    SweepCollector collector(scope);
    // Callers may pass a finite rotation that is not of unit length; Bullet expects a unit
    // quaternion.
    btQuaternion q = ToBt(glm::normalize(rotation));
    // Both ends share one rotation, so the shape slides along the direction without turning.
    btTransform from(q, ToBt(origin)), to(q, ToBt(origin) + unit * length);
    world->dynamics().convexSweepTest(cast.get(), from, to, collector);
    if (collector.hits.empty()) return false;
    hit = ToHit(collector.hits.front(), length);
    return true;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, const QueryFilter& filter) {
    return ShapeCast(CastShape::Sphere(radius), origin, Math::Identity(), direction, hit,
                     maxDistance, filter);
}

std::vector<Ref<Collider>> Physics::Overlap(const CastShape& shape, const Vector3& center,
                                            const Quaternion& rotation, const QueryFilter& filter) {
    WorldImpl* world = Ready();
    if (!world || !ShapeArguments(shape)) return {};
    if (!IsFinite(center) || !IsFinite(rotation)) {
        Log::Error("Physics.Overlap: the centre or rotation is not finite");
        return {};
    }
    std::unique_ptr<btConvexShape> query = MakeShape(shape);
    // A temporary object that gives the query shape a place in space; it is not added to the world
    // here. It keeps only a raw pointer to the shape, so query is declared first and outlives it.
    btCollisionObject scratch;
    scratch.setCollisionShape(query.get());
    btTransform pose(ToBt(glm::normalize(rotation)), ToBt(center));
    scratch.setWorldTransform(pose);
    QueryScope scope(filter);
    std::vector<Ref<Collider>> out;
    for (ColliderRecord* record :
         CollectOverlaps(*world, ShapeAt{query.get(), pose, &scratch}, scope))
        out.emplace_back(record->collider);
    return out;
}

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vector3& center, float radius,
                                                  const QueryFilter& filter) {
    return Overlap(CastShape::Sphere(radius), center, Math::Identity(), filter);
}

bool Physics::CheckSphere(const Vector3& center, float radius, const QueryFilter& filter) {
    // A refused centre or radius also reads as false, with the reason in the log.
    return !OverlapSphere(center, radius, filter).empty();
}

}  // namespace engine
