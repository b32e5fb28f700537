/*
 * Builds checked triangle data and merges meshes under a transform. The constructor tests the
 * indices before it measures the bounds, so a mesh that exists has indices within its own
 * vertices. Append leans on that: it tests nothing again, only shifts the other mesh's indices,
 * and grows vertices, indices and bounds together.
 */
#include "engine/geometry/Mesh.h"

#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine {

Mesh::Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices)
    : name_(std::move(name)), vertices_(std::move(vertices)), indices_(std::move(indices)) {
    if (indices_.size() % 3 != 0)
        throw std::invalid_argument("mesh '" + name_ + "': " + std::to_string(indices_.size()) +
                                    " indices is not a whole number of triangles");
    for (std::uint32_t index : indices_)
        if (index >= vertices_.size())
            throw std::invalid_argument("mesh '" + name_ + "': index " + std::to_string(index) +
                                        " past its " + std::to_string(vertices_.size()) +
                                        " vertices");
    // Every vertex counts here, even one that no triangle uses.
    for (const MeshVertex& v : vertices_) bounds_.Encapsulate(v.position);
}

void Mesh::Append(const Mesh& other, const Matrix4x4& transform) {
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns the winding inside out; swapping two corners keeps
    // every triangle facing out.
    bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    // Taken before any vertex is added: with 8 vertices here, the other mesh's index 2 becomes 10.
    // Read after the loop, it would send the new triangles past the array.
    auto base = static_cast<std::uint32_t>(vertices_.size());
    for (const MeshVertex& v : other.vertices_) {
        MeshVertex moved{Vector3(transform * Vector4(v.position, 1)),
                         glm::normalize(normalMatrix * v.normal), v.uv};
        bounds_.Encapsulate(moved.position);
        vertices_.push_back(moved);
    }
    for (std::size_t i = 0; i < other.indices_.size(); i += 3) {
        indices_.push_back(base + other.indices_[i]);
        indices_.push_back(base + other.indices_[i + (mirrored ? 2 : 1)]);
        indices_.push_back(base + other.indices_[i + (mirrored ? 1 : 2)]);
    }
}

}  // namespace engine
