#pragma once

#include <memory>
#include <string>

namespace engine {

class TimelinePlayer;

// What the playhead did since a track was last evaluated.
struct TimelineFrame {
    double from = 0;
    double to = 0;
    double duration = 0;       // of the timeline
    bool includeFrom = false;  // playback starts at `from`: what lies exactly there happens too
    bool jumped = false;       // moved by SetTime or Skip: what lies between is passed over
};

// One player's playback of one track on the object it is bound to. Made when the player
// starts and dropped when it stops.
class TrackInstance {
public:
    virtual ~TrackInstance() = default;
    virtual void Evaluate(const TimelineFrame& frame) = 0;
    virtual void Pause() {}
    // The player stopped (played through, skipped or stopped): leave the bound object as the
    // track says it should be after playback, and let go of what it held.
    virtual void Stop() {}
};

// A track of a timeline asset: data only, shared by every player of the asset. Its binding
// names the object it drives: a key the player was given with SetBinding, else a path of
// names below the player's object ("Cameras/Dolly"), or from a root object of a loaded scene
// when it starts with '/' ("/Course/Gate"). Inactive objects are found too.
class TimelineTrack {
public:
    TimelineTrack(std::string name, std::string binding)
        : name(std::move(name)), binding(std::move(binding)) {}
    virtual ~TimelineTrack() = default;

    std::string name;
    std::string binding;
    bool muted = false;

    // When its last clip, key or signal is over.
    virtual double End() const = 0;
    // The playback of this track by the player; null when there is nothing to drive (the
    // player has logged why).
    virtual std::unique_ptr<TrackInstance> Instantiate(TimelinePlayer& player) const = 0;
};

}  // namespace engine
