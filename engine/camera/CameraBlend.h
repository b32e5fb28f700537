#pragma once

#include <memory>

#include "engine/camera/CameraState.h"
#include "engine/camera/EaseCurve.h"
#include "engine/core/Ref.h"

namespace engine {

class VirtualCamera;

// A brain's move from one shot to the next over a duration. What it comes from keeps
// moving while it blends: a camera goes on updating, and a blend interrupted by a new one
// goes on underneath it, so an interruption never jumps. A camera destroyed mid-blend
// stays where it was last seen.
class CameraBlend {
public:
    // Where a blend comes from: a camera, a blend still in progress, or (when neither is
    // left) a picture frozen in place.
    struct Source {
        Ref<VirtualCamera> camera;
        std::unique_ptr<CameraBlend> blend;
        CameraState snapshot;
    };

    CameraBlend(Source from, VirtualCamera& to, EaseCurve ease, float duration);

    // Moves this blend and every blend below it on by deltaTime seconds.
    void Advance(float deltaTime);
    // Brings every camera of the blend up to this frame.
    void UpdateCameras(float deltaTime);
    CameraState Evaluate() const;

    float weight() const;  // of the incoming camera, eased, 0..1
    double elapsed() const { return elapsed_; }
    float duration() const { return duration_; }
    bool finished() const { return elapsed_ >= duration_; }
    // The outgoing camera when the blend comes straight from one (and it still exists).
    VirtualCamera* from() const;
    VirtualCamera* to() const;
    bool Uses(const VirtualCamera& camera) const;
    // Blends nested deeper than this are frozen into a picture, so a camera switched back
    // and forth many times costs no more than a few blends.
    void Limit(int depth);

private:
    Source from_;
    Ref<VirtualCamera> to_;
    CameraState toState_;  // the incoming camera as last seen
    EaseCurve ease_;
    float duration_;
    double elapsed_ = 0;
};

}  // namespace engine
