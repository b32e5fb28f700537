/*
 * Keeps the engine's clocks as static state: BeginFrame advances them once per call, and the delta
 * getters answer with the fixed step while inFixedStep_ is set.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

float Time::deltaTime() {
    return inFixedStep_ ? fixedDeltaTime_ : deltaTime_;
}
float Time::unscaledDeltaTime() {
    return inFixedStep_ ? fixedDeltaTime_ : unscaledDeltaTime_;
}

void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negation so NaN is refused too.
    if (!(seconds > 0)) {
        Log::Error("Time: the fixed step must be positive; kept " +
                   std::to_string(fixedDeltaTime_));
        return;
    }
    fixedDeltaTime_ = seconds;
}

void Time::SetTimeScale(float scale) {
    // NaN reads as a stop rather than corrupting every clock.
    timeScale_ = scale == scale ? std::clamp(scale, 0.0f, 100.0f) : 0.0f;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0;
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1;
    time_ = unscaledTime_ = 0;
    frameCount_ = 0;
    inFixedStep_ = false;
}

void Time::BeginFrame(float unscaledFrameSeconds) {
    // Clamped before scaling: a 2 s hitch at scale 3 adds 1/3 s unscaled and 1 s scaled.
    unscaledDeltaTime_ = std::clamp(unscaledFrameSeconds, 0.0f, maximumDeltaTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    ++frameCount_;
}

}  // namespace engine
