#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/geometry/Bounds.h"

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// Triangles as plain data, shared by the renderer and the physics colliders. A triangle
// (a, b, c) faces the side cross(b - a, c - a) points to: for closed shapes, outwards.
// Once handed to a renderer a mesh is not changed; build a new one instead.
class Mesh {
public:
    Mesh() = default;
    // Throws std::invalid_argument when the index count is not a multiple of three or an
    // index points past the vertices, so a broken mesh never reaches the GPU or physics.
    Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

    const std::string& name() const { return name_; }
    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const Bounds& bounds() const { return bounds_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }

    // Adds another mesh's triangles, moved by transform (normals follow its inverse
    // transpose, so non-uniform scales keep them at right angles to the surface).
    void Append(const Mesh& other, const Matrix4x4& transform = Matrix4x4(1));

private:
    std::string name_;
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
};

}  // namespace engine
