#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;

// Phase 5 of the frame: evaluates every enabled animator (state machines, pose, clip
// events), then runs the IK pass of each (OnAnimatorIK and the solve), so the IK of one
// figure sees every other figure already posed. Animators join it while enabled; the
// engine needs one: engine.AddSystem<AnimationSystem>().
class AnimationSystem : public EngineSystem {
public:
    void Animate() override;

    void Add(Animator& animator);
    void Remove(Animator& animator);

private:
    std::vector<Ref<Animator>> animators_;  // in the order they were enabled
};

}  // namespace engine
