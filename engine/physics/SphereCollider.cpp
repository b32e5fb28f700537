/*
 * Each setter checks its value, stores it in the inherited shape_ and then reports the change, so
 * a refused value changes nothing.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    if (!AcceptFinite("SetCenter", center)) return;
    shape_.center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    if (!AcceptPositive("SetRadius", radius)) return;
    shape_.radius = radius;
    ShapeChanged();
}

}  // namespace engine
