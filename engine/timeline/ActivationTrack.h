#pragma once

#include "engine/timeline/SwitchTrack.h"

namespace engine {

// Keeps its object active during its clips and inactive between them: the way a cut scene
// switches shots and props on and off.
class ActivationTrack : public SwitchTrack {
public:
    // What the object is left as when playback ends.
    enum class PostPlayback {
        Revert,  // as it was before playback began
        Active,
        Inactive,
        LeaveAsIs,  // as the last frame left it
    };

    using SwitchTrack::SwitchTrack;

    PostPlayback postPlayback = PostPlayback::Revert;

    std::unique_ptr<TrackInstance> Instantiate(TimelinePlayer& player) const override;
};

}  // namespace engine
