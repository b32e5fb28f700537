/*
 * Setters that store a new shape value only once its check passes, then call ShapeChanged; a
 * refused value leaves shape_ as it was.
 */
#include "engine/physics/CapsuleCollider.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    if (!AcceptFinite("SetCenter", center)) return;
    shape_.center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    if (!AcceptPositive("SetRadius", radius)) return;
    shape_.radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!AcceptPositive("SetHeight", height)) return;
    shape_.height = height;
    ShapeChanged();
}

// The axis is an index, so it gets its own range check and error here instead of the finite and
// positive checks the other setters use.
void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider.SetDirection on '" + gameObject().name() + "': refused axis " +
                   std::to_string(axis) + " (0 X, 1 Y, 2 Z)");
        return;
    }
    shape_.direction = axis;
    ShapeChanged();
}

}  // namespace engine
