/*
 * Turns a hit by the player into damage, and damage into a single blast. OnCollisionEnter calls
 * TakeDamage, which calls Explode once the hit points run out. Explode swaps the models, pushes
 * nearby bodies, starts sound and particles, and raises onExplode last.
 */
#include "game/level/ExplodableBarrel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

void ExplodableBarrel::Awake() {
    if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
    if (!source) source = GetComponent<engine::AudioSource>();
    if (source && explosionClip) source->SetClip(explosionClip);
}

void ExplodableBarrel::OnTimeScaleChange(float timeScale) {
    if (source) source->SetPitch(timeScale);
}

void ExplodableBarrel::OnCollisionEnter(engine::Collision& collision) {
    // The tag is read from the root, so a hit by any child part of the bike counts.
    if (!collision.transform().root().gameObject().CompareTag("Player")) return;
    // Enough for the default 10 hit points in one hit; a barrel with 250 takes three.
    TakeDamage(100);
}

void ExplodableBarrel::TakeDamage(int damage) {
    // The only guard against a second blast: Explode itself does not check.
    if (exploded) return;
    hitPoints -= damage;
    if (hitPoints <= 0) Explode();
}

void ExplodableBarrel::Explode() {
    exploded = true;
    if (destroyedBarrel) {
        // Detached first, or the wreck would be destroyed with the barrel.
        destroyedBarrel->transform().SetParent(nullptr);
        destroyedBarrel->SetActive(true);
    }
    if (meshRenderer) meshRenderer->SetEnabled(false);
    // The intact barrel is gone: leaving its solid collider for the 3 s until it is
    // destroyed would stop the bike on thin air.
    for (engine::Collider* own : gameObject().GetComponents<engine::Collider>())
        own->SetEnabled(false);

    const engine::Vector3 centre = transform().position();
    engine::QueryFilter everything;
    everything.triggers = engine::QueryTriggerInteraction::Collide;
    for (const engine::Ref<engine::Collider>& hit :
         engine::Physics::OverlapSphere(centre, radius, everything)) {
        // A reference in the result may be empty.
        if (!hit) continue;
        auto* body = hit->GetComponent<engine::Rigidbody>();
        // The bike is never pushed, only what lies around it.
        if (!body || body->CompareTag("Player")) continue;
        body->AddExplosionForce(explosionForce, centre, radius, 0, engine::ForceMode::Force);
    }

    if (source) source->Play();
    if (explosionEffect) {
        explosionEffect->transform().SetParent(nullptr);
        explosionEffect->Play();
        engine::Destroy(*explosionEffect, 3);
    }
    // The delay leaves the object in place for listeners of the event below.
    engine::Destroy(gameObject(), 3);
    events.onExplode.Invoke();
}
