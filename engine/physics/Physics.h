#pragma once

#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Queries of the running engine's physics world. They see colliders as of the last step
// (or SyncTransforms) and leave triggers out unless the filter asks for them. Without a
// physics world they find nothing. A direction need not be normalised; a zero or
// non-finite one, or a non-finite origin, finds nothing and says so in the log.
class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The closest hit along the ray within maxDistance (rays longer than 100 km are cut).
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, const QueryFilter& filter = {});
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = Infinity, const QueryFilter& filter = {});
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Infinity,
                                              const QueryFilter& filter = {});
    // The first collider a shape meets when moved from origin along direction. Colliders
    // the shape already overlaps at its start are not reported.
    static bool ShapeCast(const CastShape& shape, const Vector3& origin, const Quaternion& rotation,
                          const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                          const QueryFilter& filter = {});
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                           RaycastHit& hit, float maxDistance = Infinity,
                           const QueryFilter& filter = {});
    // The colliders that overlap a shape, in the order they were added to the world.
    static std::vector<Ref<Collider>> Overlap(const CastShape& shape, const Vector3& center,
                                              const Quaternion& rotation,
                                              const QueryFilter& filter = {});
    static std::vector<Ref<Collider>> OverlapSphere(const Vector3& center, float radius,
                                                    const QueryFilter& filter = {});
    static bool CheckSphere(const Vector3& center, float radius, const QueryFilter& filter = {});
};

}  // namespace engine
