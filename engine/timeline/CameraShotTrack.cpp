/*
 * Drives a camera brain from a sorted list of shots by holding an override on it. Instantiate
 * finds the brain and looks up each shot's camera once, reporting those it cannot find. Each frame
 * the instance picks the one or two latest shots covering the time, works out a blend weight and
 * updates the override. With no shot to show, on stop or on destruction, it releases the override.
 */
#include "engine/timeline/CameraShotTrack.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraWorld.h"
#include "engine/camera/EaseCurve.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/timeline/TimelinePlayer.h"

namespace engine {
namespace {

// A main camera without a brain does not end the search: the first registered brain is taken
// instead, or null if there is none.
CameraBrain* DefaultBrain() {
    if (Camera* main = Camera::main())
        if (CameraBrain* brain = main->GetComponent<CameraBrain>()) return brain;
    const auto& brains = CameraWorld::Get().brains.items();
    return brains.empty() ? nullptr : brains.front();
}

class CameraShotInstance : public TrackInstance {
public:
    CameraShotInstance(const CameraShotTrack& track, CameraBrain& brain,
                       std::vector<Ref<VirtualCamera>> cameras)
        : track_(track), brain_(brain), cameras_(std::move(cameras)) {}
    ~CameraShotInstance() override { Release(); }

    void Evaluate(const TimelineFrame& frame) override {
        CameraBrain* brain = brain_.TryGet();
        if (!brain) return;
        const auto& shots = track_.shots();
        // The latest shot playing now comes in over the one before it, if that still plays.
        int incoming = -1, outgoing = -1;
        // Shots are sorted by start, so the last match is the newest. With three playing at once,
        // only the latest two take part. A shot whose camera is missing is passed over, as if it
        // were not playing.
        for (int i = 0; i < int(shots.size()); ++i) {
            if (!cameras_[std::size_t(i)] ||
                !shots[std::size_t(i)].clip.Covers(frame.to, frame.duration))
                continue;
            outgoing = incoming;
            incoming = i;
        }
        if (incoming < 0) {
            Release();
            return;
        }
        const auto& in = shots[std::size_t(incoming)];
        VirtualCamera* from = nullptr;
        float weight = 1;
        if (outgoing >= 0) {
            from = cameras_[std::size_t(outgoing)].TryGet();
            // The blend runs from the later shot's start to the earlier one's end. With shots at 0
            // to 5 and 4 to 8, the overlap is 1 second, and at 4.5 the weight is the eased value
            // of 0.5. The shots' own eases are not used here.
            double overlap = shots[std::size_t(outgoing)].clip.end() - in.clip.start;
            weight = Fraction(frame.to - in.clip.start, overlap);
        } else {
            // A lone shot blends with the brain's own camera, and the smaller of its two eases
            // wins. For a shot from 10 to 14 with easeIn 2 and easeOut 0, time 11 gives the eased
            // 0.5 against 1, so the ease in decides.
            weight = std::min(Fraction(frame.to - in.clip.start, in.easeIn),
                              Fraction(in.clip.end() - frame.to, in.easeOut));
        }
        // The id starts at -1, meaning no override yet; the one returned is kept so later frames
        // update the same override and Release can give it back.
        overrideId_ = brain->SetCameraOverride(overrideId_, from,
                                               cameras_[std::size_t(incoming)].TryGet(), weight);
    }

    void Stop() override { Release(); }

private:
    static float Fraction(double elapsed, double span) {
        // No span means a cut straight to full weight, and avoids dividing by zero.
        if (span <= 0) return 1;
        return Eased(EaseCurve::EaseInOut, float(elapsed / span));
    }

    void Release() {
        // Stop and the destructor may both come here; once the id is cleared, later calls do
        // nothing.
        if (overrideId_ < 0) return;
        if (CameraBrain* brain = brain_.TryGet()) brain->ReleaseCameraOverride(overrideId_);
        overrideId_ = -1;
    }

    const CameraShotTrack& track_;
    Ref<CameraBrain> brain_;
    std::vector<Ref<VirtualCamera>> cameras_;  // one per shot; none where it was not found
    int overrideId_ = -1;
};

}  // namespace

CameraShotTrack& CameraShotTrack::AddShot(std::string camera, double start, double duration,
                                          double easeIn, double easeOut) {
    Shot shot{TimelineClip::Checked(start, duration), std::move(camera), easeIn, easeOut};
    if (shot.camera.empty()) throw std::invalid_argument("a shot needs a camera");
    if (!std::isfinite(easeIn) || easeIn < 0 || !std::isfinite(easeOut) || easeOut < 0)
        throw std::invalid_argument("a shot's ease in and out must be 0 or more");
    auto at = std::upper_bound(shots_.begin(), shots_.end(), shot.clip.start,
                               [](double s, const Shot& other) { return s < other.clip.start; });
    shots_.insert(at, std::move(shot));
    return *this;
}

double CameraShotTrack::End() const {
    double end = 0;
    // Checks each shot, as an early long one can end after a later short one.
    for (const Shot& shot : shots_) end = std::max(end, shot.clip.end());
    return end;
}

std::unique_ptr<TrackInstance> CameraShotTrack::Instantiate(TimelinePlayer& player) const {
    CameraBrain* brain = nullptr;
    if (binding.empty()) {
        brain = DefaultBrain();
    } else {
        GameObject* target = player.BoundObject(*this, true);
        if (!target) return nullptr;
        brain = target->GetComponent<CameraBrain>();
    }
    if (!brain) {
        player.ReportUnbound(*this, "no CameraBrain to drive");
        return nullptr;
    }
    std::vector<Ref<VirtualCamera>> cameras;
    for (const Shot& shot : shots_) {
        GameObject* object = player.Resolve(shot.camera);
        VirtualCamera* camera = object ? object->GetComponent<VirtualCamera>() : nullptr;
        if (!camera) player.ReportUnbound(*this, "no virtual camera at '" + shot.camera + "'");
        // A camera not found still takes a place, because Evaluate uses the shot's index here too.
        // Shots must therefore not be added to the track while an instance is playing it.
        cameras.emplace_back(camera);
    }
    return std::make_unique<CameraShotInstance>(*this, *brain, std::move(cameras));
}

}  // namespace engine
