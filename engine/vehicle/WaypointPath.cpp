/*
 * Supplies the points of a path, from the assigned list or the object's children, and measures
 * them; both are worked out afresh on each call.
 */
#include "engine/vehicle/WaypointPath.h"

#include "engine/core/GameObject.h"

namespace engine {

std::vector<Transform*> WaypointPath::waypoints() const {
    std::vector<Transform*> out;
    // Tested before destroyed waypoints are dropped: an assigned list whose waypoints are all gone
    // gives no points, not the children.
    if (waypoints_.empty()) {
        out = transform().children();
        return out;
    }
    for (const Ref<Transform>& w : waypoints_)
        if (Transform* t = w.TryGet()) out.push_back(t);
    return out;
}

void WaypointPath::SetWaypoints(const std::vector<Transform*>& waypoints) {
    waypoints_.assign(waypoints.begin(), waypoints.end());
}

float WaypointPath::Length() const {
    const std::vector<Transform*> points = waypoints();
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += Math::Distance(points[i - 1]->position(), points[i]->position());
    return length;
}

}  // namespace engine
