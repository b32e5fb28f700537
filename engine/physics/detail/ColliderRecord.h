#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/core/Math.h"
#include "engine/physics/detail/ObjectInfo.h"
#include "engine/physics/detail/ShapeHolder.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::detail {

class WorldImpl;

// The world's side of one enabled collider: where it is placed and what Bullet holds
// for it.
struct ColliderRecord : ObjectInfo {
    enum class Placement {
        Pending,   // waiting for the next flush to be placed
        Parked,    // its body is out of the world (a disabled body component)
        Static,    // its own static object
        Child,     // a child shape of its body's compound
        Attached,  // a trigger moving with its body, as its own object
    };

    ColliderRecord(WorldImpl& w, Collider& c, std::uint64_t s)
        : ObjectInfo(Kind::Collider), world(&w), collider(&c), serial(s) {}

    // The collider's object pose as last taken over, in world space.
    struct Pose {
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1, 1, 1};
        bool operator==(const Pose&) const = default;
    };
    static Pose PoseOf(const Transform& t);
    // Its object's pose in Bullet's terms (centre offset included).
    btTransform WorldTransform() const;
    // The local poses between the collider and its body, and the body object's scale:
    // code changed where the collider sits on its body when these change.
    struct LocalPose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        bool operator==(const LocalPose&) const = default;
    };
    struct PlaceOnBody {
        std::vector<LocalPose> links;
        Vector3 ownerScale{1, 1, 1};
        bool operator==(const PlaceOnBody&) const = default;
    };
    PlaceOnBody PlaceOnBodyNow() const;

    // True while the transforms from the collider up to its owner (or the root) are the
    // ones it was placed under.
    bool ChainUnchanged() const;
    void RememberChain(const Transform* owner);

    WorldImpl* world;
    Collider* collider;  // none once the component left, while Bullet may still hold it
    std::uint64_t serial;
    Rigidbody* owner = nullptr;  // the body component it belongs to, in the world or not
    int rawLayer = 0;            // the object's layer as last read
    int layer = 0;               // the same, made valid
    Placement placement = Placement::Pending;
    bool queued = false;   // waits in the world's list of colliders to (re)place
    bool replace = false;  // place again even where nothing else changed
    bool shapeDirty = true;
    bool builtConcave = false;
    bool badPoseReported = false;
    bool badLayerReported = false;
    bool hullReported = false;
    std::unique_ptr<ShapeHolder> shape;
    std::unique_ptr<btCollisionObject> object;       // Static and Attached
    btTransform local = btTransform::getIdentity();  // Child, Attached: in the body's frame
    Pose pose;
    PlaceOnBody placeOnBody;
    std::vector<const Transform*> chain;
    bool chainEndsAtOwner = false;
    std::size_t slot = 0;
};

}  // namespace engine::detail
