/*
 * Mixes an outgoing picture with an incoming camera, where the outgoing side may itself be a
 * blend, so most methods recurse down that chain. Advance moves the clocks, UpdateCameras
 * refreshes the stored states, and Evaluate only mixes what those two left behind.
 */
#include "engine/camera/CameraBlend.h"

#include "engine/camera/VirtualCamera.h"

namespace engine {

// Taking the state now gives Evaluate an incoming picture before the first UpdateCameras.
CameraBlend::CameraBlend(Source from, VirtualCamera& to, EaseCurve ease, float duration)
    : from_(std::move(from)), to_(to), toState_(to.state()), ease_(ease), duration_(duration) {}

void CameraBlend::Advance(float deltaTime) {
    elapsed_ += deltaTime;
    if (!from_.blend) return;
    from_.blend->Advance(deltaTime);
    if (!from_.blend->finished()) return;
    // The blend underneath has arrived: from now on this one comes from its camera.
    from_.snapshot = from_.blend->Evaluate();
    // Snapshot and camera are both read from the inner blend, so reset must come last.
    from_.camera = from_.blend->to_;
    from_.blend.reset();
}

void CameraBlend::UpdateCameras(float deltaTime) {
    if (from_.blend) {
        from_.blend->UpdateCameras(deltaTime);
    } else if (VirtualCamera* camera = from_.camera.TryGet()) {
        camera->UpdateCameraState(deltaTime);
        from_.snapshot = camera->state();
    }
    if (VirtualCamera* camera = to_.TryGet()) {
        camera->UpdateCameraState(deltaTime);
        toState_ = camera->state();
    }
}

CameraState CameraBlend::Evaluate() const {
    CameraState from = from_.blend ? from_.blend->Evaluate() : from_.snapshot;
    return CameraState::Lerp(from, toState_, weight());
}

float CameraBlend::weight() const {
    // At 0.5 s of 2 the curve gets 0.25; a zero duration skips the division.
    return duration_ > 0 ? Eased(ease_, float(elapsed_ / duration_)) : 1.0f;
}

VirtualCamera* CameraBlend::from() const {
    return from_.blend ? nullptr : from_.camera.TryGet();
}

VirtualCamera* CameraBlend::to() const {
    return to_.TryGet();
}

bool CameraBlend::Uses(const VirtualCamera& camera) const {
    if (to_ == &camera) return true;
    return from_.blend ? from_.blend->Uses(camera) : from_.camera == &camera;
}

// Limit(4) on the top blend leaves a chain of at most four.
void CameraBlend::Limit(int depth) {
    if (!from_.blend) return;
    if (depth > 1) {
        from_.blend->Limit(depth - 1);
        return;
    }
    from_.snapshot = from_.blend->Evaluate();
    from_.blend.reset();
}

}  // namespace engine
