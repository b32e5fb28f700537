/*
 * Builds ready-made particle settings by value. Each function starts from a default
 * ParticleSettings and overrides only the fields its effect needs, so a change to a default in
 * that struct also changes the presets that leave the field alone. Nothing is shared between
 * calls: a caller may edit the result before handing it to a simulation.
 */
#include "engine/particles/ParticlePresets.h"

namespace engine {

ParticleSettings ParticlePresets::Confetti() {
    ParticleSettings s;
    s.duration = 4;
    s.rateOverTime = 30;
    // Looping stays at its default of true, so these 90 come again at the start of each 4 second
    // cycle, on top of the steady 30 a second.
    s.bursts = {{0, 90}};
    s.maxParticles = 300;
    s.lifetime = {3, 5};
    s.speed = {6, 11};
    s.size = {0.12f, 0.22f};
    s.rotation = {0, 360};
    s.angularVelocity = {-540, 540};
    s.startColors = {{1.0f, 0.25f, 0.3f, 1},  {1.0f, 0.8f, 0.1f, 1}, {0.2f, 0.85f, 0.35f, 1},
                     {0.2f, 0.55f, 1.0f, 1},  {0.8f, 0.3f, 1.0f, 1}, {1.0f, 0.5f, 0.1f, 1},
                     {0.95f, 0.95f, 0.95f, 1}};
    s.colorOverLifetime = {{0, {1, 1, 1, 1}}, {0.85f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    s.gravity = {0, -3.5f, 0};
    s.drag = 1.2f;
    s.shape = EmitterShape::Cone;
    s.radius = 0.6f;
    s.coneAngle = 30;
    s.space = ParticleSpace::World;
    return s;
}

ParticleSettings ParticlePresets::Explosion() {
    ParticleSettings s;
    // Longer than the longest lifetime of 1.2 s, so by the time the cycle ends the burst is gone
    // and the system can stop playing.
    s.duration = 1.5f;
    s.looping = false;
    s.rateOverTime = 0;
    s.bursts = {{0, 90}};
    s.maxParticles = 120;
    s.lifetime = {0.5f, 1.2f};
    s.speed = {4, 12};
    s.size = {0.6f, 1.2f};
    s.rotation = {0, 360};
    s.angularVelocity = {-90, 90};
    s.startColors = {{1, 0.85f, 0.4f, 1}, {1, 0.6f, 0.15f, 1}};
    s.colorOverLifetime = {
        {0, {1, 1, 1, 1}}, {0.35f, {1, 0.55f, 0.2f, 0.9f}}, {1, {0.25f, 0.1f, 0.05f, 0}}};
    s.sizeAtDeath = 2.8f;
    s.gravity = {0, 1.5f, 0};  // hot gas rises
    // Leaves exp(-3), about 5%, of the launch speed after one second.
    s.drag = 3;
    s.shape = EmitterShape::Sphere;
    s.radius = 0.5f;
    s.space = ParticleSpace::World;
    return s;
}

ParticleSettings ParticlePresets::Sparks() {
    ParticleSettings s;
    s.duration = 1;
    s.rateOverTime = 90;
    s.maxParticles = 200;
    s.lifetime = {0.35f, 0.8f};
    s.speed = {5, 11};
    s.size = {0.04f, 0.08f};
    s.startColors = {{1, 0.95f, 0.7f, 1}, {1, 0.75f, 0.3f, 1}};
    s.colorOverLifetime = {
        {0, {1, 1, 1, 1}}, {0.6f, {1, 0.5f, 0.15f, 1}}, {1, {0.8f, 0.2f, 0.05f, 0}}};
    s.sizeAtDeath = 0.5f;
    s.gravity = {0, -9.81f, 0};
    s.drag = 0.4f;
    s.shape = EmitterShape::Cone;
    s.radius = 0.05f;
    s.coneAngle = 35;
    s.space = ParticleSpace::World;
    return s;
}

ParticleSettings ParticlePresets::NitrousFlame() {
    ParticleSettings s;
    s.duration = 1;
    s.rateOverTime = 220;
    s.maxParticles = 160;
    s.lifetime = {0.12f, 0.28f};
    s.speed = {7, 11};
    s.size = {0.22f, 0.32f};
    s.rotation = {0, 360};
    s.startColors = {{0.75f, 0.9f, 1, 1}, {0.55f, 0.75f, 1, 1}};
    s.colorOverLifetime = {{0, {1, 1, 1, 1}},
                           {0.3f, {0.45f, 0.6f, 1, 0.9f}},
                           {0.7f, {0.55f, 0.25f, 1, 0.5f}},
                           {1, {0.3f, 0.1f, 0.6f, 0}}};
    s.sizeAtDeath = 0.25f;
    s.shape = EmitterShape::Cone;
    s.radius = 0.05f;
    s.coneAngle = 6;
    // Each newborn takes the emitter's whole velocity, so seen from a steadily moving emitter it
    // still flies at 7 to 11 along the narrow cone.
    s.inheritVelocity = 1;
    s.space = ParticleSpace::World;
    return s;
}

ParticleSettings ParticlePresets::AirJet() {
    ParticleSettings s;
    s.duration = 2;
    s.rateOverTime = 90;
    s.maxParticles = 200;
    s.lifetime = {0.5f, 0.7f};
    s.speed = {16, 20};
    s.size = {0.25f, 0.45f};
    s.rotation = {0, 360};
    s.startColors = {{0.85f, 0.93f, 1, 0.55f}};
    s.colorOverLifetime = {{0, {1, 1, 1, 0}}, {0.15f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    s.sizeAtDeath = 3;
    s.drag = 0.4f;
    s.shape = EmitterShape::Cone;
    s.radius = 0.15f;
    s.coneAngle = 7;
    s.space = ParticleSpace::World;
    s.collision.enabled = true;
    s.collision.radius = 0.1f;
    // About 63 particles live at once at most (90 a second for 0.7 s), so 128 casts let one pass
    // check all of them.
    s.collision.maxCastsPerStep = 128;
    return s;
}

}  // namespace engine
