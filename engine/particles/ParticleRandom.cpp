/*
 * Turns one 64-bit state into integers, floats and sphere points. Every draw goes through Next, so
 * adding or removing a draw shifts all later results for that seed.
 */
#include "engine/particles/ParticleRandom.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleRandom::Seed(std::uint32_t seed) {
    state_ = 0x853c49e6748fea9bULL ^ (std::uint64_t(seed) * 0x9e3779b97f4a7c15ULL);
    Next();
}

// PCG-XSH-RR.
std::uint32_t ParticleRandom::Next() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    auto xorshifted = std::uint32_t(((old >> 18u) ^ old) >> 27u);
    auto rot = std::uint32_t(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

float ParticleRandom::Value() {
    // The top 24 bits fit a float exactly, so the result runs from 0 up to but not including 1.
    return float(Next() >> 8) * (1.0f / 16777216.0f);
}

float ParticleRandom::Range(float min, float max) {
    return min + (max - min) * Value();
}

Vector3 ParticleRandom::OnUnitSphere() {
    float z = Range(-1, 1);
    float phi = Range(0, 6.2831853f);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

Vector3 ParticleRandom::InsideUnitSphere() {
    // The cube root spreads points evenly by volume: 0.125 gives radius 0.5, which encloses an
    // eighth of the ball.
    return OnUnitSphere() * std::cbrt(Value());
}

}  // namespace engine
