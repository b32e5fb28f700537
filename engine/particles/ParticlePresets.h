#pragma once

#include "engine/particles/ParticleSettings.h"

namespace engine {

// The game's stock effects. Each emits along the emitter's +Z unless said otherwise; tune a
// copy for a particular place.
class ParticlePresets {
public:
    // Bright paper squares thrown up and tumbling down slowly (a finish, a record).
    static ParticleSettings Confetti();
    // One fiery burst in every direction that slows and fades (a barrel going off).
    static ParticleSettings Explosion();
    // A steady spray of hot sparks falling under gravity (metal scraping the track).
    static ParticleSettings Sparks();
    // A short blue-white jet with a hot core (the nitrous exhaust); world space, so it
    // streams out behind a moving bike.
    static ParticleSettings NitrousFlame();
    // A strong stream of pale air that collides with the world and ends where it hits (a
    // side jet on a course that pushes whatever crosses it).
    static ParticleSettings AirJet();
};

}  // namespace engine
