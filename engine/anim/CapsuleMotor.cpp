#include "engine/anim/CapsuleMotor.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/Physics.h"

namespace engine {
namespace {

// Slides per move: a corner takes two, a third catches the rare pinch between them.
constexpr int kSlides = 4;
constexpr float kTiny = 1e-5f;
// Room for the contact solver's rounding when a step is exactly stepOffset high.
constexpr float kStepTolerance = 0.01f;

Vector3 Flat(const Vector3& v) {
    return {v.x, 0, v.z};
}

}  // namespace

Vector3 CapsuleMotor::Center(const Vector3& foot) const {
    return foot + Vec3::up * (settings_.skinWidth + settings_.height * 0.5f);
}

bool CapsuleMotor::Walkable(const Vector3& normal) const {
    return normal.y >= std::cos(settings_.slopeLimit * Math::Deg2Rad) - 1e-4f;
}

bool CapsuleMotor::Sweep(const Vector3& center, const Vector3& direction, float distance,
                         float& travel, Vector3& normal, Vector3& point) const {
    RaycastHit hit;
    const CastShape shape = CastShape::Capsule(settings_.radius, settings_.height);
    if (!Physics::ShapeCast(shape, center, Math::Identity(), direction, hit,
                            distance + settings_.skinWidth, filter_))
        return false;
    // Stop a skin short of the surface, so the next sweep starts clear of it.
    travel = std::clamp(hit.distance - settings_.skinWidth, 0.0f, distance);
    normal = hit.normal;
    point = hit.point;
    return true;
}

CapsuleMotor::Slide CapsuleMotor::SlideAlong(Vector3 center, Vector3 motion,
                                             bool steepIsWall) const {
    Slide s{center};
    for (int i = 0; i < kSlides; ++i) {
        const float length = glm::length(motion);
        if (length < kTiny) break;
        const Vector3 direction = motion / length;
        float travel = 0;
        Vector3 normal, point;
        if (!Sweep(s.center, direction, length, travel, normal, point)) {
            s.center += motion;
            break;
        }
        s.center += direction * travel;
        motion = direction * (length - travel);
        if (Walkable(normal)) {
            s.hitGround = true;
            s.groundNormal = normal;
        } else if (normal.y < -0.1f) {
            s.hitCeiling = true;
        } else {
            s.hitWall = true;
        }
        // Walking, a slope too steep to climb is a wall: the move goes along it, not up it.
        if (steepIsWall && !Walkable(normal)) {
            normal = Flat(normal);
            if (glm::length(normal) < kTiny) break;
            normal = glm::normalize(normal);
        }
        const float into = glm::dot(motion, normal);
        if (into < 0) motion -= normal * into;
    }
    return s;
}

bool CapsuleMotor::Land(const Vector3& center, float distance, const Vector3& heading,
                        Vector3& landed, Vector3& normal, Vector3& point) const {
    float travel = 0;
    if (!Sweep(center, -Vec3::up, distance, travel, normal, point)) return false;
    landed = center - Vec3::up * travel;
    if (Walkable(normal)) return true;
    // The round bottom resting on the edge of a step meets the edge's slanted normal; what
    // counts is the step's top just beyond the edge.
    Vector3 inward = glm::length(Flat(heading)) > kTiny ? Flat(heading) : Flat(center - point);
    if (glm::length(inward) < kTiny) return false;
    inward = glm::normalize(inward);
    RaycastHit top;
    const Vector3 from = point + Vec3::up * 0.05f + inward * 0.02f;
    if (!Physics::Raycast(from, -Vec3::up, top, 0.1f, filter_) || !Walkable(top.normal))
        return false;
    normal = top.normal;
    return true;
}

CapsuleMotor::Result CapsuleMotor::Move(const Vector3& foot, const Vector3& horizontal,
                                        float vertical, bool grounded) const {
    const Vector3 lift = Vec3::up * (settings_.skinWidth + settings_.height * 0.5f);
    const Vector3 start = Center(foot);
    const Vector3 across = Flat(horizontal);
    Result r;
    Vector3 landed, normal, contact;
    if (grounded) {
        if (glm::length(across) < kTiny) {
            r.foot = foot;
            r.grounded = Land(start, settings_.stepOffset, Vec3::zero, landed, normal, contact);
            if (r.grounded) {
                r.foot = landed - lift;
                r.groundNormal = normal;
            }
            return r;
        }
        // Up by a step, across, and down onto whatever is there: that climbs steps and
        // slopes alike, and keeps to the ground going down them.
        float raise = settings_.stepOffset, travel = 0;
        Vector3 ceiling, point;
        if (Sweep(start, Vec3::up, raise, travel, ceiling, point)) raise = travel;
        const Slide stepped = SlideAlong(start + Vec3::up * raise, across, true);
        // The capsule's round bottom rides up edges a little higher than the lift; what it
        // lands on must be no higher than a step.
        if (Land(stepped.center, raise + settings_.stepOffset, across, landed, normal, contact) &&
            contact.y - foot.y <= settings_.stepOffset + kStepTolerance) {
            r.foot = landed - lift;
            r.grounded = true;
            r.groundNormal = normal;
            r.hitWall = stepped.hitWall;
            return r;
        }
        // Nothing to stand on up there (a ledge, a slope too steep): across as it stands,
        // then down as far as a step.
        const Slide level = SlideAlong(start, across, true);
        r.hitWall = level.hitWall;
        r.foot = level.center - lift;
        if (Land(level.center, settings_.stepOffset, across, landed, normal, contact)) {
            r.foot = landed - lift;
            r.grounded = true;
            r.groundNormal = normal;
        }
        return r;
    }
    const Slide moved = SlideAlong(start, across, true);
    const Slide fall = SlideAlong(moved.center, Vec3::up * vertical, false);
    r.foot = fall.center - lift;
    r.hitWall = moved.hitWall || fall.hitWall;
    r.hitCeiling = fall.hitCeiling;
    r.grounded = vertical <= 0 && fall.hitGround;
    r.groundNormal = fall.groundNormal;
    return r;
}

}  // namespace engine
