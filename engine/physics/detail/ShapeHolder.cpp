/*
 * Builds the Bullet shape for one collider at a given scale, together with its offset and a
 * volume. Boxes, spheres and capsules are sized directly from the scaled dimensions; meshes go
 * through BuildMesh, which makes either a convex hull or a triangle tree. The tree path leaves
 * Bullet pointing into the mesh's own arrays, so the holder keeps the mesh, the triangle array and
 * the tree alive beside the shape.
 */
#include "engine/physics/detail/ShapeHolder.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/physics/detail/BulletMath.h"

namespace engine::detail {
namespace {

// Below this a dimension is taken as this, so a zero scale or size never gives Bullet a
// degenerate shape.
constexpr float kMinimumExtent = 1e-4f;
// Hulls grow by their margin; a small one keeps them close to the mesh.
constexpr float kHullMargin = 0.01f;
constexpr float kPi = 3.14159265358979f;

// The sign is dropped before the floor applies: -2 gives 2, and 0 gives 0.0001.
float Extent(float value) {
    return std::max(std::fabs(value), kMinimumExtent);
}

// Here cylinder is the length between the centres of the two round caps, not the full height;
// Bullet's plain capsule stands along Y.
std::unique_ptr<btCollisionShape> Capsule(float radius, float cylinder, int axis) {
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

}  // namespace

ShapeHolder::ShapeHolder(const ColliderShape& shape, const Vector3& scale, bool concaveAllowed) {
    const btVector3 s = ToBt(scale);
    const btVector3 size(std::fabs(s.x()), std::fabs(s.y()), std::fabs(s.z()));
    offset_.setIdentity();
    // The centre uses the signed scale while sizes use its absolute value: centre x = 1 at scale
    // -2 lands at -2, with the size doubled.
    offset_.setOrigin(ToBt(shape.center * scale));
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            btVector3 half(Extent(shape.size.x * size.x()) / 2, Extent(shape.size.y * size.y()) / 2,
                           Extent(shape.size.z * size.z()) / 2);
            shape_ = std::make_unique<btBoxShape>(half);
            volume_ = 8 * half.x() * half.y() * half.z();
            break;
        }
        case ColliderShape::Kind::Sphere: {
            // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 3,
            // 2) becomes 1.5.
            float r = Extent(shape.radius * size[size.maxAxis()]);
            shape_ = std::make_unique<btSphereShape>(r);
            volume_ = 4.0f / 3.0f * kPi * r * r * r;
            break;
        }
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(shape.direction, 0, 2);
            // The radius follows the larger scale of the two axes across the capsule; for axis 1
            // these are 2 and 0.
            float across = std::max(size[(axis + 1) % 3], size[(axis + 2) % 3]);
            float r = Extent(shape.radius * across);
            // The height includes both caps: height 2 with radius 0.5 leaves a cylinder of 1. A
            // height below the diameter would go negative, so it stops at 0 and the capsule
            // becomes a ball.
            float cylinder = std::max(0.0f, shape.height * size[axis] - 2 * r);
            shape_ = Capsule(r, cylinder, axis);
            volume_ = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
            break;
        }
        case ColliderShape::Kind::Mesh:
            mesh_ = shape.mesh;
            // Without one full triangle the shape is empty, never null, so concave() can still
            // call it; the volume stays 0.
            if (mesh_ && mesh_->indices.size() >= 3)
                BuildMesh(*mesh_, s, concaveAllowed && !shape.convex);
            else
                shape_ = std::make_unique<btEmptyShape>();
            break;
    }
}

// Defined here because the header only forward-declares the Bullet mesh types, and unique_ptr
// needs them complete to delete them. Members go in reverse order: the shape first, then the tree,
// the triangles and the mesh it reads.
ShapeHolder::~ShapeHolder() = default;

void ShapeHolder::BuildMesh(const MeshColliderData& mesh, const btVector3& scale, bool concave) {
    btVector3 size(Extent(scale.x()), Extent(scale.y()), Extent(scale.z()));
    if (!concave) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Going through the indices leaves out vertices no triangle uses. Passing false puts off
        // the bounds update until all points are in, so recalcLocalAabb must follow.
        for (std::uint32_t i : mesh.indices) hull->addPoint(ToBt(mesh.vertices[i]), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        hull->setLocalScaling(size);
        hull->setMargin(kHullMargin);
        btVector3 lo, hi;
        // The volume is that of the bounding box, margin included, so a tetrahedron counts as much
        // as the box around it.
        hull->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 extent = hi - lo;
        volume_ = extent.x() * extent.y() * extent.z();
        shape_ = std::move(hull);
        return;
    }
    static_assert(sizeof(Vector3) == 3 * sizeof(btScalar));
    // The vertex array is read in place: glm's vec3 is three packed floats, and indices
    // below 2^31 read the same as Bullet's int.
    btIndexedMesh part;
    // Integer division drops leftover indices: 7 make 2 triangles. The index stride below spans a
    // whole triangle, not one index.
    part.m_numTriangles = int(mesh.indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh.indices.data());
    part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    part.m_numVertices = int(mesh.vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh.vertices.data());
    part.m_vertexStride = sizeof(Vector3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    triangles_ = std::make_unique<btTriangleIndexVertexArray>();
    triangles_->addIndexedMesh(part, PHY_INTEGER);
    tree_ = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
    // At unit scale the tree itself becomes the shape and tree_ is left null. Otherwise the scaled
    // shape only refers to the tree, which must stay in tree_. A concave mesh keeps volume 0
    // either way.
    if (size == btVector3(1, 1, 1))
        shape_ = std::move(tree_);
    else
        shape_ = std::make_unique<btScaledBvhTriangleMeshShape>(tree_.get(), size);
}

}  // namespace engine::detail
