/*
 * Counts a taken nitrous bottle, plays its sound and effect, then leaves hiding and return to a
 * routine.
 */
#include "game/level/PickupBoosterBottle.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/data/GameSettings.h"
#include "game/level/PickupContact.h"

void PickupBoosterBottle::Start() {
    m_Collider = GetComponent<engine::Collider>();
}

void PickupBoosterBottle::Process() {
    GameSettings::Instance().GameplayVariables().bottels += 1;
    PickupContact::PlayPickupSound(GameSettings::Instance().SoundClips().bottlePickup);
    PickupContact::RunParticles(type);
    // The object itself stays active, unlike a taken gift or magnet.
    StartRoutine(PickupContact::HideAndRestore(gfx, m_Collider));
}
