// The physics world's speed targets: one fixed step of a level-sized world (1,000 static
// colliders, 100 dynamic bodies awake and touching), single queries for cast budgets, and
// the step with 1,000 colliding particles.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchLevel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;

// Floor tiles and scattered blocks (static), crates and barrels on them (dynamic, never
// asleep, so every step solves their contacts), and optionally coin triggers among them.
struct Level {
    explicit Level(int triggers) {
        Log::SetEchoToStderr(false);
        engine = std::make_unique<Engine>(EngineOptions{.headless = true, .fixedFrameTime = kStep});
        world = &engine->AddSystem<PhysicsSystem>().world();
        bench::BuildTilesAndCrates(false);
        for (int i = 0; i < triggers; ++i) {
            auto& coin = GameObject::Create("Coin");
            coin.transform().SetPosition(
                {float(i % 10) * 3 - 15 + 0.5f, 0.5f, float(i / 10) * 3 - 15});
            auto& c = coin.AddComponent<SphereCollider>();
            c.SetRadius(0.5f);
            c.SetIsTrigger(true);
        }
        for (int i = 0; i < 100; ++i) engine->Step();  // land and settle
    }
    ~Level() { Log::SetEchoToStderr(true); }

    std::unique_ptr<Engine> engine;
    PhysicsWorld* world;
};

void BM_PhysicsStep(benchmark::State& state) {
    Level level(int(state.range(0)));
    for (auto _ : state) level.world->Step(kStep);
    state.counters["static"] = 1000;
    state.counters["dynamic"] = 100;
    state.counters["triggers"] = double(state.range(0));
}
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    Level level(100);
    float x = 0;
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast({x - 10, 5, 0.3f}, {0.1f, -1, 0}, hit, 20));
        x = x > 20 ? 0 : x + 0.37f;
    }
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

void BM_SphereCast(benchmark::State& state) {
    Level level(100);
    float x = 0;
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::SphereCast({x - 10, 5, 0.3f}, 0.3f, {0, -1, 0}, hit, 20));
        x = x > 20 ? 0 : x + 0.37f;
    }
}
BENCHMARK(BM_SphereCast)->Unit(benchmark::kMicrosecond);

// The level's step with 1,000 particles bouncing over its floor, crates and blocks: every
// particle moves every step (those at rest still sink a little under gravity and bounce
// back), so each step casts as many as the budget allows and most casts hit. Compare with
// BM_PhysicsStep/0 for the particles' share.
void BM_PhysicsStepWithParticles(benchmark::State& state) {
    Level level(0);
    ParticleSettings s;
    s.rateOverTime = 0;
    s.bursts = {{0, 1000}};
    s.looping = false;
    s.maxParticles = 1000;
    s.lifetime = {1e6f, 1e6f};
    s.speed = {4, 8};
    s.coneAngle = 60;
    s.gravity = {0, -9.81f, 0};
    s.space = ParticleSpace::World;
    s.collision.enabled = true;
    s.collision.response = ParticleCollisionResponse::Bounce;
    s.collision.bounce = 0.4f;
    s.collision.dampen = 0.05f;
    s.collision.maxCastsPerStep = int(state.range(0));
    ParticleSimulation particles(s);
    auto& emitter = GameObject::Create("Fountain");
    emitter.transform().SetPosition({0, 4, 0});
    emitter.transform().SetRotation(Math::Euler(-90, 0, 0));  // straight up
    particles.SetOwner(&emitter);
    particles.Play();
    const Matrix4x4 pose = emitter.transform().localToWorldMatrix();
    for (int i = 0; i < 100; ++i) {  // up, down, and bouncing about the level
        particles.Simulate(kStep, pose);
        level.world->Step(kStep);
    }
    long casts = 0, hits = 0;
    for (auto _ : state) {
        particles.Simulate(kStep, pose);
        level.world->Step(kStep);
        casts += particles.collisionCastCount();
        hits += long(particles.collisionEvents().size());
    }
    state.counters["particles"] = double(particles.particleCount());
    state.counters["casts/step"] = double(casts) / double(state.iterations());
    state.counters["hits/step"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_PhysicsStepWithParticles)->Arg(256)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
