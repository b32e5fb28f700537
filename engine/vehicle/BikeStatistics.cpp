/*
 * Turns the figures a bike declares into its garage bars, each through Score with its own scale.
 */
#include "engine/vehicle/BikeStatistics.h"

#include <algorithm>
#include <cmath>

namespace engine {

int BikeStatistics::Score(float figure, Scale scale) {
    // Where less is better both differences are negative: braking in 45 m gives -25 / -50, a score
    // of 50.
    float share = (figure - scale.worst) / (scale.best - scale.worst);
    return std::clamp(int(std::lround(100 * share)), 0, 100);
}

BikeStatistics BikeStatistics::FromDeclared(const BikeTuning::Declared& declared) {
    return {Score(declared.topSpeedKmh, topSpeedScale),
            Score(declared.nitrousSeconds, nitrousScale),
            Score(declared.brakingDistance100m, brakingScale),
            Score(declared.zeroTo100Seconds, zeroTo100Scale)};
}

}  // namespace engine
