/*
 * Places a virtual camera on a path and turns it by its look-at target or, failing that, by the
 * chosen orientation. PositionCamera settles pathPosition, which AimCamera reads again for the
 * path's direction, so positioning has to come first for both to use the same point.
 */
#include "engine/camera/DollyCamera.h"

#include "engine/camera/Damping.h"
#include "engine/core/Transform.h"

namespace engine {

void DollyCamera::PositionCamera(CameraState& state, float deltaTime, bool snap) {
    const DollyPath* track = path.TryGet();
    if (!track) {
        VirtualCamera::PositionCamera(state, deltaTime, snap);
        return;
    }
    // The nearest point replaces whatever was in pathPosition; with no follow target the old value
    // stays.
    if (autoDolly)
        if (const Transform* target = follow.TryGet())
            pathPosition =
                track->FindClosestPoint(target->position(), positionUnits) + autoDollyOffset;
    // Written back to the field, so a value moved on every frame stays in range. In normalized
    // units 0.95 plus an offset of 0.1 becomes 0.05 on a looped path and 1 on an open one.
    pathPosition = track->Standardize(pathPosition, positionUnits);
    Vector3 onPath = track->EvaluatePosition(pathPosition, positionUnits) +
                     track->EvaluateOrientation(pathPosition, positionUnits) * pathOffset;
    state.position = DampPosition(state.position, onPath, deltaTime, snap);
}

void DollyCamera::AimCamera(CameraState& state, float deltaTime, bool snap) {
    if (AimAtLookTarget(state, deltaTime, snap)) return;
    // With OwnRotation this stays the goal, so the easing below leaves the rotation as it is.
    Quaternion desired = state.rotation;
    if (orientation == Orientation::PathDirection) {
        const DollyPath* track = path.TryGet();
        if (!track) return;
        desired = track->EvaluateOrientation(pathPosition, positionUnits);
    } else if (orientation == Orientation::FollowRotation) {
        const Transform* target = follow.TryGet();
        if (!target) return;
        desired = target->rotation();
    }
    state.rotation =
        snap ? desired : Damping::Rotation(state.rotation, desired, aimDamping, deltaTime);
}

}  // namespace engine
