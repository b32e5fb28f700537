// The UI's speed targets: a canvas of 500 widgets with text (buttons with captions, on a
// 1920x1080 screen) costs at most 0.5 ms of CPU a frame and 10 draw calls; the text of a
// changing label (a speed read-out) lays out without allocating.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <time.h>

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
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/AllocationCount.h"
#include "tests/support/OffscreenWindow.h"

namespace {

using namespace engine;

constexpr int kWidgets = 500;

std::shared_ptr<Window> SharedWindow() {
    std::string error;
    std::shared_ptr<Window> window = engine::test::SharedOffscreenWindow(error, 1920, 1080);
    if (!window) std::fprintf(stderr, "bench_ui: %s\n", error.c_str());
    return window;
}

// 500 widgets in a grid filling the screen: the builder's buttons (a gradient pill on a
// rim, a shadowed caption: about 32 quads each), or plain ones (a rounded panel and a
// caption: about 15).
void BuildCanvas(bool plain) {
    UiBuilder builder;
    RectTransform& root = UiBuilder::MakeCanvas("Canvas").rectTransform();
    for (int i = 0; i < kWidgets; ++i) {
        const Vector2 at{8 + float(i % 25) * 76.0f, -8 - float(i / 25) * 53.0f};
        const std::string caption = "Item " + std::to_string(i + 1);
        if (plain) {
            Image& panel = builder.RoundedImage(root, "Panel", Colors::Hex(0x2f78ff), 12);
            panel.rectTransform().Place({0, 1}, at, {72, 50});
            panel.gameObject().AddComponent<Button>();
            Text& label = builder.Label(panel.rectTransform(), "Text", caption, 16);
            label.shadowColor = Colors::clear;
            label.rectTransform().Stretch();
        } else {
            Button& b =
                builder.MakeButton(root, "Button", caption, UiBuilder::Tone(i % 4), {72, 50});
            b.rectTransform().Place({0, 1}, at, {72, 50});
        }
    }
}

struct UiScene {
    UiScene(bool render, bool plain) {
        Log::SetEchoToStderr(false);
        engine =
            std::make_unique<Engine>(EngineOptions{.headless = true, .fixedFrameTime = 1.0f / 60});
        if (render) {
            std::string error;
            auto renderer = RenderSystem::CreateRenderer(*SharedWindow(), error);
            rendering = &engine->AddSystem<RenderSystem>(SharedWindow(), std::move(renderer));
        }
        ui = &engine->AddSystem<UiSystem>();
        ui->SetScreenSize({1920, 1080});
        BuildCanvas(plain);
        for (int i = 0; i < 5; ++i) engine->Step();  // laid out, glyphs rendered, uploaded
    }
    std::unique_ptr<Engine> engine;
    RenderSystem* rendering = nullptr;
    UiSystem* ui = nullptr;
};

// The UI's CPU work in a frame without GL: two layouts of every canvas, the input turned
// into events, every widget's Update (state tints), and every quad emitted.
void BM_CanvasFrameCpu(benchmark::State& state) {
    UiScene scene(false, state.range(0) != 0);
    for (auto _ : state) scene.engine->Step();
    state.counters["quads"] = double(scene.ui->drawList().quads().size());
    state.counters["batches"] = scene.ui->drawList().BatchCount();
    // What the canvas's glyphs and sprites hold in the atlas (the GPU keeps as much again).
    const UiAtlas& atlas = UiAtlas::Shared();
    double bytes = 0;
    for (int i = 0; i < atlas.pageCount(); ++i) bytes += double(atlas.Page(i)->pixels().size());
    state.counters["atlas_pages"] = atlas.pageCount();
    state.counters["atlas_MiB"] = bytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_CanvasFrameCpu)->ArgName("plain")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// This thread's CPU time, which leaves out waiting for the GPU (llvmpipe rasterises on
// threads of its own).
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Handing the frame's quads to the 2D batch (vertex building, uploads and draw calls): the
// main thread's CPU time; the GPU's work is waited for outside the timing.
void BM_CanvasSubmit(benchmark::State& state) {
    if (!SharedWindow()) {
        state.SkipWithError("no offscreen GL 3.3 context");
        return;
    }
    UiScene scene(true, state.range(0) != 0);
    Renderer& renderer = scene.rendering->renderer();
    const UiDrawList& list = scene.ui->drawList();
    int drawCalls = 0;
    for (auto _ : state) {
        renderer.RenderFrame(1920, 1080, 0, 1.0f / 60);
        glFinish();
        const int before = renderer.stats().drawCalls;
        const double start = ThreadSeconds();
        Batch2D& batch = renderer.batch();
        batch.Begin(1920, 1080);
        list.Submit(batch);
        batch.End();
        const double end = ThreadSeconds();
        drawCalls = renderer.stats().drawCalls - before;
        glFinish();
        state.SetIterationTime(end - start);
    }
    state.counters["draw_calls"] = drawCalls;
}
BENCHMARK(BM_CanvasSubmit)
    ->ArgName("plain")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The 2D batch's own cost of taking quads (building their vertices), without the upload
// and the draw: runs of 4,000 quads, below the batch's flush size.
void BM_BatchQuads(benchmark::State& state) {
    if (!SharedWindow()) {
        state.SkipWithError("no offscreen GL 3.3 context");
        return;
    }
    UiScene scene(true, true);
    Batch2D& batch = scene.rendering->renderer().batch();
    const std::shared_ptr<Texture>& page = UiAtlas::Shared().Page(0);
    const Vector2 corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    constexpr int kRun = 4000;
    for (auto _ : state) {
        batch.Begin(1920, 1080);
        const double start = ThreadSeconds();
        for (int i = 0; i < kRun; ++i) batch.DrawQuad(corners, uvs, Colors::white, page);
        state.SetIterationTime(ThreadSeconds() - start);
        batch.End();
        glFinish();
    }
    state.counters["ns_per_quad"] = benchmark::Counter(
        double(kRun), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(BM_BatchQuads)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A speed read-out on a HUD canvas of its own, counting up a few km/h a frame.
struct SpeedReadout {
    SpeedReadout() : label(MakeLabel()) {}
    static Text& MakeLabel() {
        UiBuilder builder;
        RectTransform& hud = UiBuilder::MakeCanvas("Hud", 1).rectTransform();
        Text& speed = builder.Label(hud, "text_Speed", "00 KMH", 64);
        speed.rectTransform().Place({1, 0}, {-40, 40}, {400, 90});
        return speed;
    }
    void Next() {
        std::snprintf(text, sizeof text, "%02d KMH", kmh);
        kmh = (kmh + 7) % 240;
        label.SetText(text);
    }
    Text& label;
    char text[32] = {};
    int kmh = 0;
};

// Runs frame() through every speed twice, then counts the heap allocations of the timed
// frames (the target is none).
template <class Frame>
void CountAllocations(benchmark::State& state, Frame&& frame) {
    for (int i = 0; i < 480; ++i) frame();
    test::StartCountingAllocations();
    long iterations = 0;
    for (auto _ : state) {
        frame();
        ++iterations;
    }
    const long allocations = test::StopCountingAllocations();
    state.counters["allocs_per_frame"] = double(allocations) / double(std::max(iterations, 1L));
}

// The read-out changing every frame: its layout and quads alone.
void BM_ChangingLabel(benchmark::State& state) {
    UiScene scene(false, true);
    SpeedReadout speed;
    scene.engine->Step();
    UiDrawList list;
    CountAllocations(state, [&] {
        speed.Next();
        list.Clear({1920, 1080});
        list.SetPixelsPerUnit(1);
        speed.label.Draw(list, 1);
    });
}
BENCHMARK(BM_ChangingLabel)->Unit(benchmark::kMicrosecond);

// The same over whole frames of the UI beside the 500 widgets: both layouts, the events,
// every widget's Update and the frame's draw list.
void BM_ChangingLabelFrame(benchmark::State& state) {
    UiScene scene(false, true);
    SpeedReadout speed;
    CountAllocations(state, [&] {
        speed.Next();
        scene.engine->Step();
    });
}
BENCHMARK(BM_ChangingLabelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
