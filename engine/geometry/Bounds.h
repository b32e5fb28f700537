#pragma once

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box. A default one is empty and grows by Encapsulate; meshes, culling and
// the physics broad phase all speak in these.
struct Bounds {
    Vector3 min{1e30f, 1e30f, 1e30f};
    Vector3 max{-1e30f, -1e30f, -1e30f};

    static Bounds FromCenterSize(const Vector3& center, const Vector3& size);

    bool isEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
    Vector3 extents() const { return (max - min) * 0.5f; }

    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    // The box around this one after transform (exact for the transformed corners).
    Bounds Transformed(const Matrix4x4& transform) const;
};

}  // namespace engine
