#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/vehicle/BikeBuilder.h"
#include "engine/vehicle/BikeController.h"
#include "engine/vehicle/BikeSettings.h"
#include "engine/vehicle/BikeTuning.h"

namespace engine::test {

// A headless engine at 60 frames a second with 50 physics steps a second (the game's own
// rates), a physics world, a flat road (the top of a wide static box at y = 0) and the log
// captured. Bikes are ridden through their external-input control, which is exactly what a
// replay or the autopilot does.
class RideTest : public ::testing::Test {
public:
    static constexpr float frame = 1.0f / 60;
    static constexpr float step = 0.02f;

    RideTest() {
        Log::SetEchoToStderr(false);
        logId_ = Log::AddListener([this](LogLevel level, std::string_view line) {
            (level == LogLevel::Error ? errors : log).emplace_back(line);
        });
        Input::Reset();
        BikeSettings::Reset();
        engine = std::make_unique<Engine>(EngineOptions{.headless = true, .fixedFrameTime = frame});
        Time::SetFixedDeltaTime(step);
        world = &engine->AddSystem<PhysicsSystem>().world();
    }
    ~RideTest() override {
        engine.reset();
        Input::Reset();
        BikeSettings::Reset();
        Log::RemoveListener(logId_);
        Log::SetEchoToStderr(true);
    }

    // A static box whose top face is at top, centred on x and z.
    GameObject& Slab(const std::string& name, Vector3 centre, Vector3 size) {
        auto& o = GameObject::Create(name);
        o.transform().SetPosition(centre);
        o.AddComponent<BoxCollider>().SetSize(size);
        return o;
    }
    // A straight road along +Z from z = -50, laid in 100 m pieces as a level lays it (the
    // physics world's queries lose precision on single boxes a kilometre long).
    void Road(float length = 4000, float width = 60) {
        for (float z = -50; z < length - 50; z += 100)
            Slab("Road", {0, -0.5f, z + 50}, {width, 1, 100});
    }

    static BikeTuning Tuning(std::string_view name) {
        std::optional<BikeTuning> tuning = BikeTuning::Load(name);
        if (!tuning) ADD_FAILURE() << "the tuning " << name << " does not load";
        return tuning.value_or(BikeTuning{});
    }

    // A bike on its wheels at position, facing +Z, ridden by the tests' control.
    BikeController& Spawn(const BikeTuning& tuning, Vector3 position = {0, 0, 0}) {
        BikeController& bike = BikeBuilder::Build(tuning, "Bike");
        bike.transform().SetPosition(position);
        bike.SetExternalInput(true);
        return bike;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    void RunFor(double seconds) {
        const double until = Time::time() + seconds;
        while (Time::time() < until - 1e-9) engine->Step();
    }
    // Frames while the rider holds control, until done() says so or seconds have passed.
    // Returns the game time it took (seconds when done() never held).
    double Ride(
        BikeController& bike, const BikeControl& control, double seconds,
        const std::function<bool()>& done = [] { return false; }) {
        bike.SetExternalControl(control);
        const double start = Time::time();
        while (Time::time() - start < seconds) {
            engine->Step();
            Watch(bike);
            if (done()) break;
        }
        return Time::time() - start;
    }

    // Roll: how far the chassis' right axis tips out of the road plane, degrees.
    static float Roll(const BikeController& bike) {
        const Vector3 right = bike.body()->rotation() * Vec3::right;
        return std::asin(std::clamp(right.y, -1.0f, 1.0f)) * Math::Rad2Deg;
    }
    static float Kmh(const BikeController& bike) {
        return glm::length(bike.body()->velocity()) * 3.6f;
    }
    static float ForwardSpeed(const BikeController& bike) {
        return glm::dot(bike.body()->velocity(), bike.body()->rotation() * Vec3::forward);
    }
    void Watch(const BikeController& bike) {
        largestRoll = std::max(largestRoll, std::abs(Roll(bike)));
        topKmh = std::max(topKmh, Kmh(bike));
    }
    int ErrorsWith(std::string_view text) const {
        return int(std::count_if(errors.begin(), errors.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
    int LinesWith(std::string_view text) const {
        return int(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    float largestRoll = 0;
    float topKmh = 0;
    std::vector<std::string> errors, log;
    std::unique_ptr<Engine> engine;
    PhysicsWorld* world = nullptr;

private:
    int logId_ = 0;
};

}  // namespace engine::test
