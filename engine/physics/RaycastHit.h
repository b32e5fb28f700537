#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Rigidbody;

// One hit of a ray cast or a sweep. The handles read as none once their objects are
// destroyed, so a hit kept across frames never dangles.
struct RaycastHit {
    Vector3 point{0, 0, 0};   // where the ray (or the swept shape) touches, in world space
    Vector3 normal{0, 0, 0};  // the surface normal there, pointing back at the caster
    float distance = 0;       // along the cast direction from its origin
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // the body the collider belongs to, none for a static one
};

}  // namespace engine
