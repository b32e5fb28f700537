#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collision;
class GameObject;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

// A barrel that blows up when the bike hits it, throwing the loose bodies around it (never
// the bike) and leaving its broken model behind.
class ExplodableBarrel : public engine::Component {
public:
    struct Event {
        engine::Event<> onExplode;
    };

    bool exploded = false;
    bool debug = false;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::GameObject> destroyedBarrel;  // an inactive child until the blast
    engine::Ref<engine::ParticleSystem> explosionEffect;
    std::shared_ptr<const engine::AudioClip> explosionClip;
    engine::Ref<engine::AudioSource> source;
    float radius = 5;
    float explosionForce = 100;
    int hitPoints = 10;
    Event events;

    Event& Events() { return events; }
    // The barrel's sound follows the game's time scale (bullet time slows it down).
    void OnTimeScaleChange(float timeScale);
    void TakeDamage(int damage);
    void Explode();

    void Awake() override;
    void OnCollisionEnter(engine::Collision& collision) override;
};
