#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void ParticleSystem::OnEnable() {
    RenderWorld::Get().particleSystems.Add(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
    RenderWorld::Get().particleSystems.Remove(*this);
}

void ParticleSystem::LateUpdate() {
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    simulation_.Simulate(dt, transform().localToWorldMatrix());
}

}  // namespace engine
