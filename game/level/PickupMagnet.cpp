/*
 * Counts a taken magnet, plays its sound and effect and switches the object off; no magnet time is
 * added here.
 */
#include "game/level/PickupMagnet.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/data/GameSettings.h"
#include "game/level/PickupContact.h"

void PickupMagnet::Process() {
    GameSettings::Instance().GameplayVariables().magnets += 1;
    PickupContact::PlayPickupSound(GameSettings::Instance().SoundClips().magnetPickup);
    PickupContact::RunParticles(type);
    gameObject().SetActive(false);
}
