// The bike's own step (four swept ground probes, the ride model, the nitrous rules, the
// impulses handed to the body) in a level-sized world, against the 20 µs budget; and a whole
// physics step of that world with the bike riding in it.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "bench/BenchLevel.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/BikeBuilder.h"
#include "engine/vehicle/BikeController.h"
#include "engine/vehicle/BikeTuning.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;

// Road tiles and scattered blocks (1,000 static), 100 crates and barrels awake on them, and
// a bike riding across the tiles at speed with some steering.
struct Level {
    Level() {
        Log::SetEchoToStderr(false);
        engine = std::make_unique<Engine>(EngineOptions{.headless = true, .fixedFrameTime = kStep});
        Time::SetFixedDeltaTime(kStep);
        world = &engine->AddSystem<PhysicsSystem>().world();
        bench::BuildTilesAndCrates(true);
        tuning = BikeTuning::Load("Vehicle_4");
        bike = &BikeBuilder::Build(tuning.value_or(BikeTuning{}));
        bike->transform().SetPosition({-37, 0, -24});
        bike->SetExternalInput(true);
        bike->SetExternalControl({.throttle = 0.6f, .steering = 0.2f});
        for (int i = 0; i < 60; ++i) engine->Step();  // settle and get going
    }
    ~Level() { Log::SetEchoToStderr(true); }

    std::unique_ptr<Engine> engine;
    PhysicsWorld* world = nullptr;
    std::optional<BikeTuning> tuning;
    BikeController* bike = nullptr;
};

void BM_BikeStep(benchmark::State& state) {
    Level level;
    Rigidbody& body = *level.bike->body();
    const Vector3 velocity = body.velocity(), spin = body.angularVelocity();
    for (auto _ : state) {
        level.bike->FixedUpdate();
        // Each step starts from the same motion, as the world's own step would leave it.
        body.SetVelocity(velocity);
        body.SetAngularVelocity(spin);
    }
    state.counters["grounded"] = level.bike->isGrounded() ? 1 : 0;
}
BENCHMARK(BM_BikeStep)->Unit(benchmark::kMicrosecond);

void BM_WorldStepWithBike(benchmark::State& state) {
    Level level;
    for (auto _ : state) {
        level.bike->FixedUpdate();
        level.world->Step(kStep);
    }
}
BENCHMARK(BM_WorldStepWithBike)->Unit(benchmark::kMicrosecond);

}  // namespace
