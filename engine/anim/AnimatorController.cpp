/*
 * Builds the index-based tables of an animation controller from calls that use names. Each builder
 * call checks its input, turns names into positions in the parameter, layer, state and clip
 * vectors, and appends the result. A name must therefore exist before something refers to it:
 * parameters before the states and conditions that use them, and both end states before a
 * transition. Entries are only ever appended, so an index handed out earlier stays valid.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// The unchecked pairings would read a field that the parameter's setter never writes, so
// AddTransition rejects them here. Equals and NotEqual leave the switch and accept only an int,
// since their test compares rounded whole numbers.
bool ModeFits(ConditionMode mode, ParameterType type) {
    switch (mode) {
        case ConditionMode::If:
        case ConditionMode::IfNot:
            return type == ParameterType::Bool || type == ParameterType::Trigger;
        case ConditionMode::Greater:
        case ConditionMode::Less:
            return type == ParameterType::Float || type == ParameterType::Int;
        case ConditionMode::Equals:
        case ConditionMode::NotEqual:
            break;
    }
    return type == ParameterType::Int;
}

}  // namespace

const char* ParameterTypeWord(ParameterType type) {
    switch (type) {
        case ParameterType::Float:
            return "a float";
        case ParameterType::Int:
            return "an int";
        case ParameterType::Bool:
            return "a bool";
        case ParameterType::Trigger:
            break;
    }
    return "a trigger";
}

Motion Motion::Clip(std::shared_ptr<const AnimationClip> clip) {
    Motion m;
    m.clip = std::move(clip);
    return m;
}

// Nothing is checked until AddState receives the motion. With no children the state plays nothing,
// and the parameter name is not even looked up.
Motion Motion::Blend(std::string parameter, std::vector<Child> children) {
    Motion m;
    m.blendParameter = std::move(parameter);
    m.blend = std::move(children);
    return m;
}

// All checks run before the push, so a rejected parameter leaves the controller unchanged. The
// default must be finite because AnimatorParameters::Reset also rounds it to an int.
void AnimatorController::AddParameter(std::string name, ParameterType type, float defaultValue) {
    if (name.empty()) throw std::invalid_argument("a parameter needs a name");
    if (FindParameter(name) >= 0)
        throw std::invalid_argument("parameter '" + name + "' is declared twice");
    if (!std::isfinite(defaultValue))
        throw std::invalid_argument("parameter '" + name + "' has a default that is not a number");
    parameters_.push_back({std::move(name), type, defaultValue});
}

int AnimatorController::AddLayer(std::string name, LayerSettings settings) {
    if (FindLayer(name) >= 0) throw std::invalid_argument("layer '" + name + "' exists twice");
    for (const std::string& joint : settings.mask)
        if (joint.empty()) throw std::invalid_argument("layer '" + name + "' masks a blank name");
    // Out-of-range weights are pulled in rather than rejected: 1.5 is stored as 1.
    settings.weight = Math::Clamp01(settings.weight);
    layers_.push_back(AnimatorLayer{std::move(name), std::move(settings), {}, 0, {}});
    return int(layers_.size()) - 1;
}

// The reference points into layers_, so it must not be kept across an AddLayer call, which may
// move the elements.
AnimatorLayer& AnimatorController::LayerAt(int layer) {
    if (layer < 0 || layer >= int(layers_.size()))
        throw std::invalid_argument("there is no layer " + std::to_string(layer));
    return layers_[std::size_t(layer)];
}

// Clips are matched by pointer, not by content. States sharing one clip object share one index,
// while two separately created copies of the same animation get an entry each.
int AnimatorController::ClipIndex(const std::shared_ptr<const AnimationClip>& clip) {
    auto it = std::find(clips_.begin(), clips_.end(), clip);
    if (it != clips_.end()) return int(it - clips_.begin());
    clips_.push_back(clip);
    return int(clips_.size()) - 1;
}

// An empty name means the setting is unused and gives -1; a name that is given must belong to a
// float parameter. The role only words the error message.
int AnimatorController::FloatParameter(std::string_view name, std::string_view role) const {
    if (name.empty()) return -1;
    const int p = FindParameter(name);
    if (p < 0)
        throw std::invalid_argument(std::string(role) + " '" + std::string(name) +
                                    "' is not a parameter");
    if (parameters_[std::size_t(p)].type != ParameterType::Float)
        throw std::invalid_argument(std::string(role) + " '" + std::string(name) +
                                    "' must be a float, not " +
                                    ParameterTypeWord(parameters_[std::size_t(p)].type));
    return p;
}

// The state is assembled in a local and pushed last, so a call that throws adds no state. The name
// anyState is refused because AddTransition would take it for the wildcard source and never find
// the state.
int AnimatorController::AddState(int layer, std::string name, const Motion& motion,
                                 const StateSettings& settings) {
    AnimatorLayer& l = LayerAt(layer);
    if (name.empty() || name == anyState)
        throw std::invalid_argument("a state cannot be called '" + name + "'");
    if (StateIndex(l, name) >= 0)
        throw std::invalid_argument("state '" + name + "' exists twice in layer '" + l.name + "'");
    if (!std::isfinite(settings.speed))
        throw std::invalid_argument("state '" + name + "' has a speed that is not a number");
    if (motion.clip && !motion.blend.empty())
        throw std::invalid_argument("state '" + name + "' plays both a clip and a blend");

    AnimatorState state;
    // From here on name is moved from, so later messages must use state.name.
    state.name = std::move(name);
    state.speed = settings.speed;
    state.speedParameter = FloatParameter(settings.speedParameter, "speed parameter");
    state.timeParameter = FloatParameter(settings.timeParameter, "time parameter");
    if (motion.clip) state.clip = ClipIndex(motion.clip);
    if (!motion.blend.empty()) {
        state.blendParameter = FloatParameter(motion.blendParameter, "blend parameter");
        // Unlike the speed and time parameters, this one is required: without it nothing would
        // choose between the children.
        if (state.blendParameter < 0)
            throw std::invalid_argument("the blend of state '" + state.name +
                                        "' needs a parameter");
        // Starting below every finite number lets the first child have any finite threshold,
        // negative ones included.
        float last = -INFINITY;
        for (const Motion::Child& child : motion.blend) {
            if (!child.clip)
                throw std::invalid_argument("the blend of state '" + state.name +
                                            "' has a child without a clip");
            // Written as a negation so that NaN fails too, since it compares false with
            // everything. Thresholds 0, 0.5, 0.5 are rejected at the third child, because 0.5 is
            // not greater than 0.5.
            if (!(child.threshold > last))
                throw std::invalid_argument("the blend thresholds of state '" + state.name +
                                            "' must increase");
            last = child.threshold;
            state.blend.emplace_back(ClipIndex(child.clip), child.threshold);
        }
    }
    l.states.push_back(std::move(state));
    return int(l.states.size()) - 1;
}

// The state must already have been added. Without this call the index stays at its initial 0, the
// first state.
void AnimatorController::SetDefaultState(int layer, std::string_view state) {
    AnimatorLayer& l = LayerAt(layer);
    const int s = StateIndex(l, state);
    if (s < 0)
        throw std::invalid_argument("layer '" + l.name + "' has no state '" + std::string(state) +
                                    "'");
    l.defaultState = s;
}

// Both ends are looked up within the one layer, so a transition cannot cross layers. It is stored
// only after every condition has resolved, so a throw leaves the layer as it was.
void AnimatorController::AddTransition(int layer, std::string_view from, std::string_view to,
                                       const std::vector<Condition>& conditions,
                                       const TransitionSettings& settings) {
    AnimatorLayer& l = LayerAt(layer);
    const std::string label = "transition " + std::string(from) + " -> " + std::string(to);
    const int target = StateIndex(l, to);
    if (target < 0)
        throw std::invalid_argument(label + ": layer '" + l.name + "' has no state '" +
                                    std::string(to) + "'");
    const bool fromAny = from == anyState;
    // The -1 for Any State is a placeholder that is never used as an index: fromAny picks the
    // other list at the end.
    const int source = fromAny ? -1 : StateIndex(l, from);
    if (!fromAny && source < 0)
        throw std::invalid_argument(label + ": layer '" + l.name + "' has no state '" +
                                    std::string(from) + "'");
    // An empty condition list counts as holding in AnimatorParameters::HoldAll, so without an exit
    // time nothing would hold such a transition back.
    if (conditions.empty() && !settings.exitTime)
        throw std::invalid_argument(label + " needs a condition or an exit time");
    // The negated comparison catches NaN as well as negative durations. Zero passes, and the
    // offset may be any finite number, even a negative one.
    if (!(settings.duration >= 0) || !std::isfinite(settings.duration) ||
        !std::isfinite(settings.offset))
        throw std::invalid_argument(label + " needs a duration of 0 s or more");
    // Values above 1 are allowed, so 1.5 is a valid exit time.
    if (settings.exitTime && !(*settings.exitTime >= 0 && std::isfinite(*settings.exitTime)))
        throw std::invalid_argument(label + " needs an exit time of 0 or more");

    AnimatorTransition transition{target, {}, settings};
    for (const Condition& c : conditions) {
        const int p = FindParameter(c.parameter);
        if (p < 0)
            throw std::invalid_argument(label + ": '" + c.parameter + "' is not a parameter");
        const ParameterType type = parameters_[std::size_t(p)].type;
        if (!ModeFits(c.mode, type))
            throw std::invalid_argument(label + ": '" + c.parameter + "' is " +
                                        ParameterTypeWord(type) +
                                        ", which that condition cannot test");
        transition.conditions.push_back({p, c.mode, c.threshold});
    }
    // Appending keeps the order of the calls, which decides which transition is tried first.
    if (fromAny)
        l.anyStateTransitions.push_back(std::move(transition));
    else
        l.states[std::size_t(source)].transitions.push_back(std::move(transition));
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return int(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return int(i);
    return -1;
}

int AnimatorController::StateIndex(const AnimatorLayer& layer, std::string_view name) const {
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return int(i);
    return -1;
}

// A layer out of range gives -1 here, where the builder calls throw through LayerAt.
int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= int(layers_.size())) return -1;
    return StateIndex(layers_[std::size_t(layer)], name);
}

}  // namespace engine
