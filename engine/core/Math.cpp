/*
 * Rotation, angle, interpolation and damping helpers that keep no state of their own; SmoothDamp
 * updates a velocity the caller holds between calls. Angles go in and come out in degrees and
 * become radians just around the trigonometry. A zero-length axis or direction is caught by a
 * small length threshold and gives a fixed result instead of a division by zero. Arguments to acos
 * and asin are clamped first, because rounding can push them just past 1 and yield NaN.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::Math {
namespace {

// Brings an angle into 0 up to but not including 360; fmod keeps the sign, so -90 stays -90 and
// then becomes 270.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // fmod can hand back 360 for values just below a multiple of 360.
    return d >= 360.0f ? 0.0f : d;
}

}  // namespace

Quaternion Identity() {
    return Quaternion(1, 0, 0, 0);
}

Quaternion Euler(const Vector3& degrees) {
    Quaternion qx = glm::angleAxis(degrees.x * Deg2Rad, Vec3::right);
    Quaternion qy = glm::angleAxis(degrees.y * Deg2Rad, Vec3::up);
    Quaternion qz = glm::angleAxis(degrees.z * Deg2Rad, Vec3::forward);
    return qy * qx * qz;
}

Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3(x, y, z));
}

Vector3 EulerAngles(const Quaternion& q) {
    // R = Ry * Rx * Rz, so forward = (cos x sin y, -sin x, cos x cos y),
    // right.y = sin z cos x and up.y = cos z cos x.
    Vector3 f = q * Vec3::forward;
    Vector3 r = q * Vec3::right;
    Vector3 u = q * Vec3::up;
    float x = std::asin(std::clamp(-f.y, -1.0f, 1.0f));
    float y, z;
    // Both atan2 calls below have arguments scaled by cos x, which vanishes near 90 degrees of
    // pitch and would leave only rounding noise.
    if (std::abs(f.y) < 0.99999f) {
        y = std::atan2(f.x, f.z);
        z = std::atan2(r.y, u.y);
    } else {
        // Looking straight up or down: Y and Z turn about the same axis; put it all in Y.
        z = 0;
        // With z at 0, right is (cos y, 0, -sin y), which gives y back.
        y = std::atan2(-r.z, r.x);
    }
    return Vector3(Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    float len = glm::length(axis);
    if (len < 1e-12f) return Identity();
    return glm::angleAxis(degrees * Deg2Rad, axis / len);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    float len = glm::length(forward);
    if (len < 1e-12f) return Identity();
    Vector3 f = forward / len;
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Up and forward are parallel: any right-angle helper gives a valid frame.
        r = glm::cross(std::abs(f.y) < 0.9f ? Vec3::up : Vec3::forward, f);
    }
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-12f || lt < 1e-12f) return Identity();
    Vector3 a = from / lf, b = to / lt;
    float d = glm::dot(a, b);
    // Near d = -1 both 1 + d and the cross product vanish, leaving nothing to normalize below.
    if (d < -0.999999f) {
        // Opposite directions: half a turn about any axis at right angles to `from`.
        Vector3 axis = glm::cross(Vec3::right, a);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(Vec3::up, a);
        return glm::angleAxis(3.14159265358979f, glm::normalize(axis));
    }
    Vector3 c = glm::cross(a, b);
    // For an angle t between the directions, (1 + cos t, sin t * axis) points the same way as (cos
    // t/2, sin t/2 * axis), so normalizing gives the half angle without trigonometry: at 90
    // degrees, (1, 1) becomes (0.707, 0.707).
    return glm::normalize(Quaternion(1 + d, c.x, c.y, c.z));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped; the dot is the
    // cosine of half the angle, hence the doubling.
    float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-6f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Angle(const Vector3& a, const Vector3& b) {
    float denom = glm::length(a) * glm::length(b);
    if (denom < 1e-15f) return 0;
    return std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * Rad2Deg;
}

float Clamp(float value, float min, float max) {
    return std::clamp(value, min, max);
}
float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float InverseLerp(float a, float b, float value) {
    // Works for reversed ranges too: a = 10, b = 0, value = 2.5 gives 0.75.
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float dist = glm::length(d);
    if (dist <= maxDelta || dist < 1e-12f) return target;
    return current + d / dist * maxDelta;
}

float Repeat(float t, float length) {
    // floor rounds down, so a negative t wraps upwards: -30 with length 360 gives 330. length must
    // not be 0.
    return t - std::floor(t / length) * length;
}

// The shortest signed turn, above -180 and up to 180: from 350 to 10 gives 20, from 10 to 350
// gives -20.
float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling exp: at x = 1 it gives 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limiting the distance the spring sees limits its speed: maxSpeed 10 with smoothTime 0.5 lets
    // it pull from at most 5 units away.
    float maxChange = maxSpeed * smoothTime;
    float change = std::clamp(current - target, -maxChange, maxChange);
    float clampedTarget = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = clampedTarget + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = deltaTime > 0 ? (result - target) / deltaTime : 0.0f;
    }
    return result;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float deltaTime, float maxSpeed) {
    Vector3 out;
    for (int i = 0; i < 3; ++i)
        out[i] = SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
    return out;
}

bool Approximately(float a, float b, float epsilon) {
    return std::abs(a - b) <= epsilon;
}

float Magnitude(const Vector3& v) {
    return glm::length(v);
}

Vector3 Normalized(const Vector3& v) {
    float len = glm::length(v);
    return len < 1e-12f ? Vec3::zero : v / len;
}

float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

// Removes the part of v along the normal, which need not be of unit length; a zero normal leaves v
// unchanged.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    Vector3 n = Normalized(planeNormal);
    return v - n * glm::dot(v, n);
}

}  // namespace engine::Math
