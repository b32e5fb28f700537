/*
 * Keeps a sound component's settings in range and turns its play and stop calls into mixer voices,
 * which it remembers only by id. The main clip has a single id, where 0 means none, and one-shots
 * have a list. Apart from SetClip the setters only store a value; Start hands the mixer the source
 * itself.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Looked up afresh on each call, so no pointer is kept past the audio system's life.
AudioMixer* Mixer() {
    AudioSystem* audio = AudioSystem::Find();
    return audio ? &audio->mixer() : nullptr;
}

}  // namespace

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    if (AudioMixer* mixer = Mixer(); mixer && main_) mixer->Stop(main_);
    main_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume == volume ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;  // NaN is silence
}

void AudioSource::SetPitch(float pitch) {
    // NaN passes through std::clamp unchanged, so it is caught first and becomes normal speed.
    pitch_ = pitch == pitch ? std::clamp(pitch, 0.0f, maxPitch) : 1.0f;
}

void AudioSource::SetPriority(int priority) {
    priority_ = std::clamp(priority, highestPriority, lowestPriority);
}

// Keeps minimum <= maximum by moving the maximum: 600 against a maximum of 500 sets both to 600.
void AudioSource::SetMinDistance(float distance) {
    minDistance_ = distance == distance ? std::max(distance, 0.01f) : 1.0f;
    maxDistance_ = std::max(maxDistance_, minDistance_);
}

void AudioSource::SetMaxDistance(float distance) {
    maxDistance_ = distance == distance ? std::max(distance, minDistance_) : minDistance_;
}

bool AudioSource::CanPlay() const {
    return enabled() && gameObject().activeInHierarchy();
}

void AudioSource::Play() {
    AudioMixer* mixer = Mixer();
    if (!mixer) return;
    if (main_) mixer->Stop(main_);
    main_ = CanPlay() ? mixer->Start(*this, clip_, 1, true) : 0;
}

void AudioSource::Stop() {
    AudioMixer* mixer = Mixer();
    if (mixer) {
        mixer->Stop(main_);
        for (VoiceId shot : oneShots_) mixer->Stop(shot);
    }
    main_ = 0;
    oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    AudioMixer* mixer = Mixer();
    if (!mixer || !CanPlay()) return;
    // Ids of finished one-shots are dropped here, so the list does not grow with each shot fired.
    std::erase_if(oneShots_, [mixer](VoiceId shot) { return !mixer->IsPlaying(shot); });
    if (VoiceId shot = mixer->Start(*this, std::move(clip), volumeScale, false))
        oneShots_.push_back(shot);
}

bool AudioSource::isPlaying() const {
    AudioMixer* mixer = Mixer();
    return mixer && main_ && mixer->IsPlaying(main_);
}

float AudioSource::time() const {
    AudioMixer* mixer = Mixer();
    return mixer && main_ ? float(mixer->Time(main_)) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
