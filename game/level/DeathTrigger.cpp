/*
 * Switches off loose objects that enter the zone, and answers the player's other colliders with a
 * delayed check that explodes the bike if it is still off the ground.
 */
#include "game/level/DeathTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/data/GameSettings.h"
#include "game/gameplay/ControllerManager.h"
#include "game/level/PickupContact.h"
#include "game/player/PlayerVehicle.h"

void DeathTrigger::Awake() {
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetIsTrigger(true);
}

void DeathTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!PickupContact::IsPlayer(other) || PickupContact::IsMagnet(other) ||
        other.name() == "Detector") {
        // The magnet comes back on the controller's next frame.
        other.gameObject().SetActive(false);
        return;
    }
    // Several colliders of one bike may enter; the flag keeps a second check from starting while
    // one waits.
    if (!playerDetected) StartRoutine(C_CheckDeath());
}

engine::Routine DeathTrigger::C_CheckDeath() {
    playerDetected = true;
    co_await engine::WaitForSeconds(1.5f);
    // Looked up after the wait, since either may have gone meanwhile.
    ControllerManager* controller = ControllerManager::instance.TryGet();
    PlayerVehicle* vehicle = controller ? controller->activePlayerVehicle.TryGet() : nullptr;
    if (vehicle && !vehicle->Grounded() && !controller->overrideSpeedText &&
        !controller->explodingVehicle) {
        GameSettings::Instance().GameplayVariables().deathTriggerCount += 1;
        controller->ExplodeVehicle();
    }
    // Cleared whatever the outcome, so a later touch is checked again.
    playerDetected = false;
}
