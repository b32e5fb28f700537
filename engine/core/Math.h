#pragma once

// Vectors and rotations of the engine. The frame is +X right, +Y up, +Z forward
// (left-handed); quaternion arithmetic is the usual one, so a positive angle about Y
// turns +Z towards +X, about X lowers +Z towards -Y and about Z raises +X towards +Y.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 forward{0, 0, 1};
}  // namespace Vec3

enum class Space { World, Self };

namespace Math {

inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;

Quaternion Identity();
// Degrees about the world axes applied Z, then X, then Y.
Quaternion Euler(const Vector3& degrees);
Quaternion Euler(float x, float y, float z);
// Each angle in 0..360, with X in -90..90 (read as 0..90 or 270..360).
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// The rotation whose +Z points along forward and whose +Y leans towards up.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
float Angle(const Quaternion& a, const Quaternion& b);
float Angle(const Vector3& a, const Vector3& b);

float Clamp(float value, float min, float max);
float Clamp01(float value);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float value);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
float DeltaAngle(float current, float target);
float Repeat(float t, float length);
// A critically damped spring towards target; velocity carries the state between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float deltaTime, float maxSpeed = 1e30f);
bool Approximately(float a, float b, float epsilon = 1e-5f);

float Magnitude(const Vector3& v);
Vector3 Normalized(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);

}  // namespace Math
}  // namespace engine
