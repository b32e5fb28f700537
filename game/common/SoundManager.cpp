/*
 * Builds the sound manager with its two audio sources and forwards the volume, mute and play calls
 * to them. Create makes both sources before the component, because the constructor takes them by
 * reference. Awake then settles which manager is the shared one, and Start applies the stored
 * volumes, with the authored settings as the fallback. The play methods that take a name load the
 * clip and hand it to the overload that takes a clip, where an empty one is dropped.
 */
#include "game/common/SoundManager.h"

#include <cstdio>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "game/data/GameSettings.h"
#include "game/data/PrefKeys.h"

using namespace engine;

namespace {

// Play-on-awake is switched off so that a source sounds only when a play method asks for it.
AudioSource& AddSource(GameObject& parent, const char* name, int priority, bool loop) {
    GameObject& object = GameObject::Create(name, &parent.transform());
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetPriority(priority);
    source.SetLoop(loop);
    return source;
}

// Two decimals for the log line: 0.756 becomes "0.76". A longer text is cut to 15 characters plus
// the terminator.
std::string Volume(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", double(value));
    return text;
}

}  // namespace

SoundManager& SoundManager::Create(std::string objectName) {
    GameObject& object = GameObject::Create(std::move(objectName));
    // Music is never the voice that falls silent when many sounds play at once.
    AudioSource& music = AddSource(object, "Music Source", AudioSource::highestPriority, true);
    AudioSource& sound = AddSource(object, "Sound Source", 32, false);
    return object.AddComponent<SoundManager>(music, sound);
}

SoundManager::SoundManager(AudioSource& music, AudioSource& sound)
    : musicSource(music), soundSource(sound) {}

void SoundManager::Awake() {
    // Returning here keeps the first manager in instance and leaves this object to be removed with
    // its two child sources.
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void SoundManager::Start() {
    // Instance throws when the settings cannot be loaded; neither volume is then set here.
    const SettingsConfiguration& defaults = GameSettings::Instance().Configuration().settingsConfig;
    SetSoundVolume(Prefs::GetFloat(PrefKeys::SoundVolume, defaults.sound));
    SetMusicVolume(Prefs::GetFloat(PrefKeys::MusicVolume, defaults.music));
    // The volumes are read back from the sources, so the log shows them after clamping.
    Log::Info("SoundManager: started with sound volume " + Volume(SoundVolume()) +
              ", music volume " + Volume(MusicVolume()));
}

bool SoundManager::MuteMusic() const {
    return musicSource->mute();
}
void SoundManager::SetMuteMusic(bool mute) {
    musicSource->SetMute(mute);
}
bool SoundManager::MuteSound() const {
    return soundSource->mute();
}
void SoundManager::SetMuteSound(bool mute) {
    soundSource->SetMute(mute);
}
float SoundManager::MusicVolume() const {
    return musicSource->volume();
}
void SoundManager::SetMusicVolume(float volume) {
    musicSource->SetVolume(volume);
}
float SoundManager::SoundVolume() const {
    return soundSource->volume();
}
void SoundManager::SetSoundVolume(float volume) {
    soundSource->SetVolume(volume);
}

void SoundManager::PlaySound(const Clip& soundClip) {
    if (soundClip) soundSource->PlayOneShot(soundClip);
}

void SoundManager::PlaySound(std::string_view clipName) {
    PlaySound(AudioClips::Load(clipName));
}

void SoundManager::PlayMusic(const Clip& musicClip) {
    if (!musicClip) return;
    musicSource->SetClip(musicClip);
    // StopMusic does not clear this, so it still names the last track afterwards.
    musicclip = musicClip;
    musicSource->Play();
}

void SoundManager::PlayMusic(std::string_view clipName) {
    PlayMusic(AudioClips::Load(clipName));
}

void SoundManager::StopMusic() {
    musicSource->Stop();
}

SoundManager::Clip SoundManager::GetCurrentMusicTrack() const {
    return musicSource->clip();
}
