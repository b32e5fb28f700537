#include "engine/particles/ParticleCollisionRegistry.h"

#include <algorithm>

namespace engine {
namespace {

struct Registry {
    std::vector<ParticleCollisionRegistry::Entry> entries;
    std::uint64_t nextId = 1;
};

// Never destroyed: a simulation that lives in static storage may leave it at exit, after
// every function-local static is gone.
Registry& Get() {
    static Registry* registry = new Registry;
    return *registry;
}

}  // namespace

const std::vector<ParticleCollisionRegistry::Entry>& ParticleCollisionRegistry::entries() {
    return Get().entries;
}

ParticleSimulation* ParticleCollisionRegistry::Find(std::uint64_t id) {
    const auto& entries = Get().entries;
    auto it =
        std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    return it == entries.end() ? nullptr : it->simulation;
}

std::uint64_t ParticleCollisionRegistry::Add(ParticleSimulation& simulation) {
    Registry& r = Get();
    r.entries.push_back({r.nextId, &simulation});
    return r.nextId++;
}

void ParticleCollisionRegistry::Remove(std::uint64_t id) {
    std::erase_if(Get().entries, [id](const Entry& e) { return e.id == id; });
}

}  // namespace engine
