/*
 * Handles contact with a pickup whose type decides the outcome. Awake makes the collider a
 * trigger; a magnet's touch then sets a flag that Update reads to fly the object to the vehicle,
 * while the player's touch raises the pick-up before the object is hidden or switched off.
 */
#include "game/level/Pickable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/data/GameSettings.h"
#include "game/level/PickupContact.h"

void Pickable::Awake() {
    if (!m_collider) m_collider = GetComponent<engine::Collider>();
    if (m_collider) m_collider->SetIsTrigger(true);
}

void Pickable::Update() {
    if (!maganetMove) return;
    const float speed = GameSettings::Instance().Configuration().playerConfig.maganetMoveSpeed;
    PickupContact::FlyToVehicle(transform(), speed, engine::Time::deltaTime());
}

void Pickable::OnTriggerEnter(engine::Collider& other) {
    if (PickupContact::IsMagnet(other)) {
        // Returning here keeps a magnet's touch from counting as a pick-up.
        maganetMove = type == PickableType::Coin;
        return;
    }
    if (!PickupContact::IsPlayer(other)) return;
    PickupContact::RaisePickedUp(*this, type);
    switch (type) {
        // A checkpoint stays in place and active, so a later touch raises the pick-up again.
        case PickableType::CheckPoint:
            break;
        case PickableType::BoosterBottle:
            StartRoutine(PickupContact::HideAndRestore(gfx, m_collider));
            break;
        default:
            gameObject().SetActive(false);
            break;
    }
}

void Pickable::Process() {
    engine::Log::Info("NOT IMPLEMENTED YET");
}
