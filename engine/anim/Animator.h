#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/HumanBone.h"
#include "engine/anim/HumanoidIk.h"
#include "engine/anim/LayerPlayback.h"
#include "engine/anim/PoseBinding.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode {
    Normal,        // follows the time scale: a paused game holds the pose
    UnscaledTime,  // runs in real time (menus, pause screens)
};

// Plays an AnimatorController on this object's tree. The animation system evaluates every
// enabled animator after Update: its layers' state machines advance and switch, the pose is
// written to the joints, clip events call their operations on this object, and then, for
// each layer with an IK pass, OnAnimatorIK(layer) is called on this object's components and
// the goals they set are solved. LateUpdate sees the result.
//
// Misuse is reported in the log (each fault once per animator) and changes nothing: an
// unknown parameter, a value of the wrong type, a layer or state that does not exist, IK
// goals set outside OnAnimatorIK.
class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // May be swapped at any time: the parameters take the new controller's defaults, every
    // layer starts its default state, and joints only the old controller moved return to
    // their rest pose. Binding waits until the object is first active.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    // A trigger stays set until a transition that tests it fires, which clears it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;  // a trigger reads true while pending
    bool HasParameter(std::string_view name) const;

    // Multiplies the playback of every layer (negative plays backwards; events fire only
    // forwards).
    float speed() const { return speed_; }
    void SetSpeed(float speed);
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

    int layerCount() const;
    int GetLayerIndex(std::string_view name) const;  // -1 when there is none
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);  // 0..1; the base layer stays at 1
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // The clips playing on a layer: the current state's (a blend's children that take part)
    // and, during a cross-fade, those of the states it fades from.
    int PlayingClipCount(int layer) const;
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    void CrossFade(std::string_view state, float seconds, int layer = 0, float normalizedTime = 0);
    // Looks the tracks and joints up again after the tree changed.
    void Rebind();

    // A humanoid figure: every HumanBone found below this object by name.
    bool isHuman() const { return human_; }
    Transform* GetBoneTransform(HumanBone bone) const;

    // IK goals, only inside OnAnimatorIK; each pass starts with every weight at 0.
    void SetIKPosition(IkGoal goal, const Vector3& position);
    void SetIKRotation(IkGoal goal, const Quaternion& rotation);
    void SetIKPositionWeight(IkGoal goal, float weight);
    void SetIKRotationWeight(IkGoal goal, float weight);
    void SetIKHintPosition(IkHint hint, const Vector3& position);
    void SetIKHintPositionWeight(IkHint hint, float weight);
    void SetLookAtPosition(const Vector3& position);
    void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1,
                         float clampWeight = 0.5f);

    // Run by the animation system each frame; a timeline that drives the animator itself may
    // call them too.
    void Evaluate(float deltaTime);
    void RunIkPass();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int Parameter(std::string_view name, ParameterType type, const char* asked) const;
    bool ValidLayer(int layer) const;
    bool CanSetIk(const char* call);
    void Report(const std::string& key, const std::string& text, bool error = false) const;
    void RestartLayers();
    void DispatchEvents();

    std::shared_ptr<const AnimatorController> controller_;
    AnimatorParameters parameters_;
    std::vector<LayerPlayback> layers_;
    std::vector<float> layerWeights_;
    PoseBinding pose_;
    std::array<Ref<Transform>, humanBoneCount> bones_;
    bool human_ = false;
    HumanoidIk ik_;
    bool inIkPass_ = false;
    bool awake_ = false;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    std::vector<const ClipEvent*> events_;
    std::vector<ClipSample> samples_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
