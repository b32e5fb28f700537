#pragma once

#include <cstdint>

#include "engine/camera/VirtualCamera.h"

namespace engine {

// The walking figure's camera: behind and a little above its follow target, looking at a
// point at head height. The player orbits it (a drag on the screen fed to AddOrbitInput,
// the right stick, or the mouse with its right button held); left alone while the figure
// walks away from it, it swings back behind the figure. It never looks through a wall: a
// sphere swept from the figure's head back to the camera's place pulls it in front of
// whatever is in the way (the figure's own body aside), and it eases back out once clear.
class ThirdPersonCamera : public VirtualCamera {
public:
    float distance = 3.6f;      // metres from the point looked at
    float pivotHeight = 1.45f;  // the point looked at, above the target
    float pitch = 14;           // degrees looking down onto it
    float minPitch = -20, maxPitch = 65;
    float yaw = 0;  // degrees round the target; behind its heading when the shot starts
    // Seconds after the player's last orbit before it swings behind a moving figure, and
    // the damping of that swing.
    float recenterDelay = 1.5f;
    float recenterDamping = 1.2f;
    float collisionRadius = 0.2f;
    float minDistance = 0.5f;
    std::uint32_t collisionMask = ~0u;
    bool readDevices = true;
    float stickDegreesPerSecond = 150;
    float mouseDegreesPerPixel = 0.25f;

    // Degrees to orbit this frame: x round the target (positive: the camera moves to its
    // right), y up over it.
    void AddOrbitInput(const Vector2& degrees);

    // How far the camera stands from the point looked at this frame (less than distance
    // when something is in the way).
    float currentDistance() const { return current_; }

protected:
    void PositionCamera(CameraState& state, float deltaTime, bool snap) override;
    void AimCamera(CameraState& state, float deltaTime, bool snap) override;

private:
    Vector2 DeviceOrbit(float deltaTime) const;
    float ClearDistance(const Vector3& pivot, const Vector3& direction) const;

    Vector2 orbit_{0, 0};
    float sinceOrbit_ = 1e9f;
    float current_ = 0;
    Vector3 lastTarget_{0, 0, 0};
    Vector3 pivot_{0, 0, 0};
};

}  // namespace engine
