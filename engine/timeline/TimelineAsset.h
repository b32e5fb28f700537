#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/timeline/TimelineTrack.h"

namespace engine {

// A timeline: tracks of activation, transform animation, camera shots, signals, audio and
// letterbox bars over one stretch of time. Built in code (AddTrack, then the track's own
// Add... calls) or loaded from a content file (TimelineLoader). Once handed to players it
// is shared and read only.
class TimelineAsset {
public:
    explicit TimelineAsset(std::string name = "Timeline") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    template <class T>
    T& AddTrack(std::string trackName, std::string binding = {}) {
        auto track = std::make_unique<T>(std::move(trackName), std::move(binding));
        T& added = *track;
        tracks_.push_back(std::move(track));
        return added;
    }
    const std::vector<std::unique_ptr<TimelineTrack>>& tracks() const { return tracks_; }

    // The duration set, else when the last track ends.
    double duration() const;
    // Throws std::invalid_argument for a negative or unreal duration.
    void SetDuration(double seconds);
    void ClearDuration() { duration_.reset(); }

private:
    std::string name_;
    std::vector<std::unique_ptr<TimelineTrack>> tracks_;
    std::optional<double> duration_;
};

}  // namespace engine
