#pragma once

#include <limits>
#include <vector>

#include "engine/core/Math.h"

// A racing line in world space: points in riding order and the speed to ride each segment
// at (from point i to point i + 1). Places on it are distances from its first point. Built
// by AutopilotLine, which checks what it is given.
class RacingLine {
public:
    struct Place {
        int segment = 0;
        float distance = 0;  // from the first point
        engine::Vector3 point{0, 0, 0};
    };

    RacingLine() = default;
    // One speed (m/s) per segment.
    RacingLine(std::vector<engine::Vector3> points, std::vector<float> speeds);

    bool empty() const { return points_.size() < 2; }
    float length() const { return starts_.empty() ? 0 : starts_.back(); }
    int segmentCount() const { return int(speeds_.size()); }
    float SegmentStart(int segment) const;
    float SegmentSpeed(int segment) const { return speeds_.at(std::size_t(segment)); }

    // The place nearest to position among count segments from first (clamped to the line).
    Place Nearest(const engine::Vector3& position, int first = 0,
                  int count = std::numeric_limits<int>::max()) const;
    int SegmentAt(float distance) const;
    // Clamped to the ends.
    engine::Vector3 PointAt(float distance) const;
    // The unit direction of the segment there.
    engine::Vector3 DirectionAt(float distance) const;
    // Level and square to the direction there: +X for a line heading +Z.
    engine::Vector3 RightAt(float distance) const;
    float SpeedAt(float distance) const { return speeds_.at(std::size_t(SegmentAt(distance))); }
    // The largest change of heading (degrees, seen from above) between the direction at from
    // and the directions of the line up to to.
    float TurnBetween(float from, float to) const;

private:
    std::vector<engine::Vector3> points_;
    std::vector<float> speeds_;
    std::vector<float> starts_;  // distance of each point from the first
};
