/*
 * Ties a particle simulation to its component's life: enabling lists it for drawing and gives it
 * an owner, disabling stops it and undoes both, and LateUpdate advances it with the object's
 * current matrix.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void ParticleSystem::OnEnable() {
    RenderWorld::Get().particleSystems.Add(*this);
    // With collision on in its settings, this object hears OnParticleCollision.
    simulation_.SetOwner(&gameObject());
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
    simulation_.SetOwner(nullptr);
    RenderWorld::Get().particleSystems.Remove(*this);
}

void ParticleSystem::LateUpdate() {
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    simulation_.Simulate(dt, transform().localToWorldMatrix());
}

}  // namespace engine
