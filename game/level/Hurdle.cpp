/*
 * Tags its object and makes its collider solid, so that the physics stops the bike; the collision
 * handler only logs hits by the player.
 */
#include "game/level/Hurdle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

void Hurdle::Awake() {
    gameObject().SetTag("Hurdle");
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetIsTrigger(false);
}

void Hurdle::OnCollisionEnter(engine::Collision& collision) {
    if (collision.gameObject().CompareTag("Player")) engine::Log::Info("Hit with hurdle");
}
