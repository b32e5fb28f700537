#include "game/scenes/ControllerEffects.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

// A burst that plays once and is over: the pickups and the explosion.
ParticleSettings OneBurst(float duration, int count) {
    ParticleSettings s;
    s.duration = duration;
    s.looping = false;
    s.rateOverTime = 0;
    s.bursts = {{0, count}};
    s.maxParticles = count;
    s.space = ParticleSpace::World;
    return s;
}

ParticleSystem& Effect(const std::string& name, ParticleSettings settings, Transform* parent,
                       ParticleLook look = ParticleLook::Soft,
                       ParticleBlend blend = ParticleBlend::Additive) {
    GameObject& object = GameObject::Create(name, parent);
    ParticleSystem& system = object.AddComponent<ParticleSystem>(std::move(settings));
    system.look = look;
    system.blend = blend;
    // The bike is switched off and on again by a crash: nothing may replay by itself.
    system.playOnAwake = false;
    return system;
}

// Confetti shot up and in from low at the side of the picture, a few metres ahead.
void Cannon(Transform& confetti, const char* name, float side) {
    ParticleSystem& cannon = Effect(name, ControllerEffects::ConfettiCannon(), &confetti,
                                    ParticleLook::Square, ParticleBlend::Alpha);
    // Each showing of the confetti fires them.
    cannon.playOnAwake = true;
    Transform& t = cannon.transform();
    t.SetLocalPosition({3.4f * side, -2.6f, 7});
    t.SetLocalRotation(Math::LookRotation(Vector3(-0.42f * side, 1, 0.15f), Vector3(0, 0, -1)));
}

}  // namespace

ParticleSettings ControllerEffects::Boost() {
    ParticleSettings s = OneBurst(0.6f, 70);
    s.lifetime = {0.35f, 0.7f};
    s.speed = {3, 8};
    s.size = {0.2f, 0.36f};
    s.sizeAtDeath = 0.1f;
    s.rotation = {0, 360};
    s.startColors = {{0.55f, 0.85f, 1, 1}, {0.3f, 0.6f, 1, 1}, {1, 1, 1, 1}};
    s.colorOverLifetime = {
        {0, {1, 1, 1, 1}}, {0.5f, {0.5f, 0.7f, 1, 0.8f}}, {1, {0.3f, 0.3f, 1, 0}}};
    s.drag = 3;
    s.shape = EmitterShape::Sphere;
    s.radius = 0.6f;
    return s;
}

ParticleSettings ControllerEffects::CheckPoint() {
    ParticleSettings s = OneBurst(1, 80);
    s.lifetime = {0.8f, 1.4f};
    s.speed = {2, 6};
    s.size = {0.08f, 0.16f};
    s.sizeAtDeath = 0.2f;
    s.startColors = {{1, 0.85f, 0.3f, 1}, {0.5f, 1, 0.55f, 1}, {1, 1, 0.8f, 1}};
    s.colorOverLifetime = {{0, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 0.9f}}, {1, {1, 1, 1, 0}}};
    s.gravity = {0, 3, 0};  // sparkles float up and away
    s.drag = 1.5f;
    s.shape = EmitterShape::Sphere;
    s.radius = 0.8f;
    return s;
}

ParticleSettings ControllerEffects::Magnet() {
    ParticleSettings s = OneBurst(0.9f, 90);
    s.lifetime = {0.6f, 0.9f};
    s.speed = {6, 7};  // one speed: the particles stay a shell as they slow
    s.size = {0.18f, 0.26f};
    s.sizeAtDeath = 0.3f;
    s.startColors = {{0.75f, 0.45f, 1, 1}, {1, 0.5f, 0.9f, 1}, {0.9f, 0.9f, 1, 1}};
    s.colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {0.6f, 0.3f, 1, 0}}};
    s.drag = 4;
    s.shape = EmitterShape::Sphere;
    s.radius = 0.3f;
    return s;
}

