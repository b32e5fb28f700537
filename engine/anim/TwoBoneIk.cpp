/*
 * Places the middle joint by the law of cosines in world space, then makes two turns: the upper
 * joint brings the middle one into place, and the middle joint brings the end onto the target
 * line. Bone lengths come from the current pose, so the limb must already be posed.
 */
#include "engine/anim/TwoBoneIk.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"

namespace engine {
namespace {

// The part of v at right angles to the unit vector axis.
Vector3 Across(const Vector3& v, const Vector3& axis) {
    return v - axis * glm::dot(v, axis);
}

}  // namespace

void TwoBoneIk::Solve(Transform& upper, Transform& middle, Transform& end, const Vector3& target,
                      const Vector3& bendDirection, bool keepAnimatedBend) {
    const Vector3 a = upper.position(), b = middle.position(), c = end.position();
    const float upperLength = glm::length(b - a), lowerLength = glm::length(c - b);
    const Vector3 toTarget = target - a;
    const float distance = glm::length(toTarget);
    // Without a bone length or a direction to the target there is no triangle, so the pose stays
    // untouched.
    if (upperLength < 1e-5f || lowerLength < 1e-5f || distance < 1e-5f) return;
    const Vector3 axis = toTarget / distance;

    const float reach = upperLength + lowerLength;
    const float fold = std::abs(upperLength - lowerLength);
    // The small margin keeps d above zero when both bones are equally long and fold is 0.
    const float d = std::clamp(distance, fold + 1e-4f * reach, reach);

    // Which way the middle joint goes: the animated bend or the given direction, or any
    // direction at right angles when that lies along the axis.
    const bool bent = glm::length(glm::cross(b - a, c - b)) > 1e-3f * upperLength * lowerLength;
    Vector3 bend = Across(keepAnimatedBend && bent ? b - a : bendDirection, axis);
    if (glm::length(bend) < 1e-6f) bend = Across(bendDirection, axis);
    // Up is no use when the axis is within about 26 degrees of vertical, hence right.
    if (glm::length(bend) < 1e-6f)
        bend = Across(std::abs(axis.y) < 0.9f ? Vec3::up : Vec3::right, axis);
    bend = glm::normalize(bend);

    // Two bones of 0.5 with d = 0.6 give a cosine of 0.6 and a sine of 0.8: the knee sits 0.3
    // along the axis and 0.4 out.
    const float cosUpper = std::clamp(
        (upperLength * upperLength + d * d - lowerLength * lowerLength) / (2 * upperLength * d),
        -1.0f, 1.0f);
    const float sinUpper = std::sqrt(std::max(0.0f, 1 - cosUpper * cosUpper));
    const Vector3 knee = a + upperLength * (cosUpper * axis + sinUpper * bend);
    const Vector3 tip = a + d * axis;

    upper.SetRotation(Math::FromToRotation(b - a, knee - a) * upper.rotation());
    // Read again because turning the upper joint moved both.
    const Vector3 movedMiddle = middle.position(), movedEnd = end.position();
    middle.SetRotation(Math::FromToRotation(movedEnd - movedMiddle, tip - movedMiddle) *
                       middle.rotation());
}

}  // namespace engine
