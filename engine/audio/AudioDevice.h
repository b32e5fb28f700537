#pragma once

#include <memory>

namespace engine {

// The OpenAL device and its context, current for the life of this object. It opens the
// system's default output; with no sound card, or when asked (headless runs), it opens
// OpenAL Soft's loopback device instead, which mixes only when samples are rendered from
// it: the audio system renders one frame's worth each frame, so voices start, advance and
// finish exactly as they would on a sound card. When even that is missing the device is
// "none" and every voice stays virtual.
class AudioDevice {
public:
    enum class Kind { Output, Loopback, None };

    static constexpr int loopbackFrequency = 44100;

    // Logs once which device is in use when it is not a sound card.
    static std::unique_ptr<AudioDevice> Open(bool loopbackOnly);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    Kind kind() const { return kind_; }
    // Output frames per second (the loopback device's rate, or the sound card's).
    int frequency() const { return frequency_; }
    // Loopback only: mixes frames frames of interleaved stereo float into out.
    void Render(float* out, int frames);

private:
    struct Handles;
    AudioDevice();
    bool OpenOutput();
    bool OpenLoopback();

    std::unique_ptr<Handles> handles_;
    Kind kind_ = Kind::None;
    int frequency_ = 0;
};

}  // namespace engine
