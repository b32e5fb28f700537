// The renderer's speed targets, each scene measured in the same run as the yardstick
// (BenchReference: 2,001 instanced unlit cubes), so that the ratio holds on any machine:
// RenderShowcase's frame should stay within twice BenchReference's. One offscreen GL
// context for the program; LP_NUM_THREADS sets llvmpipe's rasteriser threads.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include "app/showcase/ShowcaseScenes.h"
#include "bench/BenchRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"

namespace {

// Whole frames of a showcase scene at 1280x720, the GPU's work included (each frame ends
// with glFinish). Counters: draw calls a frame and the CPU's culling, sorting and uploads.
void BM_SceneFrame(benchmark::State& state, const char* scene) {
    engine::Log::SetEchoToStderr(false);
    engine::Engine e({.headless = true, .fixedFrameTime = 1.0f / 60});
    const engine::RenderSystem* rendering = AddOffscreenRenderer(state, e);
    if (!rendering) return;
    showcase::ShowcaseScenes::Register(e.scenes());
    engine::SceneManager::LoadSceneAsync(scene);
    for (int i = 0; i < 10; ++i) e.Step();  // built, uploaded, warmed up
    double drawCalls = 0, prepareMs = 0;
    for (auto _ : state) {
        e.Step();
        glFinish();
        drawCalls += rendering->stats().drawCalls;
        prepareMs += rendering->stats().prepareMs;
    }
    double n = double(state.iterations());
    state.counters["draw_calls"] = drawCalls / n;
    state.counters["prepare_ms"] = prepareMs / n;
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_SceneFrame, BenchReference, showcase::ShowcaseScenes::kBenchReference)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SceneFrame, RenderShowcase, showcase::ShowcaseScenes::kRenderShowcase)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
