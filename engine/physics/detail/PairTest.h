#pragma once

#include <LinearMath/btTransform.h>

class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;

namespace engine::detail {

// One shape where it is now: a collider's own object, a child of a body's compound
// (index is the child's), or a query's shape on a scratch object.
struct ShapeAt {
    const btCollisionShape* shape;
    btTransform transform;
    const btCollisionObject* object;
    int index = -1;
};

// An exact test (not bounding boxes): true when the two shapes touch or overlap now.
bool Overlaps(btCollisionWorld& world, const ShapeAt& a, const ShapeAt& b);

}  // namespace engine::detail
