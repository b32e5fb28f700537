#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Rigidbody;
class WaypointPath;

// Moves its object along a WaypointPath at a speed (m/s), turned to face along the path with
// the waypoints' up. A Rigidbody on the object is made kinematic while it moves and swept
// through each physics step (so it carries what it meets); when the movement ends or stops,
// the body gets back its own kinematic flag and leaves at the path's speed and direction.
// An object without a body moves each frame.
//
// Reaching waypoint i (from 1 to the last) raises onWaypointReached(i); reaching the last
// then ends the movement and raises onMovementEnd. StopMoving, a new path or clearing it
// ends nothing: no event.
class PathFollower : public Component {
public:
    WaypointPath* path() const;
    bool hasPath() const;
    // Puts the follower at the path's start; a movement under way stops first.
    void SetPath(WaypointPath* path);
    void ClearPath();

    float speed() const { return speed_; }
    // Refused with a log line when not finite or below 0.
    void SetSpeed(float metresPerSecond);
    bool orientAlongPath() const { return orientAlongPath_; }
    void SetOrientAlongPath(bool orient) { orientAlongPath_ = orient; }

    // From where the follower stands on its path.
    void StartMoving();
    void StopMoving();
    bool isMoving() const { return moving_; }

    float distanceTravelled() const { return distance_; }
    float pathLength() const;
    float progress() const;                         // 0..1
    int waypointIndex() const { return reached_; }  // the last waypoint reached

    Event<int> onWaypointReached;
    Event<> onMovementEnd;

    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 direction;
    };
    void Advance(float dt);
    // Where along the path distance lies; false without two distinct waypoints.
    bool PoseAt(const std::vector<Transform*>& points, float distance, Pose& pose) const;
    void Release(const Vector3& velocity);

    Ref<WaypointPath> path_;
    Ref<Rigidbody> body_;  // the body made kinematic while moving
    float speed_ = 10;
    bool orientAlongPath_ = true;
    bool moving_ = false;
    bool bodyWasKinematic_ = false;
    float distance_ = 0;
    int reached_ = 0;
};

}  // namespace engine
