#pragma once

#include <array>

#include "engine/core/Math.h"

namespace engine {

// One ground probe as of the last step.
struct WheelState {
    bool grounded = false;
    float compression = 0;  // m into its travel (beyond the travel: on the bump stop)
    float load = 0;         // N the road pushes back with
    Vector3 contactPoint{0, 0, 0};
    Vector3 contactNormal{0, 1, 0};
};

// What the bike's step carries from one physics step to the next, and what it reports.
// Wheels are in the order front-left, front-right, rear-left, rear-right.
struct BikeState {
    std::array<WheelState, 4> wheels;
    bool grounded = false;
    Vector3 groundNormal{0, 1, 0};
    float airTime = 0;  // seconds since the last step with a wheel on the ground
    // In the air, throttle and brake pitch the bike only once let go of since take-off, so
    // a rider who holds the throttle over a jump flies straight.
    bool airThrottleReady = false;
    bool airBrakeReady = false;
    float speed = 0;         // m/s
    float forwardSpeed = 0;  // m/s along the bike, negative backing up
    bool reversing = false;
    int gear = 0;  // -1 reverse, 0 first gear, up to the number of gears - 1
    float rpm = 0;
    float steerAngle = 0;  // degrees of the front wheel, positive to the right
    // Degrees about the bike's forward axis that the visible bike should lean, negative
    // into a right turn; the controller smooths it per frame.
    float leanTarget = 0;
    float skid = 0;  // 0..1, how hard the tyres slide
    // Set on the step a wheel touches down after a flight; landingSpeed is how fast the bike
    // was coming down onto the road (m/s).
    bool landed = false;
    float landingSpeed = 0;
};

}  // namespace engine
