#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleCollisionEvent.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

// A stream of particles that pushes the bodies it hits (a jet, a geyser).
class ParticleSystemCollision : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> part;
    std::vector<engine::ParticleCollisionEvent> collisionEvents;

    void Start() override;
    void OnParticleCollision(engine::GameObject& other) override;
};
