#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/player/RacingLine.h"

// A level's racing line for the autopilot: the points a rider follows through the course, in
// this object's space and riding order, with the speed to ride each stretch at. The level
// places one; an autopilot with no line of its own takes the first it finds.
class AutopilotLine : public engine::Component {
public:
    // speedsKmh holds one speed per segment (point i to point i + 1), or one speed for the
    // whole line. Refused with a log line, keeping what the line had, when there are fewer
    // than two points, another number of speeds, a value that is not finite, or a speed that
    // is not above 0.
    bool Set(std::vector<engine::Vector3> points, std::vector<float> speedsKmh);
    const std::vector<engine::Vector3>& points() const { return points_; }
    const std::vector<float>& speedsKmh() const { return speedsKmh_; }

    // In world space as the object stands now, speeds in m/s.
    RacingLine Line() const;

private:
    std::vector<engine::Vector3> points_;
    std::vector<float> speedsKmh_;
};
