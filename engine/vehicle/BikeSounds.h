#pragma once

#include "engine/core/Ref.h"

namespace engine {

class AudioSource;
class Transform;
struct BikeState;
struct BikeTuning;

// The bike's own sounds, played from sources on a child named "All Audio Sources" (the game
// silences the bike by deactivating that child): the engine loop, whose pitch follows the
// revs, the tyre skid, whose volume follows the slide, and a thud on every landing.
class BikeSounds {
public:
    static constexpr const char* containerName = "All Audio Sources";
    static constexpr const char* engineClip = "engine_loop";
    static constexpr const char* skidClip = "tyre_skid";
    static constexpr const char* landingClip = "landing_thud";

    // Finds the container under bike, or makes it, with its three sources.
    void Attach(Transform& bike);
    Transform* container() const { return container_.TryGet(); }

    // Once a frame.
    void Update(const BikeTuning& tuning, const BikeState& state, float throttle);
    // impactSpeed in m/s; a hard landing (6 m/s and more) is full volume.
    void Landed(float impactSpeed);

    AudioSource* engine() const { return engine_.TryGet(); }
    AudioSource* skid() const { return skid_.TryGet(); }
    AudioSource* landing() const { return landing_.TryGet(); }

private:
    Ref<Transform> container_;
    Ref<AudioSource> engine_;
    Ref<AudioSource> skid_;
    Ref<AudioSource> landing_;
};

}  // namespace engine
