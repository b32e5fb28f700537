/*
 * Turns its object towards a target point, at once on the first turn after enabling and damped
 * from then on.
 */
#include "engine/camera/LookAtCamera.h"

#include <glm/geometric.hpp>

#include "engine/camera/CameraWorld.h"
#include "engine/camera/Damping.h"
#include "engine/core/Transform.h"

namespace engine {

void LookAtCamera::ManualUpdate() {
    const Transform* aim = target.TryGet();
    if (!aim) return;
    Vector3 toTarget = aim->position() + aim->rotation() * targetOffset - transform().position();
    // So short a vector gives no dependable direction. Leaving here keeps the rotation and also
    // keeps a pending snap for a later call.
    if (glm::length(toTarget) < 1e-4f) return;
    Quaternion desired = Math::LookRotation(toTarget);
    transform().SetRotation(
        snap_ ? desired
              : Damping::Rotation(transform().rotation(), desired, damping, FrameDelta(timeMode)));
    snap_ = false;
}

void LookAtCamera::OnEnable() {
    snap_ = true;
    CameraWorld::Get().lookAtCameras.Add(*this);
}

void LookAtCamera::OnDisable() {
    CameraWorld::Get().lookAtCameras.Remove(*this);
}

}  // namespace engine
