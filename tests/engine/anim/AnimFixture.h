#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

namespace engine::test {

// A headless engine at 60 frames a second with the animation system in its frame.
class AnimTest : public EngineTest {
public:
    AnimTest() { engine->AddSystem<AnimationSystem>(); }
};

// A clip that turns one target about Y from 0 to `degrees` (linearly) over its length.
inline std::shared_ptr<AnimationClip> TurnClip(const std::string& name, float length, bool loop,
                                               const std::string& target = "Arm",
                                               float degrees = 90) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    std::vector<Keyframe> keys{{0, Vector3(0)}};
    if (loop)
        keys.push_back({length / 2, Vector3(0, degrees, 0)});
    else
        keys.push_back({length, Vector3(0, degrees, 0)});
    clip->Key(target, Channel::Rotation, keys, Interpolation::Linear);
    return clip;
}

// A root object with one child "Arm" (and a grandchild "Hand"), the smallest tree to animate.
struct Rig {
    GameObject& root = GameObject::Create("Rig");
    GameObject& arm = GameObject::Create("Arm", &root.transform());
    GameObject& hand = GameObject::Create("Hand", &arm.transform());
};

inline float Yaw(const Transform& t) {
    const Vector3 f = t.localRotation() * Vec3::forward;
    return std::atan2(f.x, f.z) * Math::Rad2Deg;
}

inline bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace engine::test
