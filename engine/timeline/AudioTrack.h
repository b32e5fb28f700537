#pragma once

#include <memory>
#include <vector>

#include "engine/timeline/TimelineTrack.h"

namespace engine {

class AudioClip;

// Sounds started at moments of the timeline through an AudioSource: the one on the bound
// object, or with no binding the player's own. A sound starts when the playhead passes its
// start while playing and plays to its end (as a one-shot, at the source's volume times its
// own); a jump passes over starts. Pausing, jumping and stopping silence what the track
// started, and a sound is not resumed part-way.
class AudioTrack : public TimelineTrack {
public:
    struct Sound {
        double start;
        std::shared_ptr<const AudioClip> clip;
        float volume;
    };

    using TimelineTrack::TimelineTrack;

    // Throws std::invalid_argument for a negative start, no clip or a volume outside 0..1.
    AudioTrack& AddSound(double start, std::shared_ptr<const AudioClip> clip, float volume = 1);
    const std::vector<Sound>& sounds() const { return sounds_; }  // by start

    double End() const override;
    std::unique_ptr<TrackInstance> Instantiate(TimelinePlayer& player) const override;

private:
    std::vector<Sound> sounds_;
};

}  // namespace engine
