#pragma once

namespace engine {

// A stretch of a track's time, in seconds from the timeline's start.
struct TimelineClip {
    double start = 0;
    double duration = 0;

    double end() const { return start + duration; }
    // Playing at time t of a timeline lasting timelineDuration: from its start until just
    // before its end, and at its end too when that is where the timeline ends (a held last
    // frame keeps what was on screen).
    bool Covers(double t, double timelineDuration) const;
    // Throws std::invalid_argument, naming what is wrong, for a negative or unreal start or
    // duration.
    static TimelineClip Checked(double start, double duration);
};

}  // namespace engine
