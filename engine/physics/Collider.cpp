/*
 * Keeps a collider's registration with the physics world in line with the component's life.
 * Enabling hands the collider to the current world, and disabling or destroying takes it out
 * again. Edits made in between go through ShapeChanged, which does nothing while record_ is null,
 * so an unregistered collider just keeps its new values.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

Collider::~Collider() {
    // Covers destruction while still registered, which would otherwise leave the world a record of
    // a dead collider.
    if (record_) record_->world->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // A registered collider answers from its record; otherwise the search starts at its own object
    // and climbs, so the nearest body wins.
    if (record_) return record_->owner;
    for (const GameObject* o = &gameObject(); o; o = o->parentObject())
        if (Rigidbody* body = o->GetComponent<Rigidbody>()) return body;
    return nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->impl().AddCollider(*this);
    else
        Log::Warning(
            TypeName(*this) + " on '" + gameObject().name() +
            "': there is no physics world (the app adds a PhysicsSystem); it does nothing");
}

void Collider::OnDisable() {
    if (record_) record_->world->RemoveCollider(*this);
}

bool Collider::AcceptFinite(const char* what, const Vector3& value) const {
    if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z)) return true;
    Log::Error(TypeName(*this) + "." + what + " on '" + gameObject().name() +
               "': refused a value that is not finite");
    return false;
}

// Zero, negative, infinite and NaN values are all refused.
bool Collider::AcceptPositive(const char* what, float value) const {
    if (std::isfinite(value) && value > 0) return true;
    Log::Error(TypeName(*this) + "." + what + " on '" + gameObject().name() + "': refused " +
               std::to_string(value) + " (it must be positive)");
    return false;
}

void Collider::ShapeChanged() {
    if (record_) record_->world->ColliderChanged(*this);
}

}  // namespace engine
