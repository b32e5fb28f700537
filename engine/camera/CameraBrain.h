#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraBlendDefinition.h"
#include "engine/camera/CameraState.h"
#include "engine/camera/TimeMode.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class VirtualCamera;

// Drives the real camera on its object from the virtual cameras: each frame it takes the
// live one (the highest priority among the enabled virtual cameras on its layers, the most
// recently activated at equal priority), blends when that changes (a cut, or eased over the
// blend's duration on the brain's clock) and writes the result into its object's transform
// and its Camera's lens. A change of mind during a blend blends on from where the picture
// is; going back to the camera it came from takes no longer than it has blended so far.
//
// A timeline can take the camera over (SetCameraOverride): while it holds an override the
// brain shows what the override says, and when it lets go the brain blends back to the
// live camera. With no virtual camera at all, the brain leaves its camera where it is.
//
// Brains update in phase 7, after LateUpdate and before anything renders, through the
// CameraSystem (engine/camera/CameraSystem.h): the engine must have one, added before the
// RenderSystem. The scene's AudioListener belongs on the same object, so sound is heard
// from where the shot is.
class CameraBrain : public Component {
public:
    CameraBlendDefinition defaultBlend;
    std::vector<CustomBlend> customBlends;  // by the cameras' object names
    TimeMode timeMode = TimeMode::Scaled;   // of blends and of the cameras' damping
    std::uint32_t layerMask = ~0u;          // virtual cameras on these layers are candidates

    CameraBrain();
    ~CameraBrain() override;

    // The camera shown (the incoming one during a blend, the override's while a timeline
    // holds the camera); null when no virtual camera drives the brain.
    VirtualCamera* activeVirtualCamera() const { return shown_.TryGet(); }
    // The camera is shown or blended this frame.
    bool IsLive(const VirtualCamera& camera) const;
    bool isBlending() const;
    // The blend in progress between live cameras (not an override's); null when none.
    const CameraBlend* activeBlend() const { return blend_.get(); }
    // What the brain wrote into its camera last frame (before any shake).
    const CameraState& currentState() const { return output_; }

    // A timeline's hold on the camera: camA blended into camB by weightB (0..1). With no
    // camA, camB is blended in from whatever the brain would show on its own. Pass -1 to
    // get a new id; the most recent override wins. Returns the id.
    int SetCameraOverride(int overrideId, VirtualCamera* camA, VirtualCamera* camB, float weightB);
    // Lets go; the brain then blends to its live camera with its blend definitions.
    void ReleaseCameraOverride(int overrideId);

    // The shown camera changed: the incoming one, then the outgoing one (either may be null).
    Event<VirtualCamera*, VirtualCamera*> cameraActivated;

    // One frame: the camera system calls it once a frame for every enabled brain.
    void ManualUpdate();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Override {
        int id = 0;
        Ref<VirtualCamera> camA;
        Ref<VirtualCamera> camB;
        float weight = 0;
    };

    // The brain's own choice: the live camera, blended. released: a timeline let go this
    // frame, so the move starts from the picture it left.
    CameraState UpdateOwn(VirtualCamera* live, bool released, float deltaTime);
    // Replaces the blend with a move from source to the camera, or cuts.
    void StartBlend(CameraBlend::Source source, VirtualCamera& to, std::string_view fromName);
    CameraState ApplyOverride(const Override& o, const CameraState& own, float deltaTime);
    void Write(const CameraState& state, float deltaTime);

    Ref<VirtualCamera> live_;   // the brain's own choice last frame
    Ref<VirtualCamera> shown_;  // what it showed last frame
    std::unique_ptr<CameraBlend> blend_;
    std::vector<Override> overrides_;
    int nextOverrideId_ = 1;
    bool overridden_ = false;     // an override was shown last frame
    bool wholeOverride_ = false;  // ... and it showed one camera alone
    bool hasOutput_ = false;
    CameraState own_;     // the brain's own choice last frame
    CameraState output_;  // what it wrote
};

}  // namespace engine
