#pragma once

#include "engine/vehicle/BikeTuning.h"

namespace engine {

// The garage's 0..100 bars of a bike (the catalogue's power, fuel, brake and acceleration),
// computed from what its tuning declares, so that the bars tell the truth about the ride.
// One formula for all four:
//
//   statistic = clamp(round(100 × (figure − worst) / (best − worst)), 0, 100)
//
// with the scales below: a bike at "worst" scores 0, one at "best" 100.
struct BikeStatistics {
    struct Scale {
        float worst;
        float best;
    };
    static constexpr Scale topSpeedScale{50, 250};  // power: top speed, km/h
    static constexpr Scale nitrousScale{0, 10};     // fuel: seconds of nitrous, full tank
    static constexpr Scale brakingScale{70, 20};    // brake: metres from 100 km/h to a stop
    static constexpr Scale zeroTo100Scale{10, 2};   // acceleration: seconds to 100 km/h

    int power = 0;
    int fuel = 0;
    int brake = 0;
    int acceleration = 0;

    static int Score(float figure, Scale scale);
    static BikeStatistics FromDeclared(const BikeTuning::Declared& declared);
};

}  // namespace engine
