/*
 * Checks a new center or size and ignores a refused one; an accepted one is stored in shape_ and
 * followed by ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    if (!AcceptFinite("SetCenter", center)) return;
    shape_.center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    if (!AcceptPositive("SetSize", size.x) || !AcceptPositive("SetSize", size.y) ||
        !AcceptPositive("SetSize", size.z))
        return;
    shape_.size = size;
    ShapeChanged();
}

}  // namespace engine
