/*
 * Builds the report one side of a collision receives, resolving the other side's body and object
 * once, at construction.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// gameObject_ reads rigidbody_, so rigidbody_ must stay declared before it in the class.
Collision::Collision(Collider& other, Vector3 impulse, Vector3 relativeVelocity,
                     std::vector<ContactPoint> contacts)
    : collider_(other),
      rigidbody_(other.attachedRigidbody()),
      gameObject_(rigidbody_ ? &rigidbody_->gameObject() : &other.gameObject()),
      impulse_(impulse),
      relativeVelocity_(relativeVelocity),
      contacts_(std::move(contacts)) {}

Transform& Collision::transform() const {
    return gameObject().transform();
}

}  // namespace engine
