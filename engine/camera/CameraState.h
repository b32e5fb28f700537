#pragma once

#include "engine/core/Math.h"

namespace engine {

// The optics a virtual camera asks of the real camera while it is live.
struct LensSettings {
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
};

// Where a camera is, where it looks and through which lens: what a virtual camera computes
// each frame and what a brain blends and hands to its real camera.
struct CameraState {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    LensSettings lens;

    // a at 0, b at 1: positions and lenses in a straight line, rotations along the shorter arc.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

}  // namespace engine
