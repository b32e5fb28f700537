/*
 * Turns Bullet's broadphase offers and hit results into collider records that pass a query's
 * filter. Whole objects are screened first by AcceptsObject; what survives is resolved to one
 * collider and screened again by Accepts, since one object may carry several colliders. The ray
 * and sweep collectors steer Bullet through the fraction they return, while CollectOverlaps
 * gathers candidates from the broadphase and then runs the exact pair test on each shape. Scopes
 * and filters are held by reference, so they must outlive the collectors that use them.
 */
#include "engine/physics/detail/QueryCallbacks.h"

#include <algorithm>

#include "engine/physics/detail/WorldImpl.h"

namespace engine::detail {
namespace {

ObjectInfo* InfoOf(const btBroadphaseProxy* proxy) {
    return ObjectInfo::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// The record a hit on an object belongs to; index is what Bullet said about the part.
ColliderRecord* HitRecord(const btCollisionObject* object,
                          const btCollisionWorld::LocalShapeInfo* part,
                          const btVector3& worldPoint) {
    // An object without an ObjectInfo yields null, which both collectors treat as a rejected hit.
    ObjectInfo* info = ObjectInfo::Of(object);
    if (!info) return nullptr;
    // ColliderAt takes the point in the object's own frame, hence the inverse transform; a part
    // index of -1 says that Bullet named no part.
    btVector3 local = object->getWorldTransform().inverse() * worldPoint;
    return WorldImpl::ColliderAt(*info, part ? part->m_triangleIndex : -1, local);
}

// A normal Bullet gave in a shape's own frame, turned into world space.
btVector3 WorldNormal(const btCollisionObject* object, const ColliderRecord& record,
                      const btVector3& normal, bool inWorld) {
    if (inWorld) return normal.normalized();
    // Only rotations matter for a normal. For a collider in a body's compound the child's rotation
    // applies first and the object's after it, so the child's basis is multiplied in on the right.
    btMatrix3x3 basis = object->getWorldTransform().getBasis();
    ObjectInfo* info = ObjectInfo::Of(object);
    if (info && info->kind == ObjectInfo::Kind::Body) {
        auto& body = static_cast<BodyRecord&>(*info);
        // The children list and the compound's child shapes share their indices, so the position
        // found here is also the compound's child index. Reordering one without the other would
        // turn normals by the wrong child's rotation.
        auto it = std::find(body.children.begin(), body.children.end(), &record);
        if (it != body.children.end())
            basis = basis *
                    body.compound->getChildTransform(int(it - body.children.begin())).getBasis();
    }
    return (basis * normal).normalized();
}

class ObjectGatherer : public btBroadphaseAabbCallback {
public:
    explicit ObjectGatherer(const QueryScope& scope) : scope_(scope) {}
    bool process(const btBroadphaseProxy* proxy) override {
        ObjectInfo* info = InfoOf(proxy);
        if (info && scope_.AcceptsObject(*info))
            objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*> objects;

private:
    const QueryScope& scope_;
};

}  // namespace

bool QueryScope::AcceptsObject(const ObjectInfo& info) const {
    // Testing ignoreBody for null first matters: without it, an unset filter would match a body
    // record whose rigidbody is null.
    if (filter_.ignoreBody && info.body && info.body->rigidbody == filter_.ignoreBody) return false;
    if (info.trigger && filter_.triggers == QueryTriggerInteraction::Ignore) return false;
    // One shared layer bit is enough: layers 0110 against mask 0100 leaves 0100, so the object
    // passes; against mask 1000 nothing is left and it is refused.
    return (info.layers & filter_.layerMask) != 0;
}

bool QueryScope::Accepts(const ColliderRecord& record) const {
    // A record that no longer has a collider is never reported; the other tests repeat those on
    // the object, now for this one collider.
    if (!record.collider) return false;
    if (filter_.ignoreBody && record.body && record.body->rigidbody == filter_.ignoreBody)
        return false;
    if (record.trigger && filter_.triggers == QueryTriggerInteraction::Ignore) return false;
    return (record.layers & filter_.layerMask) != 0;
}

RayCollector::RayCollector(const QueryScope& scope, const btVector3& from, const btVector3& to,
                           bool all)
    : scope_(scope), from_(from), to_(to), all_(all) {}

bool RayCollector::needsCollision(btBroadphaseProxy* proxy) const {
    ObjectInfo* info = InfoOf(proxy);
    return info && scope_.AcceptsObject(*info);
}

btScalar RayCollector::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                       bool normalInWorld) {
    // Bullet gives only a fraction of the ray, so the point is worked out from the stored ends:
    // 0.25 on a ray from x = 0 to x = 8 is x = 2.
    const btVector3 point = from_.lerp(to_, result.m_hitFraction);
    ColliderRecord* record = HitRecord(result.m_collisionObject, result.m_localShapeInfo, point);
    // A rejected part leaves the limit as it was, so parts behind it are still tried.
    if (!record || !scope_.Accepts(*record)) return m_closestHitFraction;
    RawHit hit{
        record, point,
        WorldNormal(result.m_collisionObject, *record, result.m_hitNormalLocal, normalInWorld),
        result.m_hitFraction};
    // The base class's hasHit() looks at this field, so it is set only once a hit has been
    // accepted.
    m_collisionObject = result.m_collisionObject;
    // One hit is kept per collider, the nearest: fractions 0.6 and then 0.3 on the same record
    // leave 0.3. The limit is returned unchanged, because lowering it would make Bullet drop
    // colliders farther along the ray.
    if (all_) {
        auto same =
            std::find_if(hits.begin(), hits.end(), [&](auto& h) { return h.record == record; });
        if (same == hits.end())
            hits.push_back(hit);
        else if (hit.fraction < same->fraction)
            *same = hit;
        return m_closestHitFraction;
    }
    // In closest mode each nearer hit replaces the last and pulls the limit in. The comparison is
    // strict, so of two hits at the same fraction the first stays.
    if (result.m_hitFraction < m_closestHitFraction) {
        hits.assign(1, hit);
        m_closestHitFraction = result.m_hitFraction;
    }
    return m_closestHitFraction;
}

// Needed after a ray that collects all hits, which are stored in the order Bullet reports them;
// hits at equal fractions keep that order.
void RayCollector::Sort() {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RawHit& a, const RawHit& b) { return a.fraction < b.fraction; });
}

