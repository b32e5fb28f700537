#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleRandom.h"
#include "engine/particles/ParticleSettings.h"

namespace engine {

// A particle system simulated on the CPU: emission by rate and bursts over a looping or
// one-shot duration, motion under gravity and drag, colour and size over each lifetime.
// No GL: the renderer draws particles(), physics collides them.
class ParticleSimulation {
public:
    explicit ParticleSimulation(ParticleSettings settings = {});

    const ParticleSettings& settings() const { return settings_; }
    // Takes effect for particles born from now on; restarts the random sequence.
    void SetSettings(ParticleSettings settings);

    // Starts a cycle from time 0. Does nothing while playing.
    void Play();
    // Stops emitting; the particles alive live out their lifetimes unless clear is set.
    void Stop(bool clear = false);
    void Clear();
    // Emits count particles at once at the last emitter pose, playing or not.
    void Emit(int count);

    // Advances by dt seconds with the emitter at emitterToWorld (the object's matrix).
    void Simulate(float dt, const Matrix4x4& emitterToWorld);

    // Until stopped; a one-shot system also stops once its duration is over and its last
    // particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const {
        return playing_ && (settings_.looping || time_ < settings_.duration);
    }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t particleCount() const { return particles_.size(); }

private:
    void Age(Particle& p, float dt, const Vector3& gravity) const;
    void Spawn(float age, const Vector3& emitterOffset);
    void EmitOverInterval(float from, float to, float laterInStep);
    Vector4 GradientAt(float t) const;

    ParticleSettings settings_;
    ParticleRandom random_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
    float rateAccumulator_ = 0;
    Matrix4x4 emitter_{1};
    Vector3 emitterVelocity_{0, 0, 0};
    bool hasPose_ = false;
};

}  // namespace engine
