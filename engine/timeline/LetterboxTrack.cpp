/*
 * Shows or hides a letterbox's bars according to whether the playhead is on a clip. Instantiate
 * picks the letterbox, and the instance sets its state every frame, then puts the earlier state
 * back on stop.
 */
#include "engine/timeline/LetterboxTrack.h"

#include "engine/camera/CameraWorld.h"
#include "engine/camera/Letterbox.h"
#include "engine/core/GameObject.h"
#include "engine/timeline/TimelinePlayer.h"

namespace engine {
namespace {

class LetterboxInstance : public TrackInstance {
public:
    // The state to restore is read here, so the instance must be built before anything in this
    // playback changes the bars.
    LetterboxInstance(const LetterboxTrack& track, Letterbox& bars)
        : track_(track), bars_(bars), before_(bars.shown()) {}

    void Evaluate(const TimelineFrame& frame) override {
        if (Letterbox* bars = bars_.TryGet()) bars->SetShown(track_.OnAt(frame.to, frame.duration));
    }

    void Stop() override {
        if (Letterbox* bars = bars_.TryGet()) bars->SetShown(before_);
    }

private:
    const LetterboxTrack& track_;
    Ref<Letterbox> bars_;
    bool before_;
};

}  // namespace

std::unique_ptr<TrackInstance> LetterboxTrack::Instantiate(TimelinePlayer& player) const {
    Letterbox* bars = nullptr;
    if (binding.empty()) {
        const auto& enabled = CameraWorld::Get().letterboxes.items();
        // With no letterbox enabled this is null, which is reported below and leaves the track
        // without an instance.
        bars = enabled.empty() ? nullptr : enabled.front();
    } else {
        GameObject* target = player.BoundObject(*this, true);
        if (!target) return nullptr;
        bars = target->GetComponent<Letterbox>();
    }
    if (!bars) {
        player.ReportUnbound(*this, "no Letterbox to show");
        return nullptr;
    }
    return std::make_unique<LetterboxInstance>(*this, *bars);
}

}  // namespace engine
