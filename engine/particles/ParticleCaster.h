#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;

// What a cast found for one particle's path.
struct ParticleHit {
    Vector3 point{0, 0, 0};   // on the surface
    Vector3 normal{0, 0, 0};  // facing the particle, unit length
    float fraction = 0;       // how far along the path (0..1) the particle's centre was
    Ref<GameObject> other;
    Ref<Component> collider;
};

// The world a simulation collides with: the physics world hands one of these to
// ParticleSimulation::Collide, so the particles need know nothing of physics.
class ParticleCaster {
public:
    // The first surface a ball of radius (0: a point) meets moving from from to to.
    virtual bool Cast(const Vector3& from, const Vector3& to, float radius, ParticleHit& hit) = 0;

protected:
    ~ParticleCaster() = default;
};

}  // namespace engine
