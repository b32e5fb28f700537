#pragma once

#include "engine/camera/OrbitAxis.h"
#include "engine/camera/VirtualCamera.h"

namespace engine {

// A camera orbiting its follow target (a vehicle on a stand, a finish-line crowd) and
// looking at it (or at its look-at target). The game feeds the horizontal orbit input
// (degrees about the target) and the vertical one every frame. The vertical axis runs 0..1
// from the bottom orbit through the middle one to the top one; the height and radius between
// them follow a smooth curve through all three.
class FreeLookCamera : public VirtualCamera {
public:
    struct Orbit {
        float height;  // above the target
        float radius;  // from its vertical axis
    };

    OrbitAxis xAxis{0, -180, 180, true, 300};
    OrbitAxis yAxis{0.5f, 0, 1, false, 2};
    Orbit topRig{4.5f, 1.75f};
    Orbit middleRig{2.5f, 3};
    Orbit bottomRig{0.4f, 1.3f};
    // The orbit turns with the target's heading (else it is fixed to the world's axes).
    bool headingRelativeToTarget = false;

    // Height and radius at a vertical axis value (clamped to 0..1).
    Orbit OrbitAt(float y) const;

protected:
    void PositionCamera(CameraState& state, float deltaTime, bool snap) override;
    void AimCamera(CameraState& state, float deltaTime, bool snap) override;
};

}  // namespace engine
