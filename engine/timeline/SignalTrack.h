#pragma once

#include <string>
#include <vector>

#include "engine/timeline/TimelineTrack.h"

namespace engine {

// Named events at moments of the timeline. Each fires once whenever the playhead passes its
// time while playing, however long the frame, in time order, through the player's
// signalFired and the SignalReceiver on the bound object (no binding: the player's own
// object, if it has one). Moving the time by hand passes over them.
class SignalTrack : public TimelineTrack {
public:
    struct Signal {
        double time;
        std::string name;
    };

    using TimelineTrack::TimelineTrack;

    // Throws std::invalid_argument for a negative time or an empty name.
    SignalTrack& AddSignal(double time, std::string name);
    const std::vector<Signal>& signals() const { return signals_; }  // by time

    double End() const override;
    std::unique_ptr<TrackInstance> Instantiate(TimelinePlayer& player) const override;

private:
    std::vector<Signal> signals_;
};

}  // namespace engine
