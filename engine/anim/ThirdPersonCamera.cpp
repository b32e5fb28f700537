#include "engine/anim/ThirdPersonCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/camera/Damping.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"

namespace engine {
namespace {

// A figure slower than this is standing: the camera stays where the player left it.
constexpr float kMovingSpeed = 0.3f;
// Beyond this many degrees from behind, the figure is walking towards the camera or across
// it, and swinging round would spin the view and the controls with it.
constexpr float kRecenterReach = 100;
// Seconds to ease back out once nothing is in the way (pulling in is at once).
constexpr float kEaseOut = 0.5f;
// The camera keeps this far in front of what it was pulled in by.
constexpr float kClearance = 0.05f;

float YawOf(const Vector3& direction) {
    return std::atan2(direction.x, direction.z) * Math::Rad2Deg;
}

}  // namespace

void ThirdPersonCamera::AddOrbitInput(const Vector2& degrees) {
    if (std::isfinite(degrees.x) && std::isfinite(degrees.y)) orbit_ += degrees;
}

Vector2 ThirdPersonCamera::DeviceOrbit(float deltaTime) const {
    if (!readDevices) return {0, 0};
    Vector2 orbit{0, 0};
    for (const Gamepad& pad : Input::gamepads()) {
        const Vector2 stick{pad.GetAxis(GamepadAxis::RightX), pad.GetAxis(GamepadAxis::RightY)};
        if (glm::length(stick) > 0.15f) orbit += stick * stickDegreesPerSecond * deltaTime;
    }
    if (Input::GetMouseButton(1))
        for (const Pointer& p : Input::pointers())
            if (p.isMouse) orbit += p.delta * mouseDegreesPerPixel;
    return orbit;
}

float ThirdPersonCamera::ClearDistance(const Vector3& pivot, const Vector3& direction) const {
    QueryFilter filter;
    filter.layerMask = collisionMask;
    const Transform* target = follow.TryGet();
    if (target) filter.ignoreBody = target->gameObject().GetComponentInParent<Rigidbody>();
    RaycastHit hit;
    if (!Physics::SphereCast(pivot, collisionRadius, direction, hit, distance, filter))
        return distance;
    return std::max(hit.distance - kClearance, minDistance);
}

void ThirdPersonCamera::PositionCamera(CameraState& state, float deltaTime, bool snap) {
    const Transform* target = follow.TryGet();
    if (!target) return;
    const Vector3 at = target->position();
    pivot_ = at + Vec3::up * pivotHeight;
    if (snap) {
        yaw = YawOf(HeadingOf(*target) * Vec3::forward);
        current_ = distance;
        sinceOrbit_ = 1e9f;
        orbit_ = {0, 0};
    }
    const Vector2 orbit = orbit_ + DeviceOrbit(deltaTime);
    orbit_ = {0, 0};
    if (glm::length(orbit) > 0) {
        yaw += orbit.x;
        pitch -= orbit.y;
        sinceOrbit_ = 0;
    } else {
        sinceOrbit_ += deltaTime;
    }
    pitch = Math::Clamp(pitch, minPitch, maxPitch);

    if (!snap && deltaTime > 0 && sinceOrbit_ > recenterDelay) {
        const Vector3 moved = (at - lastTarget_) / deltaTime;
        const Vector3 flat(moved.x, 0, moved.z);
        if (glm::length(flat) > kMovingSpeed) {
            const float behind = Math::DeltaAngle(yaw, YawOf(flat));
            if (std::abs(behind) < kRecenterReach)
                yaw += behind * Damping::Factor(recenterDamping, deltaTime);
        }
    }
    yaw = Math::Repeat(yaw + 180, 360) - 180;
    lastTarget_ = at;

    const Vector3 back =
        Math::AngleAxis(yaw, Vec3::up) * Math::AngleAxis(pitch, Vec3::right) * -Vec3::forward;
    const float clear = ClearDistance(pivot_, back);
    current_ =
        clear < current_ || snap ? clear : Damping::Value(current_, clear, kEaseOut, deltaTime);
    state.position = DampPosition(state.position, pivot_ + back * current_, deltaTime, snap);
}

void ThirdPersonCamera::AimCamera(CameraState& state, float deltaTime, bool snap) {
    if (!AimAtLookTarget(state, deltaTime, snap) && follow) AimAt(state, pivot_, deltaTime, snap);
}

}  // namespace engine
