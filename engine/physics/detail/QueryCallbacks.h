#pragma once

#include <functional>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/detail/PairTest.h"

namespace engine::detail {

struct ColliderRecord;
struct ObjectInfo;
class WorldImpl;

// A query's filter applied to what Bullet offers: whole objects first (cheap), then each
// collider of a body's compound.
class QueryScope {
public:
    explicit QueryScope(const QueryFilter& filter) : filter_(filter) {}
    bool AcceptsObject(const ObjectInfo& info) const;
    bool Accepts(const ColliderRecord& record) const;

private:
    const QueryFilter& filter_;
};

struct RawHit {
    ColliderRecord* record;
    btVector3 point;
    btVector3 normal;
    btScalar fraction;
};

// The closest accepted hit along a ray, or every accepted one (one per collider).
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(const QueryScope& scope, const btVector3& from, const btVector3& to, bool all);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override;
    std::vector<RawHit> hits;  // nearest first

    void Sort();

private:
    const QueryScope& scope_;
    btVector3 from_, to_;
    bool all_;
};

// The closest accepted hit of a swept convex shape.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
public:
    explicit SweepCollector(const QueryScope& scope) : scope_(scope) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorld) override;
    std::vector<RawHit> hits;  // at most one
    // When set, hits it turns down are passed over and the sweep looks on past them.
    std::function<bool(const RawHit&)> keep;

private:
    const QueryScope& scope_;
};

// The accepted colliders that overlap a shape, in the order they joined the world.
std::vector<ColliderRecord*> CollectOverlaps(WorldImpl& world, const ShapeAt& query,
                                             const QueryScope& scope);

}  // namespace engine::detail
