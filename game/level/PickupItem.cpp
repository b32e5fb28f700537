/*
 * Raises the picked-up event for the bike's colliders, except its magnet.
 */
#include "game/level/PickupItem.h"

#include "game/level/PickupContact.h"

void PickupItem::OnTriggerEnter(engine::Collider& other) {
    if (PickupContact::IsMagnet(other) || !PickupContact::IsPlayer(other)) return;
    PickupContact::RaisePickedUp(*this, type);
}
