/*
 * Builds clips from keys and events and derives mirrored copies of them. Each target has one track
 * with at most one curve per channel, and events are kept sorted by time as they are added. Length
 * and loop are fixed at construction because the curves are built with them and event times are
 * checked against the length.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// "LeftHand" <-> "RightHand", segment by segment of a path.
std::string MirroredTarget(const std::string& target) {
    // Only a prefix counts, and case matters: "LeftArm/LeftHand" becomes "RightArm/RightHand",
    // while "UpperLeft" and the empty target stay as they are.
    std::string out;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = target.find('/', start);
        // On the last segment slash is npos, and substr cuts the oversized count down to what is
        // left of the string.
        std::string part = target.substr(start, slash - start);
        if (part.starts_with("Left"))
            part = "Right" + part.substr(4);
        else if (part.starts_with("Right"))
            part = "Left" + part.substr(5);
        out += part;
        if (slash == std::string::npos) return out;
        out += '/';
        start = slash + 1;
    }
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(length_ > 0) || !std::isfinite(length_))
        throw std::invalid_argument("a clip's length must be above 0");
}

void AnimationClip::Key(std::string target, Channel channel, std::vector<Keyframe> keys,
                        Interpolation interpolation) {
    auto it = std::find_if(tracks_.begin(), tracks_.end(),
                           [&](const ClipTrack& t) { return t.target == target; });
    if (it == tracks_.end()) {
        tracks_.push_back(ClipTrack{std::move(target), {}, {}, {}});
        // The push may have moved the tracks, so the iterator is taken afresh. From here on the
        // name is read from it->target, since target has been moved from.
        it = tracks_.end() - 1;
    }
    std::optional<KeyframeCurve>& curve = channel == Channel::Position   ? it->position
                                          : channel == Channel::Rotation ? it->rotation
                                                                         : it->scale;
    if (curve)
        throw std::invalid_argument("'" + it->target + "' is keyed twice in the same channel");
    curve.emplace(std::move(keys), interpolation, loop_, length_);
}

// Both ends of the clip are allowed, so a clip of 2 s accepts events at 0 and at 2.
void AnimationClip::AddEvent(ClipEvent event) {
    if (!std::isfinite(event.time) || event.time < 0 || event.time > length_)
        throw std::invalid_argument("an event at " + std::to_string(event.time) +
                                    " s lies outside the clip");
    if (event.component.empty() || event.operation.empty())
        throw std::invalid_argument("an event needs a component and an operation");
    // upper_bound places an event after those of equal time, so events at the same moment keep the
    // order they were added in.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const ClipEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

// Reflects across the X axis: a position (0.1, 1, 0.2) becomes (-0.1, 1, 0.2) and a turn (10, 20,
// 30) becomes (10, -20, -30). Scale has no side and is copied. The name swap is one to one, so two
// tracks cannot end up with the same target.
AnimationClip AnimationClip::Mirrored(std::string name) const {
    AnimationClip mirror(std::move(name), length_, loop_);
    auto position = [](const Vector3& p) { return Vector3(-p.x, p.y, p.z); };
    auto euler = [](const Vector3& e) { return Vector3(e.x, -e.y, -e.z); };
    for (const ClipTrack& track : tracks_) {
        ClipTrack flipped{MirroredTarget(track.target), {}, {}, track.scale};
        if (track.position) flipped.position = track.position->Mapped(position);
        if (track.rotation) flipped.rotation = track.rotation->Mapped(euler);
        mirror.tracks_.push_back(std::move(flipped));
    }
    // Events are copied unchanged, including operations or arguments that name a side.
    mirror.events_ = events_;
    return mirror;
}

}  // namespace engine
