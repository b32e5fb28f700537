/*
 * Checks and limits a rider's inputs; both steps matter, since Clamped cuts an infinity to its
 * range's end but a NaN compares false with both bounds and stays NaN.
 */
#include "engine/vehicle/BikeControl.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool BikeControl::IsFinite() const {
    return std::isfinite(throttle) && std::isfinite(brake) && std::isfinite(steering) &&
           std::isfinite(handbrake) && std::isfinite(boost);
}

BikeControl BikeControl::Clamped() const {
    return {std::clamp(throttle, 0.0f, 1.0f), std::clamp(brake, 0.0f, 1.0f),
            std::clamp(steering, -1.0f, 1.0f), std::clamp(handbrake, 0.0f, 1.0f),
            std::clamp(boost, 0.0f, 1.0f)};
}

}  // namespace engine
