#pragma once

#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

// The current value of every parameter of an animator's controller, by index.
class AnimatorParameters {
public:
    // Every parameter back to its default; none without a controller.
    void Reset(const AnimatorController* controller);

    float Float(int p) const { return values_[std::size_t(p)].number; }
    int Int(int p) const { return values_[std::size_t(p)].integer; }
    bool Bool(int p) const { return values_[std::size_t(p)].flag; }
    void SetFloat(int p, float v) { values_[std::size_t(p)].number = v; }
    void SetInt(int p, int v) { values_[std::size_t(p)].integer = v; }
    void SetBool(int p, bool v) { values_[std::size_t(p)].flag = v; }

    bool Holds(const ResolvedCondition& condition) const;
    bool HoldAll(const std::vector<ResolvedCondition>& conditions) const;
    // Clears the triggers a transition that fired tested, so one SetTrigger fires it once.
    void ConsumeTriggers(const AnimatorTransition& transition);

private:
    struct Value {
        ParameterType type;
        float number = 0;
        int integer = 0;
        bool flag = false;
    };
    std::vector<Value> values_;
};

}  // namespace engine
