#pragma once

#include "engine/timeline/SwitchTrack.h"

namespace engine {

// Shows a letterbox's bars during its clips (they slide in and out at the letterbox's own
// pace). Bound to an object with a Letterbox, or, with no binding, to the first enabled
// letterbox. When playback ends the bars go back to how they were before it began.
class LetterboxTrack : public SwitchTrack {
public:
    using SwitchTrack::SwitchTrack;

    std::unique_ptr<TrackInstance> Instantiate(TimelinePlayer& player) const override;
};

}  // namespace engine
