/*
 * Works out a shot's position, rotation and lens once a frame and keeps them as its state. An
 * update starts from the object's own transform, lets the body place the camera, lets the aim turn
 * it from that new place, and writes the result back to the transform. The next update therefore
 * damps from where this one ended. Enabling lists the camera for the brains and counts as an
 * activation.
 */
#include "engine/camera/VirtualCamera.h"

#include <glm/geometric.hpp>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraWorld.h"
#include "engine/camera/Damping.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
bool VirtualCamera::isLive() const {
    for (const CameraBrain* brain : CameraWorld::Get().brains.items())
        if (brain->IsLive(*this)) return true;
    return false;
}

void VirtualCamera::Prioritize() {
    activation_ = CameraWorld::Get().NextActivation();
}

void VirtualCamera::OnEnable() {
    Prioritize();
    CameraWorld::Get().virtualCameras.Add(*this);
}

void VirtualCamera::OnDisable() {
    CameraWorld::Get().virtualCameras.Remove(*this);
}

void VirtualCamera::UpdateCameraState(float deltaTime) {
    const long frame = Time::frameCount();
    // A second request in the same frame must not advance the damping again.
    if (updatedFrame_ == frame) return;
    // A missed frame counts as not having been live: last updated in frame 10 and now in 12, the
    // camera snaps.
    const bool snap = snapNext_ || updatedFrame_ != frame - 1;
    updatedFrame_ = frame;
    snapNext_ = false;
    // Speed left over from an earlier run would otherwise push the first damped frames after the
    // snap.
    if (snap) velocity_ = Vec3::zero;
    CameraState state;
    state.position = transform().position();
    state.rotation = transform().rotation();
    state.lens = lens;
    PositionCamera(state, deltaTime, snap);
    AimCamera(state, deltaTime, snap);
    state_ = state;
    transform().SetPositionAndRotation(state.position, state.rotation);
}

void VirtualCamera::PositionCamera(CameraState& state, float deltaTime, bool snap) {
    const Transform* target = follow.TryGet();
    if (!target) return;
    Quaternion frame = followSpace == FollowSpace::TargetLocal     ? target->rotation()
                       : followSpace == FollowSpace::TargetHeading ? HeadingOf(*target)
                                                                   : Math::Identity();
    state.position =
        DampPosition(state.position, target->position() + frame * followOffset, deltaTime, snap);
}

void VirtualCamera::AimCamera(CameraState& state, float deltaTime, bool snap) {
    AimAtLookTarget(state, deltaTime, snap);
}

Vector3 VirtualCamera::DampPosition(const Vector3& current, const Vector3& desired, float deltaTime,
                                    bool snap) {
    if (snap || positionDamping <= 0) return desired;
    // velocity_ carries the motion from one frame to the next, so this should run only once per
    // update.
    return Math::SmoothDamp(current, desired, velocity_, positionDamping, deltaTime);
}

bool VirtualCamera::AimAtLookTarget(CameraState& state, float deltaTime, bool snap) {
    const Transform* target = lookAt.TryGet();
    if (!target) return false;
    AimAt(state, target->position() + target->rotation() * lookAtOffset, deltaTime, snap);
    return true;
}

void VirtualCamera::AimAt(CameraState& state, const Vector3& point, float deltaTime, bool snap) {
    Vector3 toPoint = point - state.position;
    if (glm::length(toPoint) < 1e-4f) return;
    Quaternion desired = Math::LookRotation(toPoint);
    state.rotation =
        snap ? desired : Damping::Rotation(state.rotation, desired, aimDamping, deltaTime);
}

Quaternion VirtualCamera::HeadingOf(const Transform& target) {
    Vector3 forward = target.forward();
    Vector3 flat(forward.x, 0, forward.z);
    if (glm::length(flat) < 1e-3f) {
        // Nose straight up or down: the heading it came from is along its belly or its back.
        Vector3 up = target.up();
        // A target pitched up from facing +z has its up along -z, so negating up recovers +z.
        // Pitched down, its up already points along +z.
        flat = forward.y > 0 ? Vector3(-up.x, 0, -up.z) : Vector3(up.x, 0, up.z);
    }
    if (glm::length(flat) < 1e-6f) return Math::Identity();
    return Math::LookRotation(glm::normalize(flat));
}

}  // namespace engine
