/*
 * Builds a 2D affine map from a Transform's local pose and inverts such maps.
 */
#include "engine/ui/Affine2D.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace engine {

Affine2D Affine2D::FromLocalPose(const Transform& transform) {
    const Vector3 p = transform.localPosition();
    const Vector3 s = transform.localScale();
    const Quaternion q = transform.localRotation();
    Affine2D m{s.x, 0, 0, s.y, p.x, p.y};
    // The common case (no rotation at all) skips the matrix.
    if (q.x != 0 || q.y != 0 || q.z != 0) {
        // glm matrices are indexed by column, so r[0] is where the x axis lands. A 60 degree turn
        // about Y gives r[0][0] = 0.5 and halves the width.
        const glm::mat3 r = glm::mat3_cast(q);
        m.a = r[0][0] * s.x;
        m.b = r[0][1] * s.x;
        m.c = r[1][0] * s.y;
        m.d = r[1][1] * s.y;
    }
    return m;
}

bool Affine2D::Invertible() const {
    return std::fabs(Determinant()) > 1e-12f;
}

Affine2D Affine2D::Inverse() const {
    const float inv = 1.0f / Determinant();
    const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
    // The translation is undone through the inverted linear part: -(inverse * t).
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace engine
