/*
 * Gives each test a headless engine with a physics system, and short ways to place boxes and
 * balls, run frames and search the captured log. The constructor adds its log listener before it
 * builds the engine, so start-up lines are captured too and sorted into errors and log. A test
 * places its objects, calls Frames to step the engine, then reads bodies, queries or captured
 * lines.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

// A headless engine with a physics world, one 50 Hz fixed step per frame, the log captured.
class PhysicsTest : public ::testing::Test {
public:
    static constexpr float h = 0.02f;

    PhysicsTest() {
        engine::Log::SetEchoToStderr(false);
        logId_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
            (level == engine::LogLevel::Error ? errors : log).emplace_back(line);
        });
        engine = std::make_unique<engine::Engine>(
            engine::EngineOptions{.headless = true, .fixedFrameTime = h});
        // Equal to the frame time, so n frames advance n steps: Frames(50) is one second.
        engine::Time::SetFixedDeltaTime(h);
        world = &engine->AddSystem<engine::PhysicsSystem>().world();
    }
    ~PhysicsTest() override {
        // The engine goes first, so lines logged while it shuts down still reach the listener.
        engine.reset();
        engine::Log::RemoveListener(logId_);
        engine::Log::SetEchoToStderr(true);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    int ErrorsWith(std::string_view text) const {
        int n = 0;
        // The comparison adds 0 or 1, so a line counts once however often it holds the text.
        for (auto& line : errors) n += line.find(text) != std::string::npos;
        return n;
    }
    int LinesWith(std::string_view text) const {
        int n = 0;
        for (auto& line : log) n += line.find(text) != std::string::npos;
        return n;
    }

    // A box at position; static unless mass > 0.
    engine::GameObject& Box(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                            float mass = 0, bool trigger = false) {
        auto& o = engine::GameObject::Create(name);
        o.transform().SetPosition(position);
        auto& c = o.AddComponent<engine::BoxCollider>();
        c.SetSize(size);
        c.SetIsTrigger(trigger);
        // With the default mass there is no Rigidbody, so a caller that dereferences
        // GetComponent<Rigidbody>() must pass a mass above 0.
        if (mass > 0) o.AddComponent<engine::Rigidbody>().SetMass(mass);
        return o;
    }
    // A dynamic ball without gravity unless asked.
    engine::Rigidbody& Ball(const std::string& name, engine::Vector3 position, float radius = 0.5f,
                            float mass = 1, bool gravity = false) {
        auto& o = engine::GameObject::Create(name);
        o.transform().SetPosition(position);
        o.AddComponent<engine::SphereCollider>().SetRadius(radius);
        auto& body = o.AddComponent<engine::Rigidbody>();
        body.SetMass(mass);
        body.SetUseGravity(gravity);
        return body;
    }

    std::vector<std::string> errors, log;
    std::unique_ptr<engine::Engine> engine;
    // Not owned; it must not be used once a test has reset engine.
    engine::PhysicsWorld* world = nullptr;

private:
    int logId_ = 0;
};
