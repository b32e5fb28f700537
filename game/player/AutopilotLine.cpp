/*
 * Checks and stores a line of points with speeds, then turns it into a RacingLine on request. Set
 * reports the first check that fails. Line reads the object's transform at each call, so a
 * RacingLine taken earlier does not follow a later move.
 */
#include "game/player/AutopilotLine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

bool AutopilotLine::Set(std::vector<Vector3> points, std::vector<float> speedsKmh) {
    // The size is unsigned, so size() - 1 on an empty list would wrap round to a huge number.
    const std::size_t segments = points.size() < 2 ? 0 : points.size() - 1;
    std::string fault;
    if (segments == 0)
        fault = "needs at least two points";
    else if (speedsKmh.size() != segments && speedsKmh.size() != 1)
        fault = "needs one speed per segment (" + std::to_string(segments) +
                ") or one for the whole line, got " + std::to_string(speedsKmh.size());
    else if (!std::ranges::all_of(points, Finite))
        fault = "has a point that is not finite";
    else if (!std::ranges::all_of(speedsKmh, [](float v) { return std::isfinite(v) && v > 0; }))
        fault = "has a speed that is not a number above 0";
    // Nothing has been stored yet, so the old points and speeds remain a matching pair.
    if (!fault.empty()) {
        Log::Error("AutopilotLine on '" + gameObject().name() + "': " + fault +
                   "; the line keeps what it had");
        return false;
    }
    if (speedsKmh.size() == 1) speedsKmh.assign(segments, speedsKmh.front());
    points_ = std::move(points);
    speedsKmh_ = std::move(speedsKmh);
    return true;
}

RacingLine AutopilotLine::Line() const {
    std::vector<Vector3> world;
    world.reserve(points_.size());
    for (const Vector3& p : points_) world.push_back(transform().TransformPoint(p));
    std::vector<float> speeds;
    speeds.reserve(speedsKmh_.size());
    // 3.6 km/h is 1 m/s, so 90 becomes 25.
    for (float kmh : speedsKmh_) speeds.push_back(kmh / 3.6f);
    return RacingLine(std::move(world), std::move(speeds));
}
