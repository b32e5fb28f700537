/*
 * Copies vectors, quaternions and transforms between the two libraries component by component, and
 * tests values for NaN and infinity. The overloads share one name per direction, so the argument's
 * type picks the conversion.
 */
#pragma once

// Conversions between the engine's glm types and Bullet's. Both use the same left-handed
// frame, so nothing flips; Bullet is built for float here.
#include <cmath>

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/Math.h"

namespace engine::detail {

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 ToEngine(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion ToEngine(const btQuaternion& q) {
    // The engine's constructor takes w first while Bullet's takes it last; passing the values
    // straight through would give another rotation.
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
    // Bullet turns the quaternion into a matrix and divides by its squared length, so a zero
    // rotation must not get here.
    return btTransform(ToBt(rotation), ToBt(position));
}

inline bool IsFinite(float f) {
    return std::isfinite(f);
}
inline bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
inline bool IsFinite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}
inline bool IsFinite(const btTransform& t) {
    // Indexing the basis gives its rows as vectors, so all nine entries are tested.
    const btMatrix3x3& b = t.getBasis();
    return IsFinite(t.getOrigin()) && IsFinite(b[0]) && IsFinite(b[1]) && IsFinite(b[2]);
}

}  // namespace engine::detail
