// The audio layer's speed targets: starting a burst of one-shots in one frame (a coin
// shower, an explosion's debris) must cost the main thread at most 0.2 ms; the mixer's
// per-frame work with many sources, and rendering a headless frame, for reference.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

std::shared_ptr<const engine::AudioClip> Ding() {
    std::vector<std::int16_t> data(44100 / 3);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = std::int16_t(12000 * std::sin(0.2 * double(i)) * std::exp(-double(i) / 4000));
    return engine::AudioClip::FromSamples("ding", 1, 44100, std::move(data));
}

struct Fixture {
    Fixture() : engine({.headless = true, .fixedFrameTime = 1.0f / 60}) {
        engine::Log::SetEchoToStderr(false);
        audio = &engine.AddSystem<engine::AudioSystem>(true);
    }
    engine::Engine engine;
    engine::AudioSystem* audio;
};

// 32 PlayOneShot calls and the frame's mixer update that gives each a hardware voice.
void BM_StartOneShots(benchmark::State& state) {
    Fixture f;
    auto clip = Ding();
    auto& source = engine::GameObject::Create("Shower").AddComponent<engine::AudioSource>();
    const int shots = int(state.range(0));
    int real = 0;
    for (auto _ : state) {
        for (int i = 0; i < shots; ++i) source.PlayOneShot(clip, 0.8f);
        f.audio->mixer().Update(1.0f / 60);
        state.PauseTiming();
        real = f.audio->mixer().realVoiceCount();
        source.Stop();
        f.audio->mixer().Update(1.0f / 60);
        state.ResumeTiming();
    }
    state.counters["real_voices"] = real;
}
BENCHMARK(BM_StartOneShots)->Arg(32)->Unit(benchmark::kMicrosecond);

// A frame's mixer update with n looping spatial sources (a level's coins), 64 of them real.
void BM_MixerUpdate(benchmark::State& state) {
    Fixture f;
    auto clip = Ding();
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto& source = engine::GameObject::Create("Coin").AddComponent<engine::AudioSource>();
        source.transform().SetPosition({float(i % 40) * 3, 0, float(i / 40) * 3});
        source.SetSpatial(true);
        source.SetLoop(true);
        source.SetClip(clip);
        source.Play();
    }
    f.audio->mixer().Update(1.0f / 60);
    for (auto _ : state) f.audio->mixer().Update(1.0f / 60);
    state.counters["voices"] = double(f.audio->mixer().voiceCount());
}
BENCHMARK(BM_MixerUpdate)->Arg(64)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A whole headless engine frame (nearly empty apart from audio: the mixer update and 735
// rendered frames) with 64 voices playing.
void BM_HeadlessFrame(benchmark::State& state) {
    Fixture f;
    auto clip = Ding();
    auto& source = engine::GameObject::Create("Band").AddComponent<engine::AudioSource>();
    source.SetLoop(true);
    source.SetClip(clip);
    source.Play();
    for (int i = 0; i < 63; ++i) source.PlayOneShot(clip, 0.5f);
    for (auto _ : state) {
        f.engine.Step();
        if (source.isPlaying() && f.audio->mixer().voiceCount() < 64) {
            state.PauseTiming();
            while (f.audio->mixer().voiceCount() < 64) source.PlayOneShot(clip, 0.5f);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
