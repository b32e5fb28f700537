/*
 * Holds an animator's live parameter values and tests transition conditions against them. Reset
 * fills the values in the controller's own order, so the indices stored in resolved conditions
 * address both lists.
 */
#include "engine/anim/AnimatorParameters.h"

#include <cmath>

namespace engine {

void AnimatorParameters::Reset(const AnimatorController* controller) {
    values_.clear();
    if (!controller) return;
    for (const AnimatorParameter& p : controller->parameters()) {
        // The default is stored in all three forms, whatever the type: 2.6 gives number 2.6,
        // integer 3 and flag true.
        Value v{p.type};
        v.number = p.defaultValue;
        v.integer = int(std::lround(p.defaultValue));
        v.flag = p.defaultValue != 0;
        values_.push_back(v);
    }
}

bool AnimatorParameters::Holds(const ResolvedCondition& c) const {
    const Value& v = values_[std::size_t(c.parameter)];
    // SetInt writes only the integer, so an int's number still holds the default and must not be
    // compared.
    const float number = v.type == ParameterType::Int ? float(v.integer) : v.number;
    switch (c.mode) {
        case ConditionMode::If:
            return v.flag;
        case ConditionMode::IfNot:
            return !v.flag;
        case ConditionMode::Greater:
            return number > c.threshold;
        case ConditionMode::Less:
            return number < c.threshold;
        case ConditionMode::Equals:
            // The threshold is rounded like the default, so 2.6 matches the integer 3.
            return v.integer == int(std::lround(c.threshold));
        case ConditionMode::NotEqual:
            break;
    }
    return v.integer != int(std::lround(c.threshold));
}

// An empty list holds.
bool AnimatorParameters::HoldAll(const std::vector<ResolvedCondition>& conditions) const {
    for (const ResolvedCondition& c : conditions)
        if (!Holds(c)) return false;
    return true;
}

void AnimatorParameters::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const ResolvedCondition& c : transition.conditions) {
        Value& v = values_[std::size_t(c.parameter)];
        if (v.type == ParameterType::Trigger) v.flag = false;
    }
}

}  // namespace engine
