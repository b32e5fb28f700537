#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The one player of the game's music and of its interface and pickup sounds: one source
// plays the music, one track at a time; the other plays effects as overlapping one-shots.
// The first sound manager stays for the whole process (it keeps itself across scene loads,
// and its music plays on through them); a later one removes its own object. At start it
// takes the player's stored volumes. Sounds that belong to a thing in the world (a coin, a
// barrel, the bike) play from sources on those objects instead. Main thread only.
class SoundManager : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    static inline engine::Ref<SoundManager> instance;

    // A sound manager on a new object at the scene root, with its music source (looping,
    // first in line for a hardware voice) and its effects source on two child objects.
    static SoundManager& Create(std::string objectName = "Sound Manager");

    SoundManager(engine::AudioSource& music, engine::AudioSource& sound);

    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> soundSource;
    Clip musicclip;  // the track last started through PlayMusic

    // These act on the sources only; the settings dialogue stores the volumes itself.
    bool MuteMusic() const;
    void SetMuteMusic(bool mute);
    bool MuteSound() const;
    void SetMuteSound(bool mute);
    float MusicVolume() const;
    void SetMusicVolume(float volume);  // clamped to 0..1
    float SoundVolume() const;
    void SetSoundVolume(float volume);  // clamped to 0..1

    // Plays the clip once over whatever effects already play; an empty clip is ignored.
    void PlaySound(const Clip& soundClip);
    // The catalogue's names (SoundClips): the clip of that name, or nothing for "" or a
    // clip that cannot be played (which the clip library logs once).
    void PlaySound(std::string_view clipName);
    // Makes the clip the music and starts it from its beginning, also when it was already
    // playing; an empty clip is ignored and the current track goes on.
    void PlayMusic(const Clip& musicClip);
    void PlayMusic(std::string_view clipName);
    void StopMusic();
    // The clip the music source holds; none before the first track.
    Clip GetCurrentMusicTrack() const;

    void Awake() override;
    void Start() override;
};
