/*
 * Turns a touch by the bike's magnet into a flight and a touch by its body into a picked-up event.
 * Update moves the coin while magnetMove is set, at the speed Start read. Process, which the
 * trigger does not call itself, counts the coin and hides its model, and DisableCoin switches the
 * object off half a second later.
 */
#include "game/level/PickupCoin.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/data/GameSettings.h"
#include "game/gameplay/ControllerManager.h"
#include "game/level/PickupContact.h"

void PickupCoin::Awake() {
    // A source set beforehand, as PlaceCoin does, is kept.
    if (!source) source = GetComponent<engine::AudioSource>();
}

void PickupCoin::Start() {
    magnetMoveSpeed = GameSettings::Instance().Configuration().playerConfig.maganetMoveSpeed;
}

void PickupCoin::Update() {
    if (magnetMove)
        PickupContact::FlyToVehicle(transform(), magnetMoveSpeed, engine::Time::deltaTime());
}

void PickupCoin::OnTriggerEnter(engine::Collider& other) {
    // Any collider that is not the magnet stops a flight, the bike's body included.
    magnetMove = PickupContact::IsMagnet(other);
    if (magnetMove || !PickupContact::IsPlayer(other)) return;
    PickupContact::RaisePickedUp(*this, type);
}

void PickupCoin::Process() {
    GameSettings::Instance().GameplayVariables().coins += 1;
    if (source) source->Play();
    PickupContact::RunParticles(PickableType::Coin);
    if (ControllerManager* controller = ControllerManager::instance.TryGet())
        controller->UpdateCoinsText(false);
    if (gfx) gfx->SetActive(false);
    // The coin stays a moment with its model hidden, so its own sound plays out.
    Invoke("DisableCoin", 0.5f, [this] { DisableCoin(); });
}

void PickupCoin::DisableCoin() {
    gameObject().SetActive(false);
}

void PickupCoin::AlignToGround() {
    const engine::Vector3 up = transform().up();
    const float length = glm::length(up);
    // An up of no length gives a zero direction instead of a division by zero.
    const engine::Vector3 down = length > 0.00001f ? -up / length : engine::Vector3{0, 0, 0};
    engine::RaycastHit hit;
    // Without a hit the coin stays where it is.
    if (engine::Physics::Raycast(transform().position(), down, hit))
        transform().SetPosition(hit.point + up);
}
