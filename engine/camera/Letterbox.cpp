/*
 * Moves a linear progress towards shown or hidden at a steady rate and eases it only when it is
 * read.
 */
#include "engine/camera/Letterbox.h"

#include <algorithm>

#include "engine/camera/CameraWorld.h"
#include "engine/camera/EaseCurve.h"

namespace engine {

float Letterbox::amount() const {
    return Eased(EaseCurve::EaseInOut, progress_);
}

void Letterbox::Snap() {
    progress_ = shown_ ? 1.0f : 0.0f;
}

std::array<Rect, 2> Letterbox::Bars(float screenWidth, float screenHeight) const {
    float h = std::clamp(barHeight, 0.0f, 0.5f) * amount() * screenHeight;
    return {Rect{0, 0, screenWidth, h}, Rect{0, screenHeight - h, screenWidth, h}};
}

void Letterbox::Update() {
    float target = shown_ ? 1.0f : 0.0f;
    // Returning here also keeps the division below away from zero.
    if (transitionSeconds <= 0) {
        progress_ = target;
        return;
    }
    float step = FrameDelta(timeMode) / transitionSeconds;
    // The clamp lands exactly on the target: at 0.95 with a step of 0.1, progress rises by 0.05.
    progress_ += std::clamp(target - progress_, -step, step);
}

void Letterbox::OnEnable() {
    CameraWorld::Get().letterboxes.Add(*this);
}

void Letterbox::OnDisable() {
    CameraWorld::Get().letterboxes.Remove(*this);
}

}  // namespace engine
