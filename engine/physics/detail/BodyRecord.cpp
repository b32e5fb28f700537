/*
 * Ties a Bullet body to its component and converts between the object's pose and Bullet's pose at
 * the centre of mass. Moving the body also moves its attached triggers, and contacts on the
 * compound are traced back to a collider.
 */
#include "engine/physics/detail/BodyRecord.h"

#include <limits>

#include "engine/physics/detail/ColliderRecord.h"

namespace engine::detail {

BodyRecord::BodyRecord(WorldImpl& w, Rigidbody& r, std::uint64_t s)
    : ObjectInfo(Kind::Body),
      world(&w),
      rigidbody(&r),
      serial(s),
      compound(std::make_unique<btCompoundShape>()) {
    ObjectInfo::body = this;
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, compound.get(), btVector3(1, 1, 1));
    body = std::make_unique<btRigidBody>(info);
    // ObjectInfo::Of casts the untyped pointer back to ObjectInfo*, so exactly that type has to be
    // stored.
    body->setUserPointer(static_cast<ObjectInfo*>(this));
}

BodyRecord::~BodyRecord() = default;

btTransform BodyRecord::ObjectPose() const {
    // Undoes the pose * comOffset of SetObjectPose: with an offset of (0, 1, 0) and no rotation,
    // an object at (5, 0, 0) has its body at (5, 1, 0).
    return body->getWorldTransform() * comOffset.inverse();
}

void BodyRecord::SetObjectPose(const btTransform& pose, bool teleport) {
    btTransform world = pose * comOffset;
    if (teleport)
        body->setCenterOfMassTransform(world);
    else
        body->setWorldTransform(world);
    body->activate(true);
    // Attached triggers are Bullet objects of their own and would stay behind.
    PlaceAttached();
}

ColliderRecord* BodyRecord::ChildAt(int reportedIndex, const btVector3& localPoint) const {
    if (children.empty()) return nullptr;
    if (children.size() == 1) return children.front();
    // A triangle index could fall within the range of children by chance, so concaveChild rules it
    // out.
    if (!concaveChild && reportedIndex >= 0 && std::size_t(reportedIndex) < children.size())
        return children[std::size_t(reportedIndex)];
    ColliderRecord* nearest = nullptr;
    btScalar best = std::numeric_limits<btScalar>::max();
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        btVector3 lo, hi;
        compound->getChildShape(i)->getAabb(compound->getChildTransform(i), lo, hi);
        // Clamping the point to the child's box makes the distance 0 inside it. On a tie the
        // earlier child wins.
        btVector3 closest = localPoint;
        closest.setMax(lo);
        closest.setMin(hi);
        btScalar d = closest.distance2(localPoint);
        if (d < best) {
            best = d;
            nearest = children[std::size_t(i)];
        }
    }
    return nearest;
}

void BodyRecord::PlaceAttached() const {
    if (attached.empty()) return;
    btTransform pose = ObjectPose();
    for (ColliderRecord* c : attached) c->object->setWorldTransform(pose * c->local);
}

}  // namespace engine::detail
