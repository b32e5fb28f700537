#pragma once

#include "engine/camera/VirtualCamera.h"

namespace engine {

// The ride's camera: behind and above the follow target on its compass heading (so rolls,
// flips and wheelies do not throw the picture about), swinging round behind it as it turns,
// and looking at a point that runs ahead of it as it speeds up. Its speed is measured from
// how its target moves. The field of view is the lens's: the game widens it during a boost.
class ChaseCamera : public VirtualCamera {
public:
    float distance = 6;            // metres behind the target
    float height = 2;              // metres above it
    float lookHeight = 1;          // the point looked at, above the target
    float lookAheadTime = 0.4f;    // seconds of the target's travel the look point runs ahead
    float maxLookAhead = 8;        // metres
    float headingDamping = 0.35f;  // seconds to swing behind a turning target

    ChaseCamera();

    // As the camera measures it, smoothed a little.
    Vector3 targetVelocity() const { return targetVelocity_; }
    float targetSpeed() const;

protected:
    void PositionCamera(CameraState& state, float deltaTime, bool snap) override;
    void AimCamera(CameraState& state, float deltaTime, bool snap) override;

private:
    Vector3 lastTargetPosition_{0, 0, 0};
    Vector3 targetVelocity_{0, 0, 0};
    float yaw_ = 0;  // degrees of the camera's heading about world up
};

}  // namespace engine
