#pragma once

#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btTransform.h>

#include "engine/physics/ColliderShape.h"

class btTriangleIndexVertexArray;
class btBvhTriangleMeshShape;

namespace engine::detail {

// The Bullet shape of one collider at one scale, with everything it points into (a mesh's
// triangle arrays and tree). Rebuilt whenever the collider's shape or scale changes.
class ShapeHolder {
public:
    // A concave mesh stays exact only where concaveAllowed (static colliders, kinematic
    // bodies); elsewhere it becomes its convex hull.
    ShapeHolder(const ColliderShape& shape, const Vector3& scale, bool concaveAllowed);
    ~ShapeHolder();
    ShapeHolder(const ShapeHolder&) = delete;
    ShapeHolder& operator=(const ShapeHolder&) = delete;

    btCollisionShape* shape() const { return shape_.get(); }
    // From the collider's object frame to the shape's own frame (the collider's centre).
    const btTransform& offset() const { return offset_; }
    // Of the scaled shape, used to share a body's mass between its colliders.
    float volume() const { return volume_; }
    bool concave() const { return shape_->isConcave(); }

private:
    void BuildMesh(const MeshColliderData& mesh, const btVector3& scale, bool concave);

    std::shared_ptr<const MeshColliderData> mesh_;
    std::unique_ptr<btTriangleIndexVertexArray> triangles_;
    std::unique_ptr<btBvhTriangleMeshShape> tree_;
    std::unique_ptr<btCollisionShape> shape_;
    btTransform offset_;
    float volume_ = 0;
};

}  // namespace engine::detail
