#include "engine/geometry/Bounds.h"

#include <cmath>

#include <glm/common.hpp>

namespace engine {

Bounds Bounds::FromCenterSize(const Vector3& center, const Vector3& size) {
    Vector3 half = glm::abs(size) * 0.5f;
    return Bounds{center - half, center + half};
}

void Bounds::Encapsulate(const Vector3& point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds::Encapsulate(const Bounds& other) {
    if (other.isEmpty()) return;
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
}

bool Bounds::Contains(const Vector3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
           p.z <= max.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    if (isEmpty() || o.isEmpty()) return false;
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
}

Bounds Bounds::Transformed(const Matrix4x4& m) const {
    if (isEmpty()) return *this;
    // Centre and half size carried through the matrix: the half size of the result is the
    // absolute matrix times the half size, which is what the eight corners would give.
    Vector3 c = Vector3(m * Vector4(center(), 1));
    Vector3 e = extents();
    Vector3 half;
    for (int row = 0; row < 3; ++row)
        half[row] =
            std::abs(m[0][row]) * e.x + std::abs(m[1][row]) * e.y + std::abs(m[2][row]) * e.z;
    return Bounds{c - half, c + half};
}

}  // namespace engine
