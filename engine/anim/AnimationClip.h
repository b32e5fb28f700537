#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/KeyframeCurve.h"
#include "engine/core/Bindings.h"

namespace engine {

// What a track keys about its transform. Every channel is relative to the transform's rest
// pose (its local pose when the animator first bound it), so one clip fits figures of other
// proportions and a vehicle wherever it was built.
enum class Channel {
    Position,  // metres added to the rest position, in the parent's axes
    Rotation,  // Euler degrees (the engine's Z, X, Y order) turned within the rest axes
    Scale,     // factors multiplying the rest scale
};

// One transform's keys. target names it from the animator's object: a joint name (the
// first object of that name below it), a path of names ("Body/FrontWheel"), or "" for the
// animator's own object (a whole vehicle's stunt).
struct ClipTrack {
    std::string target;
    std::optional<KeyframeCurve> position, rotation, scale;
};

// A call at a key time of a clip: the operation `component.operation` of the registration
// table (engine/core/Bindings.h) on the animated object, as level content calls them.
struct ClipEvent {
    float time = 0;  // seconds
    std::string component;
    std::string operation;
    BindingArgument argument;
};

// Key-framed transforms of an object tree over time, with events at key times.
class AnimationClip {
public:
    // Throws std::invalid_argument for a length that is not above 0.
    AnimationClip(std::string name, float length, bool loop);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }

    // Keys one channel of a target (see KeyframeCurve for the rules the keys follow; it
    // throws std::invalid_argument, as does keying the same channel twice).
    void Key(std::string target, Channel channel, std::vector<Keyframe> keys,
             Interpolation interpolation = Interpolation::Smooth);
    // Throws std::invalid_argument for a time outside the clip or a blank operation.
    void AddEvent(ClipEvent event);

    const std::vector<ClipTrack>& tracks() const { return tracks_; }
    // In time order.
    const std::vector<ClipEvent>& events() const { return events_; }

    // The same motion with left and right swapped: "Left..." targets key "Right..." ones,
    // positions flip across the figure's middle and turns about Y and Z change sign.
    AnimationClip Mirrored(std::string name) const;

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<ClipTrack> tracks_;
    std::vector<ClipEvent> events_;
};

}  // namespace engine
