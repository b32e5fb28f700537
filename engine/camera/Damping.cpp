/*
 * Turns a damping time into the share of the remaining way to cover, which the rotation and value
 * versions both use.
 */
#include "engine/camera/Damping.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kLn100 = 4.6051702f;

}  // namespace

float Damping::Factor(float damping, float deltaTime) {
    if (damping <= 0) return 1;
    // With damping 1, a step of 0.5 s covers 0.9 and leaves 0.1; two such steps leave 0.01, the
    // same as one step of 1 s.
    return 1 - std::exp(-kLn100 * deltaTime / damping);
}

Quaternion Damping::Rotation(const Quaternion& current, const Quaternion& desired, float damping,
                             float deltaTime) {
    return Math::Slerp(current, desired, Factor(damping, deltaTime));
}

float Damping::Value(float current, float desired, float damping, float deltaTime) {
    return current + (desired - current) * Factor(damping, deltaTime);
}

}  // namespace engine
