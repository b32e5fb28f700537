#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace engine::test {

// The engine fixture with a camera system and a real camera driven by a brain.
class CameraTest : public EngineTest {
protected:
    CameraTest() {
        engine->AddSystem<CameraSystem>();
        GameObject& object = GameObject::Create("Main Camera");
        camera = &object.AddComponent<Camera>();
        brain = &object.AddComponent<CameraBrain>();
    }

    // A plain virtual camera standing at a place, looking along +Z.
    template <class T = VirtualCamera>
    T& Shot(const std::string& name, const Vector3& at, int priority = 10) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(at);
        T& shot = object.AddComponent<T>();
        shot.priority = priority;
        return shot;
    }

    Vector3 seen() const { return camera->transform().position(); }

    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine::test
