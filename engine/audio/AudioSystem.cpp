#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// A hitch longer than this is not worth mixing: nobody hears the loopback device.
constexpr double kMaxRenderSeconds = 1;

}  // namespace

AudioSystem::AudioSystem(bool loopbackOnly)
    : device_(AudioDevice::Open(loopbackOnly)),
      mixer_(std::make_unique<AudioMixer>(device_->kind() != AudioDevice::Kind::None)) {}

// The mixer lets go of its sources and buffers while the device's context is current.
AudioSystem::~AudioSystem() {
    mixer_.reset();
}

AudioSystem* AudioSystem::Find() {
    return Engine::Exists() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetCapture(bool capture) {
    capture_ = capture;
    if (!capture) captured_.clear();
}

std::vector<float> AudioSystem::TakeCapture() {
    return std::exchange(captured_, {});
}

void AudioSystem::EndFrame() {
    const float seconds = Time::unscaledDeltaTime();
    mixer_->Update(seconds);
    if (device_->kind() != AudioDevice::Kind::Loopback) return;
    pendingFrames_ += std::min(double(seconds), kMaxRenderSeconds) * device_->frequency();
    const int frames = int(pendingFrames_);
    pendingFrames_ -= frames;
    if (frames <= 0) return;
    rendered_.resize(std::size_t(frames) * 2);
    device_->Render(rendered_.data(), frames);
    if (capture_) captured_.insert(captured_.end(), rendered_.begin(), rendered_.end());
}

}  // namespace engine
