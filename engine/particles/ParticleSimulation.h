#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleCaster.h"
#include "engine/particles/ParticleCollisionEvent.h"
#include "engine/particles/ParticleRandom.h"
#include "engine/particles/ParticleSettings.h"

namespace engine {

class GameObject;

// A particle system simulated on the CPU: emission by rate and bursts over a looping or
// one-shot duration, motion under gravity and drag, colour and size over each lifetime.
// No GL: the renderer draws particles(), physics collides them (see Collide).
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

    // The object whose components hear OnParticleCollision: the component that holds the
    // simulation sets it while it is enabled and clears it when disabled. The simulation
    // collides with the physics world while it has an owner and settings().collision is
    // on. A copy starts with no owner.
    void SetOwner(GameObject* owner);
    GameObject* owner() const { return link_.owner.TryGet(); }

    // One collision pass, which the physics world runs after each fixed step: the paths of
    // up to collision.maxCastsPerStep particles that moved since their last check are cast,
    // in turns round the live particles; each hit is recorded and kills or bounces its
    // particle. Replaces the last pass's records; returns the number of casts.
    int Collide(ParticleCaster& caster);
    // The last pass's records, in the order the hits were found.
    const std::vector<ParticleCollisionEvent>& collisionEvents() const { return events_; }
    // The last pass's records whose other is other (what OnParticleCollision(other) is
    // about), into out; returns how many.
    int GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& out) const;
    int collisionCastCount() const { return casts_; }  // casts of the last pass

private:
    // Keeps the simulation in the ParticleCollisionRegistry while it should collide. It is
    // never copied: a copied simulation would register under its own address, not this one.
    struct CollisionLink {
        CollisionLink() = default;
        CollisionLink(const CollisionLink&) {}
        CollisionLink& operator=(const CollisionLink&);
        ~CollisionLink();
        void Leave();

        Ref<GameObject> owner;
        std::uint64_t id = 0;  // 0 while not registered
    };

    void UpdateRegistration();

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

    CollisionLink link_;
    std::vector<ParticleCollisionEvent> events_;
    std::size_t collisionCursor_ = 0;  // where the next pass's turn begins
    int casts_ = 0;
};

}  // namespace engine
