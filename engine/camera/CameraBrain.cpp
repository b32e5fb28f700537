/*
 * Each ManualUpdate turns the live virtual camera, or the newest override, into one picture and
 * writes it to this object's transform and Camera. UpdateOwn follows the live camera and runs
 * blend_ even under an override, ApplyOverride then mixes the override over that result, and Write
 * stores the picture in output_ before shake is added. Later blends start from these stored
 * pictures, so the order of the steps matters.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraShake.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/CameraWorld.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// Switching back and forth faster than blends finish nests them; deeper ones are frozen.
constexpr int kMaxBlendDepth = 4;

std::string_view NameOf(const VirtualCamera* camera) {
    return camera ? std::string_view(camera->gameObject().name()) : std::string_view();
}

}  // namespace

CameraBrain::CameraBrain() = default;
CameraBrain::~CameraBrain() = default;

void CameraBrain::Start() {
    if (!CameraSystem::Find())
        Log::Warning("CameraBrain on '" + gameObject().name() +
                     "': the engine has no CameraSystem, so no virtual camera will drive it");
}

void CameraBrain::OnEnable() {
    CameraWorld::Get().brains.Add(*this);
}

void CameraBrain::OnDisable() {
    CameraWorld::Get().brains.Remove(*this);
}

// While an override rules, both its cameras count as live, whatever its weight.
bool CameraBrain::IsLive(const VirtualCamera& camera) const {
    if (shown_ == &camera || (blend_ && blend_->Uses(camera))) return true;
    return overridden_ && !overrides_.empty() &&
           (overrides_.back().camA == &camera || overrides_.back().camB == &camera);
}

bool CameraBrain::isBlending() const {
    if (overridden_ && !overrides_.empty()) {
        float w = overrides_.back().weight;
        return w > 0 && w < 1;
    }
    return blend_ != nullptr;
}

// An unknown id adds an entry under a new id, which the caller must pass back to change or release
// it. Changing an entry keeps its place, and the last one added is the one that rules.
int CameraBrain::SetCameraOverride(int overrideId, VirtualCamera* camA, VirtualCamera* camB,
                                   float weightB) {
    weightB = std::clamp(weightB, 0.0f, 1.0f);
    auto it = std::find_if(overrides_.begin(), overrides_.end(),
                           [&](const Override& o) { return o.id == overrideId; });
    if (it == overrides_.end()) {
        overrides_.push_back({nextOverrideId_++, camA, camB, weightB});
        return overrides_.back().id;
    }
    it->camA = camA;
    it->camB = camB;
    it->weight = weightB;
    return it->id;
}

void CameraBrain::ReleaseCameraOverride(int overrideId) {
    std::erase_if(overrides_, [&](const Override& o) { return o.id == overrideId; });
}

void CameraBrain::ManualUpdate() {
    const float deltaTime = FrameDelta(timeMode);
    VirtualCamera* live = CameraWorld::Get().Live(layerMask);
    // A copy: updating a camera may run code that changes the overrides.
    const Override top = overrides_.empty() ? Override{} : overrides_.back();
    const bool overriding = top.camA || top.camB;
    // True for the single update after an override ends. An entry with both cameras null counts as
    // no override.
    const bool released = overridden_ && !overriding;
    overridden_ = overriding;
    CameraState out = UpdateOwn(live, released, deltaTime);
    VirtualCamera* shown = live_.TryGet();
    if (overriding) {
        out = ApplyOverride(top, out, deltaTime);
        // Not touched once the override ends, so UpdateOwn can still tell whether camera B had
        // filled the picture.
        wholeOverride_ = top.camB && top.weight >= 1;
        VirtualCamera* camA = top.camA.TryGet();
        // Camera B counts as shown from any weight above 0: at 0.1 it is reported although the
        // picture is mostly A.
        shown = top.weight > 0 && top.camB ? top.camB.TryGet() : camA ? camA : shown;
    }
    if (overriding || shown) Write(out, deltaTime);
    VirtualCamera* previous = shown_.TryGet();
    // Stored before the event, so a listener that asks IsLive gets the new answer.
    shown_ = shown;
    if (shown != previous) cameraActivated.Invoke(shown, previous);
}

CameraState CameraBrain::UpdateOwn(VirtualCamera* live, bool released, float deltaTime) {
    if (blend_) {
        blend_->Advance(deltaTime);
        if (blend_->finished()) blend_.reset();
    }
    if (released) {
        // The timeline let go: the move starts from the picture it left.
        blend_.reset();
        // No move is needed when the override was already showing the live camera.
        if (live && shown_ != live) {
            CameraBlend::Source source;
            source.snapshot = output_;
            // Only a picture that was wholly one camera can go on following it; a mix stays a
            // still snapshot.
            if (wholeOverride_) source.camera = shown_;
            StartBlend(std::move(source), *live, NameOf(shown_.TryGet()));
        }
        live_ = live;
    } else if (live != live_.TryGet()) {
        // The first picture has nothing to blend from, so it is a cut. With no live camera the
        // blend is dropped and the last output stands.
        if (!live || !hasOutput_) {
            blend_.reset();
        } else {
            CameraBlend::Source source;
            source.snapshot = own_;
            source.camera = live_;
            // Handing over the running blend lets it continue underneath the new one.
            source.blend = std::move(blend_);
            StartBlend(std::move(source), *live, NameOf(live_.TryGet()));
        }
        live_ = live;
    }
    if (blend_) {
        blend_->UpdateCameras(deltaTime);
        own_ = blend_->Evaluate();
    } else if (live) {
        live->UpdateCameraState(deltaTime);
        own_ = live->state();
    } else {
        own_ = output_;
    }
    return own_;
}

void CameraBrain::StartBlend(CameraBlend::Source source, VirtualCamera& to,
                             std::string_view fromName) {
    const CameraBlendDefinition& definition =
        FindBlend(customBlends, defaultBlend, fromName, to.gameObject().name());
    // Without a blend, UpdateOwn takes the new camera's state directly.
    if (definition.isCut()) {
        blend_.reset();
        return;
    }
    float duration = definition.duration;
    // Going back to where a blend came from takes no longer than it has blended so far.
    if (source.blend && source.blend->from() == &to)
        duration = std::min(duration, float(source.blend->elapsed()));
    blend_ = std::make_unique<CameraBlend>(std::move(source), to, definition.ease, duration);
    blend_->Limit(kMaxBlendDepth);
}

// Without camera A the brain's own picture takes its place; without camera B the weight is
// ignored.
CameraState CameraBrain::ApplyOverride(const Override& o, const CameraState& own, float deltaTime) {
    CameraState a = own;
    if (VirtualCamera* camA = o.camA.TryGet()) {
        camA->UpdateCameraState(deltaTime);
        a = camA->state();
    }
    VirtualCamera* camB = o.camB.TryGet();
    if (!camB) return a;
    camB->UpdateCameraState(deltaTime);
    return CameraState::Lerp(a, camB->state(), o.weight);
}

void CameraBrain::Write(const CameraState& state, float deltaTime) {
    output_ = state;
    hasOutput_ = true;
    // Shake goes on a copy, so output_ stays steady and no blend starts from a shaken picture.
    CameraState shaken = state;
    if (CameraShake* shake = GetComponent<CameraShake>(); shake && shake->isActiveAndEnabled())
        shake->Apply(shaken, deltaTime);
    transform().SetPositionAndRotation(shaken.position, shaken.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->fieldOfView = shaken.lens.fieldOfView;
        camera->nearClipPlane = shaken.lens.nearClipPlane;
        camera->farClipPlane = shaken.lens.farClipPlane;
    }
}

}  // namespace engine
