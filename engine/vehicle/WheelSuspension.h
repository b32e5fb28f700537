#pragma once

namespace engine {

// The spring of one wheel. targetPosition is where along its travel the wheel rests under
// the bike's own weight: 1 fully extended, 0 fully compressed.
struct SuspensionSpring {
    float spring = 45000;  // N/m
    float damper = 1700;   // N·s/m
    float targetPosition = 0.5f;
};

// One of the four ground probes (front-left, front-right, rear-left, rear-right): how far
// the wheel travels and how it is sprung. The garage's stand softens these.
struct WheelSuspension {
    float suspensionDistance = 0.2f;  // m of travel
    SuspensionSpring suspensionSpring;

    // Finite, a positive travel, a spring and damper of 0 or more, a target in 0..1.
    bool IsValid() const;
};

}  // namespace engine
