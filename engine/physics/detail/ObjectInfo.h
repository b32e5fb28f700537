#pragma once

#include <cstdint>

class btCollisionObject;

namespace engine::detail {

struct BodyRecord;

// What the pair filter, the contact gathering and the queries need to know about one
// Bullet object: every object in the world carries one as its user pointer.
struct ObjectInfo {
    enum class Kind { Collider, Body };
    explicit ObjectInfo(Kind k) : kind(k) {}

    Kind kind;
    BodyRecord* body = nullptr;  // the body it moves with (itself for a body); none if static
    bool trigger = false;
    std::uint32_t layers = 0;        // a bit for each layer among its colliders
    std::uint32_t collidesWith = 0;  // the layers any of those collide with

    static ObjectInfo* Of(const btCollisionObject* object);
};

}  // namespace engine::detail
