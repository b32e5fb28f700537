#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// A path of waypoints for the path follower: the transforms given with SetWaypoints, or, when
// none were given, the children of the path's own object in order. A waypoint's up
// direction is the way up the follower turns the rider at that point, so a loop's waypoints
// point up towards its centre. Waypoints that were destroyed drop out.
class WaypointPath : public Component {
public:
    std::vector<Transform*> waypoints() const;
    void SetWaypoints(const std::vector<Transform*>& waypoints);
    // The sum of the straight distances between consecutive waypoints, as they stand now.
    float Length() const;

private:
    std::vector<Ref<Transform>> waypoints_;
};

}  // namespace engine
