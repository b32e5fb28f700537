#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/physics/Collider.h"

namespace engine {

// Triangles given as vertex positions and indices (three per triangle), in the object's
// own space. A concave mesh is exact but only for static colliders and kinematic bodies;
// on a dynamic body, or as a trigger, the mesh acts as its convex hull (said once in the
// log), as it does whenever convex is set.
class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(ColliderShape::Kind::Mesh) {}

    // Refuses (with a log line, keeping the old mesh) an index count that is not a
    // multiple of three, an index past the vertices, or a vertex that is not finite.
    bool SetMesh(std::span<const Vector3> vertices, std::span<const std::uint32_t> indices);
    // Shares mesh data between colliders (level pieces built from one primitive).
    bool SetMesh(std::shared_ptr<const MeshColliderData> mesh);
    const MeshColliderData* mesh() const { return shape_.mesh.get(); }

    bool convex() const { return shape_.convex; }
    void SetConvex(bool convex);
};

}  // namespace engine
