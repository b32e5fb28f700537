#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "tests/engine/audio/Signal.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace engine::test {

// A RIFF WAVE file image with one fmt chunk and one data chunk.
inline std::string RiffWave(int formatTag, int channels, int rate, int bits,
                            const std::string& data, std::uint32_t declaredDataSize = 0) {
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8)}; };
    const int block = channels * bits / 8;
    std::string fmt =
        u16(formatTag) + u16(channels) + u32(rate) + u32(rate * block) + u16(block) + u16(bits);
    std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" +
                       u32(declaredDataSize ? declaredDataSize : std::uint32_t(data.size())) + data;
    return "RIFF" + u32(std::uint32_t(body.size())) + body;
}

// Writes bytes to a file below folder (making its directories) and returns its path.
inline std::string WriteFile(const TempDir& folder, const std::string& relative,
                             const std::string& bytes) {
    const std::filesystem::path file = folder.path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
}

// The engine fixture with the audio system on the loopback device, capturing what it
// renders.
class AudioTest : public EngineTest {
protected:
    static constexpr int rate = 44100;

    AudioTest() {
        audio = &engine->AddSystem<AudioSystem>(true);
        audio->SetCapture(true);
    }

    AudioMixer& mixer() { return audio->mixer(); }

    // Steps n frames and returns what they rendered.
    Signal Render(int n) {
        audio->TakeCapture();
        Frames(n);
        return Signal::FromInterleaved(audio->TakeCapture());
    }

    AudioSource& Source(std::shared_ptr<const AudioClip> clip, bool loop = false,
                        std::string name = "Source") {
        GameObject& object = GameObject::Create(std::move(name));
        AudioSource& source = object.AddComponent<AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetClip(std::move(clip));
        source.SetLoop(loop);
        return source;
    }

    AudioSystem* audio = nullptr;
};

}  // namespace engine::test
