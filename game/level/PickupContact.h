#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/level/IPickable.h"

namespace engine {
class Collider;
class Component;
class GameObject;
class Transform;
}  // namespace engine

// The contact tests and shared steps of the pickables. The bike carries "Player" on its
// root and "Magnet" on its magnet child, whose root is the bike as well, so a magnet test
// always comes first.
namespace PickupContact {

bool IsPlayer(const engine::Collider& other);  // the collider's root is tagged "Player"
bool IsMagnet(const engine::Collider& other);  // the collider itself is tagged "Magnet"

// Raises the controller's onPickablePickedUp; nothing while no controller exists.
void RaisePickedUp(IPickable& pickable, PickableType type);

// Counts, plays and shows one pickup: the run counter, a clip of the catalogue by name,
// and the controller's effect for the kind.
void PlayPickupSound(std::string_view clipName);
void RunParticles(PickableType type);

// One frame of a magnet flight towards the bike: a straight step of speed × dt, landing
// exactly on the bike when it is nearer than that. False when there is no bike to fly to.
bool FlyToVehicle(engine::Transform& flying, float speed, float dt);

// A nitrous bottle's pick-up: the model goes at once, the collider a second later (other
// colliders of the bike may still touch it meanwhile), and both come back 2 s after that.
engine::Routine HideAndRestore(engine::Ref<engine::GameObject> gfx,
                               engine::Ref<engine::Collider> collider);

}  // namespace PickupContact
