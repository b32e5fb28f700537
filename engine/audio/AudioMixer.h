#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioListener;
class AudioSource;

// Every voice that plays, and the hardware sources they play on. Any number of voices may
// play at once (a level has a source per coin); each update the most important and most
// audible of them get one of at most maxRealVoices OpenAL sources and the rest go on
// silently as virtual voices, keeping their place in the clip, so a voice moved between
// the two carries on where it would be. Short clips play from one shared buffer each;
// streamed clips are decoded from disk into a short buffer queue that the update refills.
// Everything runs on the main thread; with no OpenAL context every voice is virtual.
class AudioMixer {
public:
    using VoiceId = std::uint64_t;  // 0 is no voice

    static constexpr int maxRealVoices = 64;

    // Takes up to realVoiceLimit (at most maxRealVoices) sources from the current OpenAL
    // context when hasContext is set.
    explicit AudioMixer(bool hasContext, int realVoiceLimit = maxRealVoices);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // A new voice of owner playing clip from its start at volumeScale of the owner's
    // volume; followsLoop makes it loop while the owner's loop flag is set. It is heard
    // from the next update on. 0 for a clip with no frames.
    VoiceId Start(AudioSource& owner, std::shared_ptr<const AudioClip> clip, float volumeScale,
                  bool followsLoop);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const;
    // Seconds into the voice's clip; 0 when it is not playing.
    double Time(VoiceId voice) const;
    // Whether the voice has a hardware source now (false for virtual or finished ones).
    bool IsReal(VoiceId voice) const;

    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

    // Advances virtual voices by seconds of real time, retires finished voices, refills
    // streams and hands the hardware sources to the voices that deserve them.
    void Update(float seconds);

    std::size_t voiceCount() const;
    int realVoiceCount() const;
    int realVoiceLimit() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
