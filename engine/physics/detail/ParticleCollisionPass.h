#pragma once

#include <cstdint>
#include <vector>

namespace engine::detail {

class WorldImpl;

// Particle systems against the world, once per step. Cast runs right after the step, with
// the world as the step left it and before any report callback can change it: every
// simulation in the ParticleCollisionRegistry whose owner is active collides its
// particles (within its own budget). Deliver runs after the contact reports: each
// emitter's object hears OnParticleCollision(other) once per object its particles hit,
// with the records readable from its simulation during the call.
class ParticleCollisionPass {
public:
    void Cast(WorldImpl& world);
    void Deliver();

private:
    std::vector<std::uint64_t> hitSystems_;  // registry ids of the simulations with records
};

}  // namespace engine::detail
