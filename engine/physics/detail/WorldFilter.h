#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace engine::detail {

struct ObjectInfo;

// Which pairs of objects the world looks at: never two parts of one body, never two
// objects without a dynamic body for contacts, never two without any body for triggers,
// and never layers the matrix keeps apart.
bool PairAllowed(const ObjectInfo& a, const ObjectInfo& b);

// Broadphase side of the rule above.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
};

// Keeps triggers out of Bullet's narrowphase: their overlaps are computed after the step
// from exact pair tests, so the solver and the swept (continuous) tests never see them.
class WorldDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
};

// Filters the child shapes of compound bodies by their colliders' layers. Bullet takes this
// as a process-wide hook; only one physics world exists at a time.
void InstallChildShapeFilter();
void RemoveChildShapeFilter();

}  // namespace engine::detail
