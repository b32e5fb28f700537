/*
 * Follows a target from behind using its heading alone, and aims ahead of it by its measured
 * velocity. PositionCamera measures that velocity from the target's movement and eases the
 * heading; AimCamera then uses the velocity as last measured. Both leave the state untouched when
 * their target is missing.
 */
#include "engine/camera/ChaseCamera.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/camera/Damping.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// How quickly the measured velocity follows the target, so one uneven frame does not jolt
// the look-ahead.
constexpr float kVelocitySmoothing = 0.15f;

// Heading in degrees from the forward vector's x and z: 0 along +z, 90 along +x.
float YawOf(const Quaternion& rotation) {
    Vector3 f = rotation * Vec3::forward;
    return std::atan2(f.x, f.z) * Math::Rad2Deg;
}

}  // namespace

ChaseCamera::ChaseCamera() {
    positionDamping = 0.12f;
}

float ChaseCamera::targetSpeed() const {
    return glm::length(targetVelocity_);
}

void ChaseCamera::PositionCamera(CameraState& state, float deltaTime, bool snap) {
    const Transform* target = follow.TryGet();
    if (!target) return;
    const Vector3 at = target->position();
    const float heading = YawOf(HeadingOf(*target));
    if (snap) {
        // After a snap the last position may belong to another place or target, and measuring from
        // it would give a false burst of speed.
        targetVelocity_ = Vec3::zero;
        yaw_ = heading;
    } else if (deltaTime > 0) {
        Vector3 measured = (at - lastTargetPosition_) / deltaTime;
        targetVelocity_ +=
            (measured - targetVelocity_) * Damping::Factor(kVelocitySmoothing, deltaTime);
        yaw_ += Math::DeltaAngle(yaw_, heading) * Damping::Factor(headingDamping, deltaTime);
    }
    lastTargetPosition_ = at;
    Vector3 desired = at + Math::AngleAxis(yaw_, Vec3::up) * Vector3(0, height, -distance);
    state.position = DampPosition(state.position, desired, deltaTime, snap);
}

void ChaseCamera::AimCamera(CameraState& state, float deltaTime, bool snap) {
    const Transform* target = lookAt ? lookAt.TryGet() : follow.TryGet();
    if (!target) return;
    Vector3 ahead = targetVelocity_ * lookAheadTime;
    float reach = glm::length(ahead);
    // Shortens the lead but keeps its direction: at 30 m/s and 0.4 s it is 12 metres, scaled by
    // 8/12 to the default limit of 8.
    if (reach > maxLookAhead) ahead *= maxLookAhead / reach;
    AimAt(state,
          target->position() + target->rotation() * lookAtOffset + Vec3::up * lookHeight + ahead,
          deltaTime, snap);
}

}  // namespace engine
