/*
 * Joins the mixer's listener list while enabled and leaves it when disabled; without an audio
 * system, neither call does anything.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::OnEnable() {
    if (AudioSystem* audio = AudioSystem::Find()) audio->mixer().AddListener(*this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* audio = AudioSystem::Find()) audio->mixer().RemoveListener(*this);
}

}  // namespace engine
