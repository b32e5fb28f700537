#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorParameters.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;           // empty on a layer that plays nothing
    double normalizedTime = 0;  // 1 per pass of the motion; loops count on
    float length = 0;           // seconds of one pass
    bool loop = false;
    bool IsName(std::string_view state) const { return name == state; }
};

// One clip of a layer's pose this frame: which clip, at which of its times, how much.
struct ClipSample {
    int clip;
    float time;    // seconds into the clip
    float weight;  // share of the layer
};

// The states one layer of an animator plays: the current state and, while a cross-fade
// runs, the states it fades from. A new transition may start during a fade: every state
// playing then fades out together while the new one fades in.
class LayerPlayback {
public:
    struct Playing {
        int state = 0;
        double time = 0;         // normalised: 1 is one pass of the motion
        double previous = 0;     // before the last advance
        bool fresh = true;       // not advanced yet: its first advance includes its start
        bool fromStart = false;  // the last advance included its start
        float weight = 0;
        float fadeStart = 0;  // weight when the current fade began
    };

    // The layer's default state at time 0, nothing fading.
    void Reset(const AnimatorLayer& layer);
    // Straight into a state, or fading into it over seconds.
    void CrossFade(int state, float seconds, double normalizedTime);

    // Advances the playing states by deltaTime (the animator's speed applied), appends the
    // events their clips pass, then fires at most one transition of the current state.
    void Update(const AnimatorController& controller, int layer, AnimatorParameters& parameters,
                float deltaTime, std::vector<const ClipEvent*>& events);
    // The clips of this frame's pose, with weights summing to the share of the layer that
    // plays a motion (a fade from an empty state plays only part of it).
    void Collect(const AnimatorController& controller, int layer,
                 const AnimatorParameters& parameters, std::vector<ClipSample>& out) const;

    bool inTransition() const { return playing_.size() > 1; }
    AnimatorStateInfo CurrentInfo(const AnimatorController& controller, int layer,
                                  const AnimatorParameters& parameters) const;
    // Clips of every playing state, blend children at a weight above 0 included.
    int ClipCount(const AnimatorController& controller, int layer,
                  const AnimatorParameters& parameters) const;

private:
    void Advance(const AnimatorController& controller, const AnimatorState& state,
                 const AnimatorParameters& parameters, float deltaTime, Playing& playing,
                 std::vector<const ClipEvent*>& events) const;
    bool Fires(const AnimatorController& controller, const AnimatorState& state,
               const AnimatorTransition& transition, const AnimatorParameters& parameters) const;

    std::vector<Playing> playing_;
    float fadeSeconds_ = 0;
    float fadeElapsed_ = 0;
};

}  // namespace engine
