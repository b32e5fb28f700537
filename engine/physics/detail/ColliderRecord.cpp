/*
 * Works out where a collider sits, in the world and relative to its body. RememberChain stores the
 * transforms from the collider up to its owner or the root; ChainUnchanged and PlaceOnBodyNow
 * later show whether that path or the poses along it differ.
 */
#include "engine/physics/detail/ColliderRecord.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"

namespace engine::detail {

ObjectInfo* ObjectInfo::Of(const btCollisionObject* object) {
    return object ? static_cast<ObjectInfo*>(object->getUserPointer()) : nullptr;
}

ColliderRecord::Pose ColliderRecord::PoseOf(const Transform& t) {
    return {t.position(), t.rotation(), t.lossyScale()};
}

btTransform ColliderRecord::WorldTransform() const {
    // Uses the pose last taken over, not the live transform, and needs shape to be set.
    return ToBt(pose.position, pose.rotation) * shape->offset();
}

ColliderRecord::PlaceOnBody ColliderRecord::PlaceOnBodyNow() const {
    PlaceOnBody place;
    if (chain.empty()) return place;
    // The last link is left out because it is the owner: a chain of collider, arm and body gives
    // two local poses plus the body's scale.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        place.links.push_back(
            {chain[i]->localPosition(), chain[i]->localRotation(), chain[i]->localScale()});
    place.ownerScale = chain.back()->lossyScale();
    return place;
}

bool ColliderRecord::ChainUnchanged() const {
    const Transform* t = &collider->transform();
    for (const Transform* link : chain) {
        // Stored pointers are compared but not followed, so a link whose transform is gone does no
        // harm here.
        if (t != link) return false;
        t = t->parent();
    }
    // A chain that ends at a body stops there; one that ends at a root must still do.
    return chainEndsAtOwner || t == nullptr;
}

void ColliderRecord::RememberChain(const Transform* owner) {
    chain.clear();
    chainEndsAtOwner = owner != nullptr;
    // With no owner the walk runs to the root; otherwise the owner is the last link stored.
    for (const Transform* t = &collider->transform(); t; t = t->parent()) {
        chain.push_back(t);
        if (t == owner) break;
    }
}

}  // namespace engine::detail
