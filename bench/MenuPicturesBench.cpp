// The menus' pictures: every bike of the catalogue taken at once, as the garage's list asks
// for them, and every level's course, as the level cards do, from the calls to the frame that
// draws them (glFinish included). The target is the whole bike catalogue within 50 ms. One
// offscreen GL context for the program.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>


#include "bench/BenchRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "game/data/GameSettings.h"
#include "game/player/VehicleTemplates.h"
#include "game/ui/menus/MenuPictures.h"
#include "game/ui/menus/PictureBooth.h"

namespace {

void Take(benchmark::State& state, bool courses) {
    engine::Log::SetEchoToStderr(false);
    engine::Engine e({.headless = true, .fixedFrameTime = 1.0f / 60});
    if (!AddOffscreenRenderer(state, e)) return;
    RegisterVehicleTemplates();
    const auto& bikes = GameSettings::Instance().VehicleProperties().vehiclesData;
    const auto& modes = GameSettings::Instance().Configuration().levelsConfig.modesDetail;
    e.Step();
    for (auto _ : state) {
        // Forgotten, so each round takes them anew on fresh sheets, with a fresh course kit
        // as the first showing of the level cards has.
        PictureBooth& booth = PictureBooth::Get();
        booth.pictures.clear();
        booth.sheets.clear();
        booth.courseKit.reset();
        int taken = 0;
        if (courses) {
            for (std::size_t m = 0; m < modes.size(); ++m)
                for (int level = 1; level <= modes[m].totalLevels; ++level)
                    taken += MenuPictures::Level(int(m) + 1, level) != nullptr;
        } else {
            for (const auto& bike : bikes) taken += MenuPictures::Vehicle(bike) != nullptr;
        }
        e.Step();
        glFinish();
        state.counters["pictures"] = taken;
        state.PauseTiming();
        e.Step();  // the stages go
        state.ResumeTiming();
    }
}

void BM_AllBikes(benchmark::State& state) {
    Take(state, false);
}
void BM_AllCourses(benchmark::State& state) {
    Take(state, true);
}
BENCHMARK(BM_AllBikes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AllCourses)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
