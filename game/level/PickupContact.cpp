/*
 * Holds the steps the pickups share, from telling the bike's body and magnet apart to moving or
 * hiding a pickup over time. The controller, sound manager and vehicle are looked up at each call,
 * and a step whose partner is absent is skipped.
 */
#include "game/level/PickupContact.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/common/SoundManager.h"
#include "game/gameplay/ControllerManager.h"
#include "game/player/PlayerVehicle.h"

namespace PickupContact {

bool IsPlayer(const engine::Collider& other) {
    return other.transform().root().gameObject().CompareTag("Player");
}

bool IsMagnet(const engine::Collider& other) {
    return other.CompareTag("Magnet");
}

void RaisePickedUp(IPickable& pickable, PickableType type) {
    if (ControllerManager* controller = ControllerManager::instance.TryGet())
        controller->events.onPickablePickedUp.Invoke(pickable, type);
}

void PlayPickupSound(std::string_view clipName) {
    if (SoundManager* sound = SoundManager::instance.TryGet()) sound->PlaySound(clipName);
}

void RunParticles(PickableType type) {
    if (ControllerManager* controller = ControllerManager::instance.TryGet())
        controller->RunParticles(type);
}

bool FlyToVehicle(engine::Transform& flying, float speed, float dt) {
    ControllerManager* controller = ControllerManager::instance.TryGet();
    PlayerVehicle* vehicle = controller ? controller->activePlayerVehicle.TryGet() : nullptr;
    if (!vehicle) return false;
    const engine::Vector3 target = vehicle->transform().position();
    // The target is read afresh on each call, so the flight follows a moving bike. At speed 20 and
    // a frame of 0.02 s the step is 0.4.
    flying.SetPosition(engine::Math::MoveTowards(flying.position(), target, speed * dt));
    return true;
}

// The refs are taken by value so that the coroutine keeps its own copies across the waits.
engine::Routine HideAndRestore(engine::Ref<engine::GameObject> gfx,
                               engine::Ref<engine::Collider> collider) {
    if (gfx) gfx->SetActive(false);
    co_await engine::WaitForSeconds(1);
    if (collider) collider->SetEnabled(false);
    co_await engine::WaitForSeconds(2);
    if (gfx) gfx->SetActive(true);
    if (collider) collider->SetEnabled(true);
}

}  // namespace PickupContact
