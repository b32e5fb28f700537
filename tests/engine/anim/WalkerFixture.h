#pragma once

#include <cmath>
#include <string>

#include "AnimFixture.h"
#include "engine/anim/RiderBuilder.h"
#include "engine/anim/ThirdPersonCharacter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Input.h"

namespace engine::test {

// A headless engine with physics and animation, flat ground whose top is at y = 0, and
// helpers to put static boxes on it.
class WalkerTest : public AnimTest {
public:
    WalkerTest() {
        Input::Reset();
        physics = &engine->AddSystem<PhysicsSystem>().world();
        Block("Ground", {0, -0.5f, 0}, {60, 1, 60});
    }
    ~WalkerTest() override { Input::Reset(); }

    GameObject& Block(const std::string& name, const Vector3& center, const Vector3& size,
                      const Quaternion& rotation = Math::Identity()) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPositionAndRotation(center, rotation);
        o.AddComponent<BoxCollider>().SetSize(size);
        return o;
    }
    // A ramp rising along +Z at `degrees` from the ground at z = start, 20 m long.
    GameObject& Ramp(float degrees, float start) {
        const float length = 20, thickness = 1, a = degrees * Math::Deg2Rad;
        const Vector3 top(0, length / 2 * std::sin(a), start + length / 2 * std::cos(a));
        const Vector3 normal(0, std::cos(a), -std::sin(a));
        return Block("Ramp", top - normal * (thickness / 2), {6, thickness, length},
                     Math::Euler(-degrees, 0, 0));
    }
    // A walker standing at foot, facing +Z, moved by nobody yet.
    ThirdPersonCharacter& Walker(const Vector3& foot = {0, 0, 0}) {
        ThirdPersonCharacter& w = BuildWalker(nullptr, RiderLook::RedWhite());
        w.Teleport(foot, Math::Identity());
        physics->SyncTransforms();
        return w;
    }

    PhysicsWorld* physics = nullptr;
};

}  // namespace engine::test
