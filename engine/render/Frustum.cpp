/*
 * Cuts a view-projection matrix into six inward-facing planes and tests boxes and spheres against
 * them, rejecting a shape once it lies wholly behind one plane.
 */
#include "engine/render/Frustum.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

Frustum::Frustum(const Matrix4x4& m) {
    // Rows of the matrix: a point is inside when -w <= x, y, z <= w.
    Matrix4x4 t = glm::transpose(m);
    // x >= -w means that row 3 plus row 0, dotted with the point, is at least 0. The other five
    // bounds follow the same pattern.
    planes_[0] = t[3] + t[0];
    planes_[1] = t[3] - t[0];
    planes_[2] = t[3] + t[1];
    planes_[3] = t[3] - t[1];
    planes_[4] = t[3] + t[2];
    planes_[5] = t[3] - t[2];
    // Unit normals turn the dot products below into true distances, which a radius can be compared
    // with.
    for (Vector4& p : planes_) p /= glm::length(Vector3(p));
}

bool Frustum::Intersects(const Bounds& box) const {
    if (box.isEmpty()) return false;
    Vector3 c = box.center(), e = box.extents();
    for (const Vector4& p : planes_) {
        // Half the box's size along the normal: extents (1, 2, 3) against normal (0, 1, 0) reach
        // 2.
        float reach = e.x * std::abs(p.x) + e.y * std::abs(p.y) + e.z * std::abs(p.z);
        if (glm::dot(Vector3(p), c) + p.w < -reach) return false;
    }
    return true;
}

bool Frustum::Intersects(const Vector3& center, float radius) const {
    for (const Vector4& p : planes_)
        if (glm::dot(Vector3(p), center) + p.w < -radius) return false;
    return true;
}

}  // namespace engine
