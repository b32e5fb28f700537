#include "engine/timeline/TimelineClip.h"

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Times that differ by less than this are the same moment (a clip ending "at" the end).
constexpr double kSameTime = 1e-9;

}  // namespace

bool TimelineClip::Covers(double t, double timelineDuration) const {
    if (t < start) return false;
    if (t < end()) return true;
    return end() >= timelineDuration - kSameTime && t <= end() + kSameTime;
}

TimelineClip TimelineClip::Checked(double start, double duration) {
    if (!std::isfinite(start) || start < 0)
        throw std::invalid_argument("a clip's start must be a time of 0 or more");
    if (!std::isfinite(duration) || duration < 0)
        throw std::invalid_argument("a clip's duration must be 0 or more");
    return {start, duration};
}

}  // namespace engine
