#pragma once

#include <string>
#include <vector>

#include "engine/timeline/TimelineClip.h"
#include "engine/timeline/TimelineTrack.h"

namespace engine {

// Which virtual camera a brain shows from when to when, whatever the cameras' priorities.
// Where two shots overlap the picture blends from the earlier to the later one across the
// overlap (eased in and out); where they meet it cuts. A shot may also ease in from, and out
// to, what the brain would show on its own. Outside every shot, and once playback ends, the
// brain is let go and returns to its live camera with its own blend. Bound to an object with
// a CameraBrain; with no binding, to the brain of the main camera (else the first brain).
// The shots' cameras need not be active: the track drives them either way.
class CameraShotTrack : public TimelineTrack {
public:
    struct Shot {
        TimelineClip clip;
        std::string camera;  // a binding key or path, as a track's binding is resolved
        double easeIn = 0;   // seconds of blending in from the brain's own camera
        double easeOut = 0;  // seconds of blending back out to it
    };

    using TimelineTrack::TimelineTrack;

    // Throws std::invalid_argument for a negative time, duration or ease, or no camera.
    CameraShotTrack& AddShot(std::string camera, double start, double duration, double easeIn = 0,
                             double easeOut = 0);
    const std::vector<Shot>& shots() const { return shots_; }  // by start

    double End() const override;
    std::unique_ptr<TrackInstance> Instantiate(TimelinePlayer& player) const override;

private:
    std::vector<Shot> shots_;
};

}  // namespace engine
