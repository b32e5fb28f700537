// The UI's speed targets: a canvas of 500 widgets with text (buttons with captions, on a
// 1920x1080 screen) costs at most 0.5 ms of CPU a frame and 10 draw calls; the text of a
// changing label (a speed read-out) lays out without allocating.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Batch2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/AllocationCount.h"

namespace {

using namespace engine;

constexpr int kWidgets = 500;

std::shared_ptr<Window> SharedWindow() {
    static std::shared_ptr<Window> window = [] {
        WindowSettings settings;
        settings.offscreen = true;
        settings.vsync = false;
        settings.width = 1920;
        settings.height = 1080;
        std::string error;
        std::shared_ptr<Window> w = Window::Open(settings, error);
        if (!w) std::fprintf(stderr, "bench_ui: %s\n", error.c_str());
        return w;
    }();
    return window;
}

// 500 rounded buttons with a shadowed caption each, in a grid filling the screen.
void BuildCanvas() {
    UiBuilder builder;
    RectTransform& root = UiBuilder::MakeCanvas("Canvas").rectTransform();
    for (int i = 0; i < kWidgets; ++i) {
        Button& b = builder.MakeButton(root, "Button", "Item " + std::to_string(i + 1),
                                       UiBuilder::Tone(i % 4), {72, 50});
        b.rectTransform().Place({0, 1}, {8 + float(i % 25) * 76.0f, -8 - float(i / 25) * 53.0f}, {72, 50});
    }
}

struct UiScene {
    explicit UiScene(bool render) {
        Log::SetEchoToStderr(false);
        engine = std::make_unique<Engine>(EngineOptions{.headless = true, .fixedFrameTime = 1.0f / 60});
        if (render) {
            std::string error;
            auto renderer = RenderSystem::CreateRenderer(*SharedWindow(), error);
            rendering = &engine->AddSystem<RenderSystem>(SharedWindow(), std::move(renderer));
        }
        ui = &engine->AddSystem<UiSystem>();
        ui->SetScreenSize({1920, 1080});
        BuildCanvas();
        for (int i = 0; i < 5; ++i) engine->Step();  // laid out, glyphs rendered, uploaded
    }
    std::unique_ptr<Engine> engine;
    RenderSystem* rendering = nullptr;
    UiSystem* ui = nullptr;
};

// The UI's CPU work in a frame without GL: two layouts of every canvas, the input turned
// into events, every widget's Update (state tints), and every quad emitted.
void BM_CanvasFrameCpu(benchmark::State& state) {
    UiScene scene(false);
    for (auto _ : state) scene.engine->Step();
    state.counters["quads"] = double(scene.ui->drawList().quads().size());
    state.counters["batches"] = scene.ui->drawList().BatchCount();
}
BENCHMARK(BM_CanvasFrameCpu)->Unit(benchmark::kMicrosecond);

// Handing the frame's quads to the 2D batch (vertex building, uploads and draw calls),
// timed on the CPU; the GPU's work is waited for outside the timing.
void BM_CanvasSubmit(benchmark::State& state) {
    if (!SharedWindow()) {
        state.SkipWithError("no offscreen GL 3.3 context");
        return;
    }
    UiScene scene(true);
    Renderer& renderer = scene.rendering->renderer();
    const UiDrawList& list = scene.ui->drawList();
    int drawCalls = 0;
    for (auto _ : state) {
        renderer.RenderFrame(1920, 1080, 0, 1.0f / 60);
        glFinish();
        const int before = renderer.stats().drawCalls;
        const auto start = std::chrono::steady_clock::now();
        Batch2D& batch = renderer.batch();
        batch.Begin(1920, 1080);
        list.Submit(batch);
        batch.End();
        const auto end = std::chrono::steady_clock::now();
        drawCalls = renderer.stats().drawCalls - before;
        glFinish();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["draw_calls"] = drawCalls;
}
BENCHMARK(BM_CanvasSubmit)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A speed read-out changing every frame: its layout and quads, and the heap allocations
// that costs once its digits have been seen (the target is none).
void BM_ChangingLabel(benchmark::State& state) {
    UiScene scene(false);
    UiBuilder builder;
    RectTransform& hud = UiBuilder::MakeCanvas("Hud", 1).rectTransform();
    Text& speed = builder.Label(hud, "text_Speed", "00 KMH", 64);
    speed.rectTransform().Place({1, 0}, {-40, 40}, {400, 90});
    scene.engine->Step();
    UiDrawList list;
    char text[32];
    int kmh = 0;
    auto draw = [&] {
        std::snprintf(text, sizeof text, "%02d KMH", kmh);
        kmh = (kmh + 7) % 240;
        speed.SetText(text);
        list.Clear({1920, 1080});
        list.SetPixelsPerUnit(1);
        speed.Draw(list, 1);
    };
    for (int i = 0; i < 240; ++i) draw();
    test::StartCountingAllocations();
    long iterations = 0;
    for (auto _ : state) {
        draw();
        ++iterations;
    }
    const long allocations = test::StopCountingAllocations();
    state.counters["allocs_per_frame"] = double(allocations) / double(std::max(iterations, 1L));
}
BENCHMARK(BM_ChangingLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
