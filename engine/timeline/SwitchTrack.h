#pragma once

#include <vector>

#include "engine/timeline/TimelineClip.h"
#include "engine/timeline/TimelineTrack.h"

namespace engine {

// A track that switches something on during its clips and off between them.
class SwitchTrack : public TimelineTrack {
public:
    using TimelineTrack::TimelineTrack;

    // Throws std::invalid_argument for a negative start or duration.
    SwitchTrack& AddClip(double start, double duration);
    const std::vector<TimelineClip>& clips() const { return clips_; }  // by start
    // Some clip covers time t of a timeline of that duration.
    bool OnAt(double t, double timelineDuration) const;

    double End() const override;

private:
    std::vector<TimelineClip> clips_;
};

}  // namespace engine
