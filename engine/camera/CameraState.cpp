/*
 * Blends two camera states part by part; at or beyond either end it returns that end's state
 * unchanged, so a weight outside 0..1 never overshoots and a finished blend is exact.
 */
#include "engine/camera/CameraState.h"

namespace engine {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    CameraState out;
    out.position = Math::Lerp(a.position, b.position, t);
    out.rotation = Math::Slerp(a.rotation, b.rotation, t);
    out.lens.fieldOfView = Math::Lerp(a.lens.fieldOfView, b.lens.fieldOfView, t);
    out.lens.nearClipPlane = Math::Lerp(a.lens.nearClipPlane, b.lens.nearClipPlane, t);
    out.lens.farClipPlane = Math::Lerp(a.lens.farClipPlane, b.lens.farClipPlane, t);
    return out;
}

}  // namespace engine
