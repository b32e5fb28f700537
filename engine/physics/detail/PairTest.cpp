#include "engine/physics/detail/PairTest.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

namespace engine::detail {
namespace {

// Notes only whether any point touches; nothing goes into a persistent manifold.
class TouchResult : public btManifoldResult {
public:
    using btManifoldResult::btManifoldResult;
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        touching = touching || depth <= 0;
    }
    bool touching = false;
};

}  // namespace

bool Overlaps(btCollisionWorld& world, const ShapeAt& a, const ShapeAt& b) {
    // Two convex shapes need only GJK: it measures the distance between their cores (the
    // shapes without their margins) and says when those overlap, without the costly
    // penetration depth a contact would want.
    if (a.shape->isConvex() && b.shape->isConvex()) {
        auto* ca = static_cast<const btConvexShape*>(a.shape);
        auto* cb = static_cast<const btConvexShape*>(b.shape);
        btGjkEpaSolver2::sResults result;
        btVector3 guess = b.transform.getOrigin() - a.transform.getOrigin();
        if (!btGjkEpaSolver2::Distance(ca, a.transform, cb, b.transform, guess, result))
            return result.status != btGjkEpaSolver2::sResults::GJK_Failed;
        return result.distance <= ca->getMargin() + cb->getMargin();
    }
    btCollisionObjectWrapper wa(nullptr, a.shape, a.object, a.transform, -1, a.index);
    btCollisionObjectWrapper wb(nullptr, b.shape, b.object, b.transform, -1, b.index);
    btDispatcher* dispatcher = world.getDispatcher();
    btCollisionAlgorithm* algorithm =
        dispatcher->findAlgorithm(&wa, &wb, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    if (!algorithm) return false;
    TouchResult result(&wa, &wb);
    algorithm->processCollision(&wa, &wb, world.getDispatchInfo(), &result);
    algorithm->~btCollisionAlgorithm();
    dispatcher->freeCollisionAlgorithm(algorithm);
    return result.touching;
}

}  // namespace engine::detail
