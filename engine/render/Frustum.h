#pragma once

#include "engine/core/Math.h"
#include "engine/geometry/Bounds.h"

namespace engine {

// The six planes of a view volume, from a view-projection matrix in GL's clip convention;
// culling keeps what may be seen (a box that only touches a corner counts as seen).
class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection);
    bool Intersects(const Bounds& box) const;
    bool Intersects(const Vector3& center, float radius) const;

private:
    Vector4 planes_[6];
};

}  // namespace engine
