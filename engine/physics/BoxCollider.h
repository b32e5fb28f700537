#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of size (full lengths) around center, in the object's own space.
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Kind::Box) {}

    Vector3 center() const { return shape_.center; }
    void SetCenter(const Vector3& center);
    Vector3 size() const { return shape_.size; }
    void SetSize(const Vector3& size);
};

}  // namespace engine
