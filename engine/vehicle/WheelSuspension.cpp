/*
 * Checks one wheel's suspension settings; isfinite is needed beside the lower bounds because
 * infinity would pass those alone.
 */
#include "engine/vehicle/WheelSuspension.h"

#include <cmath>

namespace engine {

bool WheelSuspension::IsValid() const {
    const SuspensionSpring& s = suspensionSpring;
    return std::isfinite(suspensionDistance) && suspensionDistance > 0 && std::isfinite(s.spring) &&
           s.spring >= 0 && std::isfinite(s.damper) && s.damper >= 0 &&
           std::isfinite(s.targetPosition) && s.targetPosition >= 0 && s.targetPosition <= 1;
}

}  // namespace engine
