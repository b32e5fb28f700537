#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around center. A non-uniform scale uses the largest of its axes.
class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Kind::Sphere) {}

    Vector3 center() const { return shape_.center; }
    void SetCenter(const Vector3& center);
    float radius() const { return shape_.radius; }
    void SetRadius(float radius);
};

}  // namespace engine