ParticleSettings ControllerEffects::Gift() {
    ParticleSettings s = OneBurst(1.4f, 50);
    s.lifetime = {0.8f, 1.4f};
    s.speed = {4, 8};
    s.size = {0.08f, 0.14f};
    s.rotation = {0, 360};
    s.angularVelocity = {-540, 540};
    s.startColors = {{1, 0.35f, 0.6f, 1}, {1, 0.8f, 0.15f, 1}, {0.3f, 0.85f, 1, 1}, {1, 1, 1, 1}};
    s.colorOverLifetime = {{0, {1, 1, 1, 1}}, {0.8f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    s.gravity = {0, -6, 0};
    s.drag = 1.5f;
    s.shape = EmitterShape::Sphere;
    s.radius = 0.3f;
    return s;
}

ParticleSettings ControllerEffects::CarExplosion() {
    ParticleSettings s = ParticlePresets::Explosion();
    // The controller puts the emitter where the bike was and plays it in one go; a burst at
    // once would take the jump for the emitter's own motion and be born where it stood
    // before. A few hundredths of a second later it goes off where the bike did.
    constexpr float kAfterPlacing = 0.04f;
    s.bursts = {{kAfterPlacing, 110}};
    s.maxParticles = 110;
    s.lifetime = {0.7f, 1.5f};
    s.speed = {3, 10};
    s.size = {0.7f, 1.3f};
    s.sizeAtDeath = 3;
    // Drawn over the sky, not added to it: a fireball turning to smoke reads on a bright
    // day, where added light only whites the picture out.
    s.startColors = {{1, 0.9f, 0.45f, 1}, {1, 0.62f, 0.18f, 1}, {1, 0.4f, 0.1f, 1}};
    s.colorOverLifetime = {{0, {1, 1, 1, 1}},
                           {0.25f, {1, 0.6f, 0.25f, 1}},
                           {0.55f, {0.35f, 0.2f, 0.15f, 0.85f}},
                           {1, {0.2f, 0.18f, 0.18f, 0}}};
    s.radius = 0.8f;
    return s;
}

ParticleSettings ControllerEffects::ConfettiCannon() {
    ParticleSettings s = ParticlePresets::Confetti();
    s.duration = 5;
    s.rateOverTime = 24;
    s.bursts = {{0, 70}};
    s.speed = {9, 14};
    s.coneAngle = 22;
    return s;
}

ParticleSettings ControllerEffects::SpeedLines() {
    ParticleSettings s;
    s.duration = 1;
    s.looping = true;
    s.rateOverTime = 90;
    s.maxParticles = 100;
    s.lifetime = {0.4f, 0.55f};
    s.speed = {45, 70};
    s.size = {0.05f, 0.09f};
    s.startColors = {{1, 1, 1, 1}, {0.8f, 0.92f, 1, 1}};
    // In at a glance, gone before they reach the lens.
    s.colorOverLifetime = {{0, {1, 1, 1, 0}}, {0.3f, {1, 1, 1, 0.45f}}, {1, {1, 1, 1, 0}}};
    // From a small disc far ahead, spreading as they come: they seem to burst out of the
    // middle of the picture, and few pass in front of the bike.
    s.shape = EmitterShape::Cone;
    s.radius = 0.8f;
    s.coneAngle = 32;
    s.space = ParticleSpace::Local;
    return s;
}

void ControllerEffects::Build(ControllerManager::Particles& particles,
                              Ref<ParticleSystem>& speedEffect, Transform& playerCamera) {
    particles.boost = Effect("Boost Effect", Boost(), nullptr);
    particles.checkPoint = Effect("CheckPoint Effect", CheckPoint(), nullptr);
    particles.magnet = Effect("Magnet Effect", Magnet(), nullptr);
    particles.gift =
        Effect("Gift Effect", Gift(), nullptr, ParticleLook::Square, ParticleBlend::Alpha);
    particles.carExplosion =
        Effect("Car Explosion", CarExplosion(), nullptr, ParticleLook::Soft, ParticleBlend::Alpha);

    GameObject& confetti = GameObject::Create("Confetti", &playerCamera);
    Cannon(confetti.transform(), "Confetti Left", -1);
    Cannon(confetti.transform(), "Confetti Right", 1);
    // The finish shows it.
    confetti.SetActive(false);
    particles.confetti = confetti;

    ParticleSystem& lines =
        Effect("Speed Lines", SpeedLines(), &playerCamera, ParticleLook::Streak);
    lines.streakLength = 0.05f;
    // Far ahead of the lens, facing it.
    lines.transform().SetLocalPosition({0, 0.3f, 28});
    lines.transform().SetLocalRotation(Math::AngleAxis(180, Vec3::up));
    speedEffect = lines;
}
