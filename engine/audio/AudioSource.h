#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays clips from its object: one clip of its own (Play, Stop, loop) and any number of
// overlapping one-shots (PlayOneShot), all at the source's volume, pitch and mute. A 2D
// source sounds the same wherever it is; a spatial one sounds from its object's position,
// quieter with distance (full volume up to minDistance, inverse distance beyond, no quieter
// than at maxDistance) and panned relative to the active listener. A mono clip spatialises
// best; stereo clips are folded to the source's position.
//
// Deactivating the object (or disabling the source) stops everything it plays; each time
// it becomes active again a play-on-awake source starts its clip again. Pitch is the only
// thing that changes a sound's speed: the time scale never does. With no audio system in
// the engine, nothing plays and isPlaying stays false.
class AudioSource : public Component {
public:
    using VoiceId = std::uint64_t;

    static constexpr float maxPitch = 8;
    static constexpr int highestPriority = 0;
    static constexpr int lowestPriority = 256;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A different clip stops the clip now playing (one-shots go on).
    void SetClip(std::shared_ptr<const AudioClip> clip);

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to 0..maxPitch; 2 is an octave up, 0 holds still
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    // When more voices play than the hardware mixes, the lower number wins, then the
    // louder; the rest play on silently (virtual) and are heard again when room is free.
    int priority() const { return priority_; }
    void SetPriority(int priority);  // clamped to highestPriority..lowestPriority

    bool spatial() const { return spatial_; }
    void SetSpatial(bool spatial) { spatial_ = spatial; }
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float distance);  // at least 0.01
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float distance);  // at least minDistance

    // The clip from its start, also when it was already playing. Nothing without a clip,
    // while the source is inactive, or with no audio system.
    void Play();
    // The clip and every one-shot.
    void Stop();
    // The clip once more, over whatever already plays, at volumeScale (0..1) of the volume.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    // The source's own clip is playing (one-shots do not count).
    bool isPlaying() const;
    // Seconds into the source's own clip; 0 when it is not playing.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay() const;

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool mute_ = false;
    bool loop_ = false;
    bool playOnAwake_ = true;
    int priority_ = 128;
    bool spatial_ = false;
    float minDistance_ = 1;
    float maxDistance_ = 500;

    VoiceId main_ = 0;
    std::vector<VoiceId> oneShots_;
};

}  // namespace engine
