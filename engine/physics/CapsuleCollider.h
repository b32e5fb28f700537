#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around center along an axis of the object (0 X, 1 Y, 2 Z). height is the
// full length, caps included; a height below twice the radius makes it a sphere.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Kind::Capsule) {}

    Vector3 center() const { return shape_.center; }
    void SetCenter(const Vector3& center);
    float radius() const { return shape_.radius; }
    void SetRadius(float radius);
    float height() const { return shape_.height; }
    void SetHeight(float height);
    int direction() const { return shape_.direction; }
    void SetDirection(int axis);
};

}  // namespace engine
