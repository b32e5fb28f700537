#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// A small, fast generator with a fixed sequence per seed, so a particle system replays
// exactly in tests and headless runs, whatever the standard library does.
class ParticleRandom {
public:
    explicit ParticleRandom(std::uint32_t seed = 1) { Seed(seed); }
    void Seed(std::uint32_t seed);
    std::uint32_t Next();
    float Value();  // 0..1
    float Range(float min, float max);
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();

private:
    std::uint64_t state_ = 0;
};

}  // namespace engine
