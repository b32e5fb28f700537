#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch, seen from the side that receives the report.
struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};  // points from the other collider towards this one
    float separation = 0;     // negative while the two overlap
    float impulse = 0;        // along the normal, applied by this step's solve
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

// What OnCollisionEnter/Exit receive: one pair of colliders, from one side. The other
// object is the other body's object, or the other collider's own when it has no body.
class Collision {
public:
    Collision(Collider& other, Vector3 impulse, Vector3 relativeVelocity,
              std::vector<ContactPoint> contacts);

    Collider& collider() const { return *collider_; }
    Rigidbody* rigidbody() const { return rigidbody_.TryGet(); }
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    // The total impulse that pushed this side away from the other during the step.
    Vector3 impulse() const { return impulse_; }
    // This side's velocity minus the other's, both as they entered the step.
    Vector3 relativeVelocity() const { return relativeVelocity_; }
    const std::vector<ContactPoint>& contacts() const { return contacts_; }
    int contactCount() const { return int(contacts_.size()); }
    const ContactPoint& GetContact(int index) const { return contacts_.at(std::size_t(index)); }

private:
    Ref<Collider> collider_;
    Ref<Rigidbody> rigidbody_;
    Ref<GameObject> gameObject_;
    Vector3 impulse_;
    Vector3 relativeVelocity_;
    std::vector<ContactPoint> contacts_;
};

}  // namespace engine
