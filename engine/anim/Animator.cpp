/*
 * Plays a controller's layers on the object tree below it. Evaluate advances the layers, blends
 * their samples into one pose, writes it and then fires the clip events that were passed;
 * RunIkPass later lets components set goals and solves them on top of that pose. Parameters, layer
 * playback and layer weights belong to the current controller and are rebuilt when it changes.
 * Misuse by name or index is logged once per problem and otherwise ignored, so calling code need
 * not check first.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Bindings.h"
#include "engine/core/Dispatch.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Null when no engine exists or it has no AnimationSystem; OnEnable reports that, while OnDisable
// simply has nothing to leave.
AnimationSystem* System() {
    return Engine::Exists() ? Engine::Current().GetSystem<AnimationSystem>() : nullptr;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

// Each key is logged once until SetController clears the set, so a faulty call made every frame
// does not flood the log.
void Animator::Report(const std::string& key, const std::string& text, bool error) const {
    if (!reported_.insert(key).second) return;
    const std::string line = "Animator on '" + gameObject().name() + "': " + text;
    error ? Log::Error(line) : Log::Warning(line);
}

// Setting the controller already in use changes nothing, so playback is not restarted. Otherwise
// the per-layer arrays are rebuilt to match the new layers before RestartLayers indexes them; null
// leaves them empty.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (controller == controller_) return;
    controller_ = std::move(controller);
    parameters_.Reset(controller_.get());
    layers_.assign(controller_ ? controller_->layers().size() : 0, LayerPlayback{});
    layerWeights_.clear();
    if (controller_)
        for (const AnimatorLayer& l : controller_->layers())
            layerWeights_.push_back(l.settings.weight);
    reported_.clear();
    RestartLayers();
    // Before Awake the joints are not looked up; Awake does the first binding.
    if (awake_) Rebind();
}

// Without a controller layers_ is empty, so controller_ is not dereferenced.
void Animator::RestartLayers() {
    for (std::size_t i = 0; i < layers_.size(); ++i) layers_[i].Reset(controller_->layers()[i]);
}

// Looks up the humanoid bones and binds the controller's targets to transforms. One absent bone
// makes the figure non-human, which disables IK, but the bones that were found stay available
// through GetBoneTransform.
void Animator::Rebind() {
    Transform& root = transform();
    std::vector<Transform*> joints;
    human_ = true;
    for (std::size_t i = 0; i < humanBoneCount; ++i) {
        Transform* t = PoseBinding::Resolve(root, std::string(BoneName(static_cast<HumanBone>(i))));
        bones_[i] = Ref<Transform>(t);
        human_ = human_ && t;
        joints.push_back(t);
    }
    // Only a whole figure has its joints held to the animated pose every frame.
    if (!human_) joints.clear();
    for (const std::string& missing : pose_.Bind(root, controller_.get(), joints))
        Log::Warning("Animator on '" + gameObject().name() + "': " + missing +
                     ", which is not below it");
}

void Animator::Awake() {
    awake_ = true;
    Rebind();
}

// Enabling starts the layers from the beginning again, while parameters and layer weights keep
// their values.
void Animator::OnEnable() {
    RestartLayers();
    if (AnimationSystem* system = System())
        system->Add(*this);
    else
        Report("system", "the engine has no AnimationSystem, so nothing animates", true);
}

void Animator::OnDisable() {
    if (AnimationSystem* system = System()) system->Remove(*this);
}

// The common check behind the setters and getters: returns the parameter's index, or -1 after a
// report. The key joins call and name, so SetFloat and GetFloat on the same unknown name are
// reported separately.
int Animator::Parameter(std::string_view name, ParameterType type, const char* asked) const {
    const std::string key = std::string(asked) + ":" + std::string(name);
    if (!controller_) {
        Report(key, std::string(asked) + "('" + std::string(name) + "') without a controller");
        return -1;
    }
    const int p = controller_->FindParameter(name);
    if (p < 0) {
        Report(key, std::string(asked) + "('" + std::string(name) + "'): controller '" +
                        controller_->name() + "' has no such parameter");
        return -1;
    }
    const ParameterType actual = controller_->parameters()[std::size_t(p)].type;
    // A trigger is stored as a flag, so GetBool may read it. SetBool may not write it; that is
    // left to SetTrigger and ResetTrigger.
    const bool readsFlag = type == ParameterType::Bool && actual == ParameterType::Trigger &&
                           std::string_view(asked) == "GetBool";
    if (actual != type && !readsFlag) {
        Report(key, std::string(asked) + "('" + std::string(name) + "'): it is " +
                        ParameterTypeWord(actual) + ", not " + ParameterTypeWord(type));
        return -1;
    }
    return p;
}

void Animator::SetFloat(std::string_view name, float value) {
    const int p = Parameter(name, ParameterType::Float, "SetFloat");
    if (p < 0) return;
    // The old value stays: a NaN would make the comparisons in conditions false and spread through
    // blends.
    if (!std::isfinite(value)) {
        Report("nan:" + std::string(name),
               "SetFloat('" + std::string(name) + "') with a value that is not a number");
        return;
    }
    parameters_.SetFloat(p, value);
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int p = Parameter(name, ParameterType::Int, "SetInteger"); p >= 0)
        parameters_.SetInt(p, value);
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int p = Parameter(name, ParameterType::Bool, "SetBool"); p >= 0)
        parameters_.SetBool(p, value);
}

void Animator::SetTrigger(std::string_view name) {
    if (int p = Parameter(name, ParameterType::Trigger, "SetTrigger"); p >= 0)
        parameters_.SetBool(p, true);
}

void Animator::ResetTrigger(std::string_view name) {
    if (int p = Parameter(name, ParameterType::Trigger, "ResetTrigger"); p >= 0)
        parameters_.SetBool(p, false);
}

// Returns 0 when the name or type does not fit, which a caller cannot tell from a real 0 except by
// the log.
float Animator::GetFloat(std::string_view name) const {
    const int p = Parameter(name, ParameterType::Float, "GetFloat");
    return p < 0 ? 0.0f : parameters_.Float(p);
}

int Animator::GetInteger(std::string_view name) const {
    const int p = Parameter(name, ParameterType::Int, "GetInteger");
    return p < 0 ? 0 : parameters_.Int(p);
}

bool Animator::GetBool(std::string_view name) const {
    const int p = Parameter(name, ParameterType::Bool, "GetBool");
    return p >= 0 && parameters_.Bool(p);
}

// Reports nothing, so it suits code that works with differing controllers and wants to ask first.
bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

void Animator::SetSpeed(float speed) {
    if (!std::isfinite(speed)) {
        Report("speed", "SetSpeed with a value that is not a number");
        return;
    }
    speed_ = speed;
}

int Animator::layerCount() const {
    return int(layers_.size());
}

int Animator::GetLayerIndex(std::string_view name) const {
    return controller_ ? controller_->FindLayer(name) : -1;
}

// Also covers the lack of a controller: there are then no layers, so every index is refused, and
// callers may use controller_ once this returns true.
bool Animator::ValidLayer(int layer) const {
    if (layer >= 0 && layer < layerCount()) return true;
    Report("layer:" + std::to_string(layer), "there is no layer " + std::to_string(layer), true);
    return false;
}

// The base layer counts as fully weighted whatever its settings say, matching what Evaluate passes
// to the pose.
float Animator::GetLayerWeight(int layer) const {
    if (!ValidLayer(layer)) return 0;
    return layer == 0 ? 1.0f : layerWeights_[std::size_t(layer)];
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!ValidLayer(layer) || layer == 0) return;
    // Clamps to 0..1: 1.4 becomes 1 and -0.2 becomes 0. NaN fails the comparison and becomes 0 as
    // well.
    layerWeights_[std::size_t(layer)] = weight > 0 ? std::min(weight, 1.0f) : 0.0f;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (!ValidLayer(layer)) return {};
    return layers_[std::size_t(layer)].CurrentInfo(*controller_, layer, parameters_);
}

bool Animator::IsInTransition(int layer) const {
    return ValidLayer(layer) && layers_[std::size_t(layer)].inTransition();
}

int Animator::PlayingClipCount(int layer) const {
    if (!ValidLayer(layer)) return 0;
    return layers_[std::size_t(layer)].ClipCount(*controller_, layer, parameters_);
}

// A cross-fade that takes no time.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    CrossFade(state, 0, layer, normalizedTime);
}

// An unknown state is reported and the layer goes on with what it was playing. Times that are not
// finite are replaced by 0.
void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
    if (!ValidLayer(layer)) return;
    const int s = controller_->FindState(layer, state);
    if (s < 0) {
        Report("state:" + std::string(state),
               "layer " + std::to_string(layer) + " has no state '" + std::string(state) + "'",
               true);
        return;
    }
    layers_[std::size_t(layer)].CrossFade(s, std::isfinite(seconds) ? seconds : 0,
                                          std::isfinite(normalizedTime) ? normalizedTime : 0);
}

// Null when the bone was not found at the last binding or its transform has since gone.
Transform* Animator::GetBoneTransform(HumanBone bone) const {
    return bones_[static_cast<std::size_t>(bone)].TryGet();
}

// Goals are cleared before each layer's callbacks, so one set at another time would be lost; it is
// refused with a report instead.
bool Animator::CanSetIk(const char* call) {
    if (!inIkPass_) {
        Report("ik-outside", std::string(call) +
                                 " outside OnAnimatorIK is ignored: goals are set in the IK pass");
        return false;
    }
    if (!human_) {
        Report("ik-human", std::string(call) + " is ignored: there is no humanoid figure below it");
        return false;
    }
    return true;
}

void Animator::SetIKPosition(IkGoal goal, const Vector3& position) {
    // The order of the test matters: outside the pass the goal is not touched, and only a refused
    // value earns this second message.
    if (CanSetIk("SetIKPosition") && !ik_.SetGoalPosition(goal, position))
        Report("ik-position", "an IK position that is not a number is ignored");
}

void Animator::SetIKRotation(IkGoal goal, const Quaternion& rotation) {
    if (CanSetIk("SetIKRotation") && !ik_.SetGoalRotation(goal, rotation))
        Report("ik-rotation", "an IK rotation that is not a rotation is ignored");
}

void Animator::SetIKPositionWeight(IkGoal goal, float weight) {
    if (CanSetIk("SetIKPositionWeight")) ik_.SetGoalPositionWeight(goal, weight);
}

void Animator::SetIKRotationWeight(IkGoal goal, float weight) {
    if (CanSetIk("SetIKRotationWeight")) ik_.SetGoalRotationWeight(goal, weight);
}

void Animator::SetIKHintPosition(IkHint hint, const Vector3& position) {
    if (CanSetIk("SetIKHintPosition") && !ik_.SetHintPosition(hint, position))
        Report("ik-hint", "an IK hint that is not a number is ignored");
}

void Animator::SetIKHintPositionWeight(IkHint hint, float weight) {
    if (CanSetIk("SetIKHintPositionWeight")) ik_.SetHintWeight(hint, weight);
}

void Animator::SetLookAtPosition(const Vector3& position) {
    if (CanSetIk("SetLookAtPosition") && !ik_.SetLookAtPosition(position))
        Report("ik-look", "a look-at position that is not a number is ignored");
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight,
                               float clampWeight) {
    if (CanSetIk("SetLookAtWeight"))
        ik_.SetLookAtWeight(weight, bodyWeight, headWeight, clampWeight);
}

// Works in three steps: update all layers, blend the pose from the base layer up, then fire
// events. Each layer is updated before the first is sampled, so the whole pose belongs to the same
// moment.
void Animator::Evaluate(float deltaTime) {
    if (!controller_) return;
    // Held for the frame: an event may swap the controller while its clips' events run.
    const std::shared_ptr<const AnimatorController> controller = controller_;
    const float dt = deltaTime * speed_;
    events_.clear();
    for (std::size_t i = 0; i < layers_.size(); ++i)
        layers_[i].Update(*controller, int(i), parameters_, dt, events_);

    pose_.BeginPose();
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        samples_.clear();
        layers_[i].Collect(*controller, int(i), parameters_, samples_);
        pose_.AddLayer(*controller, int(i), samples_, i == 0 ? 1.0f : layerWeights_[i]);
    }
    // The pose is written before the events run, so the operations they call find the joints in
    // this frame's place.
    pose_.Apply();
    DispatchEvents();
}

void Animator::DispatchEvents() {
    // Works on a local list, so a called operation that leads back into Evaluate cannot change the
    // list being walked. The entries point into the clips, which the controller held by Evaluate
    // keeps alive.
    std::vector<const ClipEvent*> events;
    events.swap(events_);
    const Ref<GameObject> self(gameObject());
    for (const ClipEvent* e : events) {
        // An event that switches its own figure off ends the figure's events for the frame.
        if (!isActiveAndEnabled()) break;
        if (!Bindings::IsRegistered(e->component, e->operation)) {
            Report("event:" + e->component + "." + e->operation,
                   "a clip calls " + e->component + "." + e->operation +
                       ", which is not a registered operation",
                   true);
            // An unregistered operation skips just this event; the later ones still run.
            continue;
        }
        Bindings::Call(ContentBinding{self, e->component, e->operation, e->argument});
    }
    events.clear();
    events_.swap(events);  // keeps the capacity for the next frame
}

// Handles each layer with an IK pass separately: clear the goals, let components set new ones,
// solve. A later layer therefore starts from the joints as the earlier solve left them.
void Animator::RunIkPass() {
    if (!controller_) return;
    const std::shared_ptr<const AnimatorController> controller = controller_;
    for (std::size_t layer = 0; layer < controller->layers().size(); ++layer) {
        if (!controller->layers()[layer].settings.ikPass) continue;
        ik_.Clear();
        // The list is copied because a callback may add a component, which could invalidate a loop
        // over the object's own list.
        std::vector<Component*> components;
        for (const auto& c : gameObject().components()) components.push_back(c.get());
        // Opens the window in which CanSetIk accepts goals; it closes again before the solve.
        inIkPass_ = true;
        for (Component* c : components)
            if (c->isActiveAndEnabled())
                SafeCall(c, "OnAnimatorIK", [&] { c->OnAnimatorIK(int(layer)); });
        inIkPass_ = false;
        // A callback may have switched the figure off, which ends its remaining IK layers without
        // solving this one.
        if (!isActiveAndEnabled()) return;
        if (!human_ || !ik_.active()) continue;
        HumanoidIk::Bones bones;
        // Bones are fetched from their references after the callbacks, so the solver gets null for
        // a joint that one of them removed, not a stale pointer.
        for (std::size_t i = 0; i < humanBoneCount; ++i) bones[i] = bones_[i].TryGet();
        ik_.Solve(bones);
    }
}

}  // namespace engine
