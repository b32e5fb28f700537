/*
 * Checks mesh data before a collider takes it over. Both SetMesh overloads end in the
 * shared-pointer one, which runs Fault and replaces shape_.mesh only when no fault is found, then
 * tells the world.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Why a mesh cannot be used, or empty when it can.
std::string Fault(const MeshColliderData& mesh) {
    // Seven indices leave a remainder of 1 and are refused; zero indices pass.
    if (mesh.indices.size() % 3 != 0)
        return std::to_string(mesh.indices.size()) + " indices are not whole triangles";
    if (mesh.vertices.size() > 0x7FFFFFFFu) return "too many vertices";
    // With 4 vertices the highest usable index is 3.
    for (std::uint32_t i : mesh.indices)
        if (i >= mesh.vertices.size())
            return "index " + std::to_string(i) + " is past the " +
                   std::to_string(mesh.vertices.size()) + " vertices";
    for (const Vector3& v : mesh.vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return "a vertex is not finite";
    return {};
}

}  // namespace

bool MeshCollider::SetMesh(std::span<const Vector3> vertices,
                           std::span<const std::uint32_t> indices) {
    // The spans are copied, so the caller's arrays need not outlive the call.
    auto mesh = std::make_shared<MeshColliderData>();
    mesh->vertices.assign(vertices.begin(), vertices.end());
    mesh->indices.assign(indices.begin(), indices.end());
    return SetMesh(std::move(mesh));
}

bool MeshCollider::SetMesh(std::shared_ptr<const MeshColliderData> mesh) {
    // A null pointer is refused here, so SetMesh cannot be used to clear a mesh.
    std::string fault = mesh ? Fault(*mesh) : "no mesh given";
    if (!fault.empty()) {
        Log::Error("MeshCollider.SetMesh on '" + gameObject().name() + "': refused: " + fault);
        return false;
    }
    shape_.mesh = std::move(mesh);
    // Must follow the assignment, so that the world is told once the new mesh is in place.
    ShapeChanged();
    return true;
}

void MeshCollider::SetConvex(bool convex) {
    if (convex == shape_.convex) return;
    shape_.convex = convex;
    ShapeChanged();
}

}  // namespace engine
