#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Rigidbody;

// Scene objects' layers are 0..31; a layer mask has bit n set for layer n.
inline constexpr int LayerCount = 32;
inline constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

// How AddForce and its kin change a body's motion during the next step of h seconds:
// Force: Δv = F/m·h; Acceleration: Δv = a·h (mass ignored); Impulse: Δv = J/m, at once;
// VelocityChange: Δv = v, at once (mass ignored). Torques alike, with the inertia tensor.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Freezes movement along or rotation about world axes.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(std::uint32_t(a) | std::uint32_t(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (std::uint32_t(set) & std::uint32_t(flags)) != 0;
}

// Interpolate draws a body between its last two simulated poses, so motion looks smooth
// when frames and fixed steps do not line up.
enum class RigidbodyInterpolation { None, Interpolate };

enum class QueryTriggerInteraction { Ignore, Collide };

// What a ray cast, sweep or overlap may hit. Triggers are left out unless asked for;
// ignoreBody leaves out every collider of one body (a vehicle probing below itself).
struct QueryFilter {
    std::uint32_t layerMask = AllLayers;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore;
    const Rigidbody* ignoreBody = nullptr;
};

// A convex shape to sweep or to test for overlaps. height is the full length along the
// axis (0 X, 1 Y, 2 Z), caps included for the capsule.
struct CastShape {
    enum class Kind { Sphere, Box, Capsule, Cylinder };
    Kind kind = Kind::Sphere;
    float radius = 0.5f;
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};
    float height = 2;
    int axis = 1;

    static CastShape Sphere(float radius) { return {Kind::Sphere, radius, {}, 0, 1}; }
    static CastShape Box(const Vector3& halfExtents) { return {Kind::Box, 0, halfExtents, 0, 1}; }
    static CastShape Capsule(float radius, float height, int axis = 1) {
        return {Kind::Capsule, radius, {}, height, axis};
    }
    static CastShape Cylinder(float radius, float height, int axis = 1) {
        return {Kind::Cylinder, radius, {}, height, axis};
    }
};

}  // namespace engine