bool SweepCollector::needsCollision(btBroadphaseProxy* proxy) const {
    ObjectInfo* info = InfoOf(proxy);
    return info && scope_.AcceptsObject(*info);
}

btScalar SweepCollector::addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                         bool normalInWorld) {
    // Bullet gives the hit point of a sweep in world space despite the field's name.
    const btVector3 point = result.m_hitPointLocal;
    ColliderRecord* record = HitRecord(result.m_hitCollisionObject, result.m_localShapeInfo, point);
    if (!record || !scope_.Accepts(*record)) return m_closestHitFraction;
    // With the limit at 1, a hit at 0.2 that keep turns down leaves it at 1, so one at 0.5 can
    // still be taken; the limit then becomes 0.5 and a hit at 0.7 is ignored.
    if (result.m_hitFraction < m_closestHitFraction) {
        RawHit hit{record, point,
                   WorldNormal(result.m_hitCollisionObject, *record, result.m_hitNormalLocal,
                               normalInWorld),
                   result.m_hitFraction};
        if (keep && !keep(hit)) return m_closestHitFraction;
        hits.assign(1, hit);
        m_closestHitFraction = result.m_hitFraction;
    }
    return m_closestHitFraction;
}

std::vector<ColliderRecord*> CollectOverlaps(WorldImpl& world, const ShapeAt& query,
                                             const QueryScope& scope) {
    btVector3 lo, hi;
    // The world-space box around the query shape only selects candidates; Overlaps decides below.
    query.shape->getAabb(query.transform, lo, hi);
    ObjectGatherer gatherer(scope);
    world.dynamics().getBroadphase()->aabbTest(lo, hi, gatherer);
    std::vector<ColliderRecord*> found;
    for (const btCollisionObject* object : gatherer.objects)
        world.ForEachShape(object, [&](ColliderRecord& record, const ShapeAt& shape) {
            // The filter goes first, so the costlier exact test runs only for colliders the query
            // could report.
            if (scope.Accepts(record) && Overlaps(world.dynamics(), query, shape))
                found.push_back(&record);
        });
    // Broadphase order depends on Bullet's internal state; sorting by serial makes the result
    // independent of it.
    std::sort(found.begin(), found.end(), [](const ColliderRecord* a, const ColliderRecord* b) {
        return a->serial < b->serial;
    });
    return found;
}

}  // namespace engine::detail
