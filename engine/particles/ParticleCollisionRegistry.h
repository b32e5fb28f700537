#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class ParticleSimulation;

// The simulations that collide with the physics world now: collision on in their settings
// and an owner set. They join and leave by themselves; the physics world reads this list
// after its step, so it never needs to know which component holds a simulation.
class ParticleCollisionRegistry {
public:
    struct Entry {
        std::uint64_t id;  // never reused, so a stale id finds nothing
        ParticleSimulation* simulation;
    };

    // In the order they joined.
    static const std::vector<Entry>& entries();
    // The simulation registered under id, or nullptr once it left.
    static ParticleSimulation* Find(std::uint64_t id);

private:
    friend class ParticleSimulation;
    static std::uint64_t Add(ParticleSimulation& simulation);
    static void Remove(std::uint64_t id);
};

}  // namespace engine
