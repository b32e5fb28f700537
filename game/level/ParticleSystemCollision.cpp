/*
 * Turns particle hits into pushes: Start finds the particle system on the same object, and each
 * collision callback fetches the hits on the struck object and adds a force to its body for each.
 */
#include "game/level/ParticleSystemCollision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

void ParticleSystemCollision::Start() {
    part = GetComponent<engine::ParticleSystem>();
}

void ParticleSystemCollision::OnParticleCollision(engine::GameObject& other) {
    if (!part) return;
    const int n = part->simulation().GetCollisionEvents(other, collisionEvents);
    auto* body = other.GetComponent<engine::Rigidbody>();
    if (!body) return;
    // Forces add up: two hits at speed 3 in one direction push with 60.
    for (int i = 0; i < n; ++i)
        body->AddForce(collisionEvents[std::size_t(i)].velocity * 10.0f, engine::ForceMode::Force);
}
