#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Dispatch.h"
#include "engine/core/Time.h"

namespace engine {

void AnimationSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.emplace_back(animator);
}

void AnimationSystem::Remove(Animator& animator) {
    std::erase_if(animators_, [&](const Ref<Animator>& a) { return !a || a == &animator; });
}

void AnimationSystem::Animate() {
    // Events and IK callbacks may enable or disable animators: this frame runs those that
    // were enabled when it began and still are.
    const std::vector<Ref<Animator>> animators = animators_;
    for (const Ref<Animator>& ref : animators) {
        Animator* a = ref.TryGet();
        if (!a || !a->isActiveAndEnabled()) continue;
        const float dt = a->updateMode() == AnimatorUpdateMode::UnscaledTime
                             ? Time::unscaledDeltaTime()
                             : Time::deltaTime();
        SafeCall(a, "Animate", [&] { a->Evaluate(dt); });
    }
    for (const Ref<Animator>& ref : animators) {
        Animator* a = ref.TryGet();
        if (!a || !a->isActiveAndEnabled()) continue;
        SafeCall(a, "OnAnimatorIK", [&] { a->RunIkPass(); });
    }
}

}  // namespace engine
