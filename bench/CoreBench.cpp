// The engine core's speed targets: per-component Update dispatch and scene building.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

// One frame's Update over 10,000 components (the rest of the frame is nearly empty).
void BM_UpdateDispatch(benchmark::State& state) {
    engine::Engine e({.headless = true, .fixedFrameTime = 1.0f / 60});
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) engine::GameObject::Create("Spinner").AddComponent<Spinner>();
    e.Step();
    for (auto _ : state) e.Step();
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_component"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Loading a scene of 2,000 objects (with a component each) until it is done.
void BM_BuildScene(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::Engine e({.headless = true, .fixedFrameTime = 1.0f / 60});
    const int n = int(state.range(0));
    e.scenes().Register("Big", 1, [n](engine::Scene&) {
        for (int i = 0; i < n; ++i) {
            auto& o = engine::GameObject::Create("Obj");
            o.AddComponent<Spinner>();
            o.transform().SetPosition({float(i), 0, 0});
        }
    });
    for (auto _ : state) {
        engine::AsyncOperation op = engine::SceneManager::LoadSceneAsync("Big");
        while (!op.isDone()) e.Step();
    }
}
BENCHMARK(BM_BuildScene)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
