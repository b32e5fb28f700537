/*
 * Opens OpenAL and makes its context current, trying the default output first and the loopback
 * device second; if both fail, Open still returns an object, with kind None and null handles. Each
 * attempt stores its handles only once everything has worked and cleans up after itself otherwise,
 * so the second can follow the first. OpenAL calls made elsewhere use the context set current
 * here, so they must come before this object is destroyed.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// Kept out of the header so that its users need no OpenAL headers.
struct AudioDevice::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
};

AudioDevice::AudioDevice() : handles_(std::make_unique<Handles>()) {}

std::unique_ptr<AudioDevice> AudioDevice::Open(bool loopbackOnly) {
    std::unique_ptr<AudioDevice> device(new AudioDevice);
    if (!loopbackOnly && device->OpenOutput()) return device;
    if (device->OpenLoopback()) {
        Log::Info(loopbackOnly ? "Audio: headless run, sound is mixed silently"
                               : "Audio: no sound device, audio is silent");
        return device;
    }
    Log::Warning("Audio: OpenAL could not open any device; sources play silently");
    return device;
}

AudioDevice::~AudioDevice() {
    // A context must not be current when destroyed, and a device closes only after its contexts
    // are gone, hence this order.
    alcMakeContextCurrent(nullptr);
    if (handles_->context) alcDestroyContext(handles_->context);
    if (handles_->device) alcCloseDevice(handles_->device);
}

bool AudioDevice::OpenOutput() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return false;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    handles_->device = device;
    handles_->context = context;
    ALCint frequency = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
    frequency_ = frequency;
    kind_ = Kind::Output;
    return true;
}

bool AudioDevice::OpenLoopback() {
    // The loopback functions are an extension, so they are looked up at run time; a null pointer
    // means the library lacks them.
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !renderSamples) return false;
    ALCdevice* device = openLoopback(nullptr);
    if (!device) return false;
    // Float output with the limiter off keeps the mix linear, so what tests measure is
    // exactly what the sources were asked to do.
    const ALCint attributes[] = {ALC_FORMAT_TYPE_SOFT,    ALC_FLOAT_SOFT, ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,         ALC_FREQUENCY,  loopbackFrequency,
                                 ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,      0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    handles_->device = device;
    handles_->context = context;
    handles_->renderSamples = renderSamples;
    frequency_ = loopbackFrequency;
    kind_ = Kind::Loopback;
    return true;
}

// out must hold 2 * frames floats. Other kinds yield silence, as they have no render function to
// call.
void AudioDevice::Render(float* out, int frames) {
    if (kind_ != Kind::Loopback) {
        std::fill(out, out + 2 * frames, 0.0f);
        return;
    }
    handles_->renderSamples(handles_->device, out, frames);
}

}  // namespace engine
