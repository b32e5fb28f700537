#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioMixer;

// Sound for the engine: opens the device (the loopback device when loopbackOnly is set, as
// headless runs do, or when there is no sound card) and, at the end of every frame, updates
// the mixer with the frame's real time. On the loopback device it then renders exactly that
// much audio, so sounds start, play and finish in step with the frame clock whether or not
// anyone can hear them. One per engine:
//     engine.AddSystem<engine::AudioSystem>(options.headless);
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(bool loopbackOnly);
    ~AudioSystem() override;

    // The running engine's audio system; null when there is no engine or it has none, in
    // which case sources play nothing.
    static AudioSystem* Find();

    AudioMixer& mixer() { return *mixer_; }
    AudioDevice::Kind deviceKind() const { return device_->kind(); }
    int outputFrequency() const { return device_->frequency(); }

    // Loopback only: keeps every rendered frame (interleaved stereo floats) until taken,
    // so tests can measure what the game would have played.
    void SetCapture(bool capture);
    std::vector<float> TakeCapture();

    void EndFrame() override;

private:
    std::unique_ptr<AudioDevice> device_;
    std::unique_ptr<AudioMixer> mixer_;
    double pendingFrames_ = 0;
    bool capture_ = false;
    std::vector<float> rendered_;
    std::vector<float> captured_;
};

}  // namespace engine
