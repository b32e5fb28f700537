#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "tests/support/OffscreenWindow.h"

// A benchmark engine's renderer on the binary's one offscreen window (1280x720). Null, with
// the benchmark skipped and the reason given, when no GL 3.3 context or renderer starts.
inline engine::RenderSystem* AddOffscreenRenderer(benchmark::State& state, engine::Engine& e) {
    // Kept past the return: the benchmark reports the reason after this has gone.
    static std::string error;
    std::shared_ptr<engine::Window> window = engine::test::SharedOffscreenWindow(error);
    if (!window) {
        error = "no offscreen GL 3.3 context: " + error;
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    std::unique_ptr<engine::Renderer> renderer =
        engine::RenderSystem::CreateRenderer(*window, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    return &e.AddSystem<engine::RenderSystem>(window, std::move(renderer));
}
