/*
 * Moves an object along a path by keeping one number, the distance covered, and turning it into a
 * pose each step. FixedUpdate calls Advance when StartMoving found a body, Update when it did not;
 * Advance raises the waypoint events, places the object and, at the end, calls Release. A path
 * must be set before StartMoving. StopMoving keeps the distance, so a later start resumes there,
 * while SetPath resets it.
 */
#include "engine/vehicle/PathFollower.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/WaypointPath.h"

namespace engine {
namespace {

constexpr float kShortest = 1e-5f;  // a segment shorter than this is skipped

}  // namespace

WaypointPath* PathFollower::path() const {
    return path_.TryGet();
}

bool PathFollower::hasPath() const {
    return bool(path_);
}

void PathFollower::SetPath(WaypointPath* path) {
    StopMoving();
    path_ = path;
    distance_ = 0;
    reached_ = 0;
}

void PathFollower::ClearPath() {
    SetPath(nullptr);
}

void PathFollower::SetSpeed(float metresPerSecond) {
    // NaN compares false with 0, so the range test alone would let it through.
    if (!std::isfinite(metresPerSecond) || metresPerSecond < 0) {
        Log::Error("PathFollower.SetSpeed on '" + gameObject().name() + "': refused " +
                   std::to_string(metresPerSecond) + " (a speed must be finite, 0 or more)");
        return;
    }
    speed_ = metresPerSecond;
}

float PathFollower::pathLength() const {
    const WaypointPath* path = path_.TryGet();
    return path ? path->Length() : 0;
}

float PathFollower::progress() const {
    const float length = pathLength();
    // No path, or one without length, reads 0 instead of dividing by zero.
    if (length <= 0) return 0;
    return Math::Clamp01(distance_ / length);
}

void PathFollower::StartMoving() {
    const WaypointPath* path = path_.TryGet();
    if (!path || path->waypoints().empty()) {
        Log::Error("PathFollower.StartMoving on '" + gameObject().name() +
                   "': " + (path ? "the path has no waypoints" : "no path assigned"));
        return;
    }
    // A second start must not get past here: the body is already kinematic, and bodyWasKinematic_
    // would record that instead of the body's own flag.
    if (moving_) return;
    moving_ = true;
    body_ = GetComponent<Rigidbody>();
    if (Rigidbody* rb = body_.TryGet()) {
        bodyWasKinematic_ = rb->isKinematic();
        rb->SetIsKinematic(true);
    }
}

void PathFollower::StopMoving() {
    if (!moving_) return;
    Release(Vector3(0));
}

void PathFollower::Release(const Vector3& velocity) {
    moving_ = false;
    if (Rigidbody* rb = body_.TryGet()) {
        rb->SetIsKinematic(bodyWasKinematic_);
        // A body that was kinematic before gets no velocity, and the zero vector from StopMoving
        // sets none either.
        if (!bodyWasKinematic_ && glm::dot(velocity, velocity) > 0) rb->SetVelocity(velocity);
    }
    body_.Reset();
}

bool PathFollower::PoseAt(const std::vector<Transform*>& points, float distance, Pose& pose) const {
    float start = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vector3 a = points[i - 1]->position(), b = points[i]->position();
        const float length = Math::Distance(a, b);
        if (length < kShortest) continue;
        const bool last = i + 1 == points.size();
        if (distance > start + length && !last) {
            start += length;
            continue;
        }
        // With segments of 3 m and 4 m, a distance of 5 leaves start at 3 in the second one, so t
        // is (5 - 3) / 4 = 0.5.
        const float t = Math::Clamp01((distance - start) / length);
        pose.position = Math::Lerp(a, b, t);
        pose.direction = (b - a) / length;
        const Quaternion turn = Math::Slerp(points[i - 1]->rotation(), points[i]->rotation(), t);
        pose.rotation = orientAlongPath_ ? Math::LookRotation(pose.direction, turn * Vec3::up)
                                         : transform().rotation();
        return true;
    }
    return false;
}

void PathFollower::Advance(float dt) {
    WaypointPath* path = path_.TryGet();
    if (!path) {
        Log::Error("PathFollower on '" + gameObject().name() +
                   "': its path was destroyed while moving; stopped");
        StopMoving();
        return;
    }
    const std::vector<Transform*> points = path->waypoints();
    distance_ += speed_ * dt;

    // Waypoints passed this step, in order; a listener may stop or change the movement.
    float along = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        along += Math::Distance(points[i - 1]->position(), points[i]->position());
        // One long step can pass several waypoints; each raises its own event, and reached_ keeps
        // it from being raised again next step.
        if (int(i) <= reached_ || distance_ < along) continue;
        reached_ = int(i);
        onWaypointReached.Invoke(reached_);
        // A listener that called SetPath has reset distance_ and reached_; going on would place
        // the object by the old path.
        if (!moving_ || path_.TryGet() != path) return;
    }
    const bool ended = distance_ >= along;
    if (ended) distance_ = along;

    Pose pose;
    if (!PoseAt(points, distance_, pose)) {
        // A single waypoint (or all in one spot): the path is its own end.
        pose = {points.empty() ? transform().position() : points.front()->position(),
                transform().rotation(), transform().forward()};
    }
    // The last pose is set directly rather than swept, since Release below may hand the body back
    // to the physics before a sweep has run.
    if (Rigidbody* rb = body_.TryGet(); rb && !ended) {
        rb->MovePosition(pose.position);
        rb->MoveRotation(pose.rotation);
    } else {
        transform().SetPositionAndRotation(pose.position, pose.rotation);
    }
    if (!ended) return;
    // Release comes before the event so that a listener can set a new path and start again without
    // that being undone.
    Release(pose.direction * speed_);
    onMovementEnd.Invoke();
}

void PathFollower::FixedUpdate() {
    if (moving_ && body_) Advance(Time::deltaTime());
}

void PathFollower::Update() {
    if (moving_ && !body_) Advance(Time::deltaTime());
}

void PathFollower::OnDisable() {
    StopMoving();
}

}  // namespace engine
