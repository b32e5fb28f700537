/*
 * Places a camera on an orbit round its follow target, then aims it. The vertical axis picks a
 * height and radius, the horizontal one swings that offset round, and the base class damps the
 * move.
 */
#include "engine/camera/FreeLookCamera.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {
namespace {

// The quadratic through (0, bottom), (0.5, middle) and (1, top).
float ThroughThree(float bottom, float middle, float top, float y) {
    // Each weight is 1 at its own rig and 0 at the other two. With heights 0.4, 2.5 and 4.5, y =
    // 0.25 gives 0.15 + 1.875 - 0.5625 = 1.4625.
    return bottom * (2 * y - 1) * (y - 1) - middle * 4 * y * (y - 1) + top * y * (2 * y - 1);
}

}  // namespace

FreeLookCamera::Orbit FreeLookCamera::OrbitAt(float y) const {
    y = std::clamp(y, 0.0f, 1.0f);
    return {ThroughThree(bottomRig.height, middleRig.height, topRig.height, y),
            ThroughThree(bottomRig.radius, middleRig.radius, topRig.radius, y)};
}

void FreeLookCamera::PositionCamera(CameraState& state, float deltaTime, bool snap) {
    // The axes advance before the target check, so input still moves them without a target.
    xAxis.Update(deltaTime);
    yAxis.Update(deltaTime);
    const Transform* target = follow.TryGet();
    if (!target) return;
    Orbit orbit = OrbitAt(yAxis.value);
    Quaternion frame = headingRelativeToTarget ? HeadingOf(*target) : Math::Identity();
    Vector3 offset =
        frame * (Math::AngleAxis(xAxis.value, Vec3::up) * Vector3(0, orbit.height, -orbit.radius));
    state.position = DampPosition(state.position, target->position() + offset, deltaTime, snap);
}

void FreeLookCamera::AimCamera(CameraState& state, float deltaTime, bool snap) {
    if (AimAtLookTarget(state, deltaTime, snap)) return;
    if (const Transform* target = follow.TryGet())
        AimAt(state, target->position() + target->rotation() * lookAtOffset, deltaTime, snap);
}

}  // namespace engine
