#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Frustum.h"

namespace engine {

// One camera's point of view for the passes of a frame.
struct RenderView {
    Matrix4x4 view{1};
    Matrix4x4 projection{1};
    Matrix4x4 viewProjection{1};
    Vector3 position{0, 0, 0};
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
    float nearPlane = 0.3f;
    float farPlane = 1000;
    std::uint32_t cullingMask = ~0u;
    int width = 1;  // of the viewport, in pixels
    int height = 1;
    float pixelsPerRadian = 0;  // near the centre of the view; 0 keeps every size
    float smallestPixels = 0;   // objects that would look smaller are not drawn
    Frustum frustum{Matrix4x4(1)};
};

}  // namespace engine
