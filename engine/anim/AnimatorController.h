#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class ParameterType { Float, Int, Bool, Trigger };
// "a float", "an int", "a bool" or "a trigger", for messages.
const char* ParameterTypeWord(ParameterType type);

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultValue = 0;  // ints and bools as numbers (a bool is true when not 0)
};

// If/IfNot test a bool or a trigger; Greater/Less a float or an int; Equals/NotEqual an int.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct Condition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct TransitionSettings {
    float duration = 0.25f;  // seconds of cross-fade
    // With an exit time the transition waits until the source's normalised time reaches it
    // (in every loop of a looping state) and its conditions hold then.
    std::optional<float> exitTime;
    float offset = 0;  // normalised time at which the destination starts
    // An Any State transition restarts the state it already plays only when this is set.
    bool canTransitionToSelf = false;
};

// What a state plays: nothing, one clip, or a blend of clips along a float parameter.
struct Motion {
    struct Child {
        std::shared_ptr<const AnimationClip> clip;
        float threshold = 0;
    };
    std::shared_ptr<const AnimationClip> clip;
    std::string blendParameter;
    std::vector<Child> blend;  // thresholds increasing

    static Motion Clip(std::shared_ptr<const AnimationClip> clip);
    static Motion Blend(std::string parameter, std::vector<Child> children);
};

struct StateSettings {
    float speed = 1;
    std::string speedParameter;  // a float multiplying speed, when set
    // A float that sets the state's normalised time every frame, when set: playback then
    // follows it (a stunt clip following the bike along its path) instead of the clock.
    std::string timeParameter;
};

enum class LayerBlending {
    Override,  // replaces the layers below by its weight
    Additive,  // adds its clips' turn and offset from the rest pose on top
};

struct LayerSettings {
    float weight = 1;  // the base layer is always at full weight
    LayerBlending blending = LayerBlending::Override;
    // Joints (by target name) whose subtrees the layer animates; empty: every joint.
    std::vector<std::string> mask;
    // OnAnimatorIK(layer) is called for this layer, and its goals solved.
    bool ikPass = false;
};

// The resolved, index-based form the animator runs.
struct ResolvedCondition {
    int parameter;
    ConditionMode mode;
    float threshold;
};
struct AnimatorTransition {
    int to;
    std::vector<ResolvedCondition> conditions;
    TransitionSettings settings;
};
struct AnimatorState {
    std::string name;
    int clip = -1;  // index into clips(); -1: no single clip
    int blendParameter = -1;
    std::vector<std::pair<int, float>> blend;  // clip index, threshold
    float speed = 1;
    int speedParameter = -1;
    int timeParameter = -1;
    std::vector<AnimatorTransition> transitions;
};
struct AnimatorLayer {
    std::string name;
    LayerSettings settings;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::vector<AnimatorTransition> anyStateTransitions;
};

// Parameters, layers, states and transitions: what an animator plays and when it switches.
// Built once (in code or by AnimationAssets from a content file) and then shared, read-only,
// by every animator that uses it. Every builder call throws std::invalid_argument naming
// the fault: an unknown name, a condition on a parameter of the wrong type, a duplicate.
class AnimatorController {
public:
    // The source name of transitions that may fire from whatever state plays.
    static constexpr std::string_view anyState = "Any State";

    explicit AnimatorController(std::string name) : name_(std::move(name)) {}

    void AddParameter(std::string name, ParameterType type, float defaultValue = 0);
    int AddLayer(std::string name, LayerSettings settings = {});
    // The first state of a layer is its default until SetDefaultState says otherwise.
    int AddState(int layer, std::string name, const Motion& motion = {},
                 const StateSettings& settings = {});
    void SetDefaultState(int layer, std::string_view state);
    // from is a state of the layer or anyState. Transitions are tried in the order added,
    // Any State ones first; the first whose conditions all hold fires.
    void AddTransition(int layer, std::string_view from, std::string_view to,
                       const std::vector<Condition>& conditions = {},
                       const TransitionSettings& settings = {});

    const std::string& name() const { return name_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorLayer>& layers() const { return layers_; }
    const std::vector<std::shared_ptr<const AnimationClip>>& clips() const { return clips_; }
    // -1 when there is none of that name.
    int FindParameter(std::string_view name) const;
    int FindLayer(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;

private:
    AnimatorLayer& LayerAt(int layer);
    int StateIndex(const AnimatorLayer& layer, std::string_view name) const;
    int ClipIndex(const std::shared_ptr<const AnimationClip>& clip);
    int FloatParameter(std::string_view name, std::string_view role) const;

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
};

}  // namespace engine
