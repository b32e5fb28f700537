#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/Math.h"
#include "engine/physics/detail/ObjectInfo.h"

namespace engine {
class Rigidbody;
}

namespace engine::detail {

struct ColliderRecord;
class WorldImpl;

// The world's side of one rigid body component in the world. Bullet's body sits at the
// centre of mass, turned to the principal axes; comOffset maps the object's frame there.
struct BodyRecord : ObjectInfo {
    BodyRecord(WorldImpl& w, Rigidbody& r, std::uint64_t s);
    ~BodyRecord();

    // The object's pose as the simulation has it.
    btTransform ObjectPose() const;
    // teleport: no sweep (a kinematic body moved without one pushes nothing on its way).
    void SetObjectPose(const btTransform& pose, bool teleport);
    // The solid collider a contact or hit on the compound belongs to. Bullet reports the
    // child index, except under a triangle-mesh child, which reports its triangle: then the
    // child nearest to the point (in the compound's frame) decides.
    ColliderRecord* ChildAt(int reportedIndex, const btVector3& localPoint) const;
    // Moves the attached triggers with the body.
    void PlaceAttached() const;
    bool dynamic() const { return isDynamic; }

    // What the transform showed after the world last wrote or read it: anything else
    // there was written by code and teleports the body.
    struct Shown {
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
    };

    WorldImpl* world;
    Rigidbody* rigidbody;  // none once the component left, while Bullet may still hold it
    std::uint64_t serial;
    bool isDynamic = true;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> children;  // the compound's children, in its order
    std::vector<ColliderRecord*> attached;  // trigger colliders moving with the body
    btTransform comOffset = btTransform::getIdentity();
    btVector3 unitInertia{1, 1, 1};  // principal inertia for a mass of 1
    bool inWorld = false;
    bool simulated = false;  // has been in the world: its pose is the simulation's
    bool dirty = true;       // the compound or the mass properties need rebuilding
    bool concaveChild = false;
    bool belowKillHeight = false;
    Shown shown;
    // The last two simulated object poses, for interpolation.
    btTransform previous = btTransform::getIdentity();
    btTransform current = btTransform::getIdentity();
    bool showingInterpolated = false;
    std::optional<btTransform> kinematicTarget;  // object pose asked by MovePosition
    btVector3 velocityBeforeStep{0, 0, 0};
    btVector3 originBeforeStep{0, 0, 0};  // of the centre of mass
    std::size_t slot = 0;
};

}  // namespace engine::detail
