#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class ParticleSpace {
    Local,  // particles move with the emitter (a flame stuck to an exhaust)
    World,  // particles stay where they were born (a trail, sparks left behind)
};

enum class EmitterShape {
    Point,   // at the emitter, in every direction
    Sphere,  // inside a ball of radius, flying outwards
    Cone,    // from a disc of radius, within coneAngle of the emitter's +Z
    Box,     // inside boxSize, flying along +Z
};

struct ParticleRange {
    float min = 0;
    float max = 0;
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle of the duration
    int count = 0;
};

struct ParticleColorKey {
    float time = 0;  // 0 at birth, 1 at death
    Vector4 color{1, 1, 1, 1};
};

enum class ParticleCollisionResponse {
    Die,     // the particle ends where it hits (a jet soaking into a wall)
    Bounce,  // it leaves the surface with some of its speed (sparks skipping off the track)
};

// How a system's particles meet the physics world. The physics world casts each particle's
// path since it was last looked at, at most maxCastsPerStep particles a fixed step, taking
// turns round the live ones: a big system costs a bounded time and its particles are
// looked at less often, never skipped. Hits reach the system's object as
// OnParticleCollision after the step.
struct ParticleCollisionSettings {
    bool enabled = false;
    ParticleCollisionResponse response = ParticleCollisionResponse::Die;
    float bounce = 0.5f;  // Bounce: the share of the speed into the surface that comes back
    float dampen = 0;     // Bounce: the share of the whole speed lost at each hit
    float radius = 0;     // of the ball each particle is swept as, metres; 0 is a point
    int maxCastsPerStep = 256;
    // Layers the particles may hit, on top of what the world's layer matrix allows for the
    // emitter's own layer.
    std::uint32_t layerMask = 0xFFFFFFFFu;
    // Off: triggers are passed through unseen. On: a trigger is a surface to the particles
    // like any other collider (it is reported and the particle dies or bounces there).
    bool collideWithTriggers = false;
};

// Everything that shapes one particle system; plain data, so presets and content files can
// describe a system without touching the simulation.
struct ParticleSettings {
    float duration = 5;  // one cycle; a system that does not loop stops emitting after it
    bool looping = true;
    int maxParticles = 1000;
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    ParticleRange lifetime{1, 2};         // seconds
    ParticleRange speed{1, 3};            // metres per second at birth
    ParticleRange size{0.1f, 0.2f};       // metres
    ParticleRange rotation{0, 0};         // degrees at birth
    ParticleRange angularVelocity{0, 0};  // degrees per second
    // One is picked at random for each particle; the gradient then multiplies it.
    std::vector<Vector4> startColors{{1, 1, 1, 1}};
    std::vector<ParticleColorKey> colorOverLifetime;  // empty: constant
    float sizeAtDeath = 1;  // multiplier of the birth size, reached linearly at death

    Vector3 gravity{0, 0, 0};   // metres per second squared, in world space
    float drag = 0;             // share of speed lost per second
    float inheritVelocity = 0;  // share of the emitter's own velocity a newborn particle takes

    EmitterShape shape = EmitterShape::Cone;
    float radius = 0;
    float coneAngle = 25;  // degrees
    Vector3 boxSize{1, 1, 1};
    ParticleSpace space = ParticleSpace::Local;
    std::uint32_t seed = 1;  // the same seed gives the same particles

    ParticleCollisionSettings collision;
};

}  // namespace engine
