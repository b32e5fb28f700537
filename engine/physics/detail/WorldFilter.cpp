/*
 * Decides in three stages which pairs may touch. PairFilter refuses a pair before Bullet stores
 * it, WorldDispatcher gives no contact generation to stored pairs in which one object has no
 * contact response, and the child-shape hooks test single colliders inside compounds. The layer
 * masks come from the records that objects and shapes carry as user pointers.
 */
#include "engine/physics/detail/WorldFilter.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/detail/BodyRecord.h"
#include "engine/physics/detail/ColliderRecord.h"

namespace engine::detail {
namespace {

bool Dynamic(const ObjectInfo& o) {
    return o.body && o.body->dynamic();
}

// A body's masks are the union of its colliders' masks, so two objects can pass PairAllowed
// although some of their colliders must not touch. This test settles each pair of shapes; shapes
// without a record collide.
bool ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
    auto* ra = static_cast<const ColliderRecord*>(a->getUserPointer());
    auto* rb = static_cast<const ColliderRecord*>(b->getUserPointer());
    if (!ra || !rb) return true;
    return (ra->collidesWith & rb->layers) != 0;
}

}  // namespace

bool PairAllowed(const ObjectInfo& a, const ObjectInfo& b) {
    if (a.body && a.body == b.body) return false;
    if (a.trigger || b.trigger) {
        if (!a.body && !b.body) return false;
    } else if (!Dynamic(a) && !Dynamic(b)) {
        return false;
    }
    return (a.collidesWith & b.layers) != 0;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
    auto* a = ObjectInfo::Of(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    auto* b = ObjectInfo::Of(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    return a && b && PairAllowed(*a, *b);
}

bool WorldDispatcher::needsCollision(const btCollisionObject* body0,
                                     const btCollisionObject* body1) {
    if (!body0->hasContactResponse() || !body1->hasContactResponse()) return false;
    return btCollisionDispatcher::needsCollision(body0, body1);
}

void InstallChildShapeFilter() {
    // Bullet calls the first hook for a compound against a single shape and the second for two
    // compounds.
    gCompoundChildShapePairCallback = ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = ChildShapesCollide;
}

void RemoveChildShapeFilter() {
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
}

}  // namespace engine::detail
