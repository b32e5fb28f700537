/*
 * Works out a timeline's length anew on each call unless one is set, so tracks added later still
 * lengthen it; with no tracks it is 0.
 */
#include "engine/timeline/TimelineAsset.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

double TimelineAsset::duration() const {
    if (duration_) return *duration_;
    double end = 0;
    for (const auto& track : tracks_) end = std::max(end, track->End());
    return end;
}

void TimelineAsset::SetDuration(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::invalid_argument("a timeline's duration must be 0 or more");
    duration_ = seconds;
}

}  // namespace engine
