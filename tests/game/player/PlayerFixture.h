#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/vehicle/BikeController.h"
#include "engine/vehicle/BikeSettings.h"
#include "game/player/Autopilot.h"
#include "game/player/PlayerVehicle.h"
#include "game/player/VehicleTemplates.h"
#include "tests/game/GameTestFixture.h"

// The game fixture with a physics world stepping 50 times a second (the game's rate), the
// catalogue's bike templates registered, a device above the low-memory bound, and nothing
// left of the input devices or bike settings of another test.
class PlayerTest : public GameTest {
protected:
    PlayerTest() {
        engine::Input::Reset();
        engine::BikeSettings::Reset();
        engine::Time::SetFixedDeltaTime(0.02f);
        engine->AddSystem<engine::PhysicsSystem>();
        engine::Device::SetMemoryOverrideMB(8192);
        registered = RegisterVehicleTemplates();
    }
    ~PlayerTest() override {
        engine::Device::ClearMemoryOverride();
        engine::Input::Reset();
        engine::BikeSettings::Reset();
        Autopilot::enabledByCommandLine = false;
    }

    // A flat road, the top of static slabs at y = 0, laid in 100 m pieces.
    void Ground(float fromX, float toX, float fromZ, float toZ) {
        for (float x = fromX; x < toX; x += 100)
            for (float z = fromZ; z < toZ; z += 100) {
                auto& slab = engine::GameObject::Create("Road");
                slab.transform().SetPosition({x + 50, -0.5f, z + 50});
                slab.AddComponent<engine::BoxCollider>().SetSize({100, 1, 100});
            }
    }

    PlayerVehicle& Spawn(const std::string& name = "Vehicle_1", engine::Vector3 at = {0, 0, 0}) {
        engine::GameObject* bike =
            engine::Templates::Instantiate(name, at, engine::Math::Identity());
        EXPECT_NE(bike, nullptr) << name;
        return *bike->GetComponent<PlayerVehicle>();
    }

    int registered = 0;
};
