/*
 * Keeps a track's clips sorted by start and derives its on state and end time from them.
 */
#include "engine/timeline/SwitchTrack.h"

#include <algorithm>

namespace engine {

SwitchTrack& SwitchTrack::AddClip(double start, double duration) {
    TimelineClip clip = TimelineClip::Checked(start, duration);
    auto at = std::upper_bound(clips_.begin(), clips_.end(), clip.start,
                               [](double s, const TimelineClip& c) { return s < c.start; });
    clips_.insert(at, clip);
    return *this;
}

bool SwitchTrack::OnAt(double t, double timelineDuration) const {
    return std::any_of(clips_.begin(), clips_.end(),
                       [&](const TimelineClip& c) { return c.Covers(t, timelineDuration); });
}

double SwitchTrack::End() const {
    double end = 0;
    // Clips may overlap, so the last to start need not end last: 0 to 10 and 2 to 5 give 10.
    for (const TimelineClip& c : clips_) end = std::max(end, c.end());
    return end;
}

}  // namespace engine
