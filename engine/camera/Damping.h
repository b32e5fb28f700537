#pragma once

#include "engine/core/Math.h"

namespace engine {

// Exponential easing towards a moving goal, the same at any frame rate: after `damping`
// seconds 1% of the way is left. A damping of 0 or less arrives at once.
class Damping {
public:
    // The share of the remaining way to cover in a step of deltaTime.
    static float Factor(float damping, float deltaTime);
    static Quaternion Rotation(const Quaternion& current, const Quaternion& desired, float damping,
                               float deltaTime);
    static float Value(float current, float desired, float damping, float deltaTime);
};

}  // namespace engine
