#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;

// One particle meeting one collider, as recorded by the collision pass of a fixed step.
// Everything is in world space; the handles read as none once their objects are destroyed.
struct ParticleCollisionEvent {
    Vector3 intersection{0, 0, 0};  // where the particle met the surface
    Vector3 normal{0, 0, 0};        // the surface's normal there, facing the particle
    Vector3 velocity{0, 0, 0};      // the particle's velocity as it hit
    // The object OnParticleCollision names: the hit collider's body's object, or the
    // collider's own object when it has no body (as in collision reports).
    Ref<GameObject> other;
    Ref<Component> collider;  // the collider that was hit
};

}  // namespace engine
