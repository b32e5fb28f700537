/*
 * Ramps a speed towards the input, then moves the value by it and keeps it in range.
 */
#include "engine/camera/OrbitAxis.h"

#include <algorithm>
#include <cmath>

namespace engine {

void OrbitAxis::Update(float deltaTime) {
    if (deltaTime <= 0) return;
    const float wanted = inputAxisValue * maxSpeed;
    const bool speeding = std::abs(wanted) > std::abs(speed_);
    const float rampTime = speeding ? accelTime : decelTime;
    if (rampTime <= 0) {
        speed_ = wanted;
    } else {
        // With maxSpeed 300, a ramp of 0.1 and a 0.02 second step, speed changes by at most 60.
        float maxChange = std::abs(maxSpeed) * deltaTime / rampTime;
        speed_ += std::clamp(wanted - speed_, -maxChange, maxChange);
    }
    value = Clamped(value + speed_ * deltaTime);
    // Against a limit the axis stops rather than pushing on.
    if (!wrap && (value <= minValue || value >= maxValue)) speed_ = 0;
}

float OrbitAxis::Clamped(float v) const {
    const float range = maxValue - minValue;
    if (range <= 0) return minValue;
    if (!wrap) return std::clamp(v, minValue, maxValue);
    // fmod keeps the sign: in -180..180, -190 gives -10, then 350, then 170.
    float wrapped = std::fmod(v - minValue, range);
    return (wrapped < 0 ? wrapped + range : wrapped) + minValue;
}

}  // namespace engine
