#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Vertex positions and triangle indices of a mesh collider, shared between colliders
// that use the same mesh.
struct MeshColliderData {
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> indices;
};

// What a collider is in its object's own space, before the object's scale: the data the
// collider components edit and the physics world turns into a Bullet shape.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};                         // Box
    float radius = 0.5f;                           // Sphere, Capsule
    float height = 2;                              // Capsule: full length, caps included
    int direction = 1;                             // Capsule axis: 0 X, 1 Y, 2 Z
    std::shared_ptr<const MeshColliderData> mesh;  // Mesh
    bool convex = false;                           // Mesh
};

}  // namespace engine
