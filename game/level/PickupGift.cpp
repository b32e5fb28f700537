/*
 * Counts a taken gift, plays its sound and effect, then switches the whole object off, its trigger
 * included.
 */
#include "game/level/PickupGift.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/data/GameSettings.h"
#include "game/level/PickupContact.h"

void PickupGift::Process() {
    GameSettings::Instance().GameplayVariables().gift += 1;
    PickupContact::PlayPickupSound(GameSettings::Instance().SoundClips().giftPickup);
    PickupContact::RunParticles(type);
    gameObject().SetActive(false);
}
