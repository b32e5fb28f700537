#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace showcase {

// A closed, smooth centre line through control points (Catmull-Rom), walked by distance,
// with a banking angle at each point. The showcase course is laid along it and its camera
// flies along it.
class CoursePath {
public:
    struct Point {
        engine::Vector3 position;
        float bankDegrees = 0;  // positive leans the track's right side down
    };
    struct Pose {
        engine::Vector3 position;
        engine::Vector3 forward;
        engine::Vector3 right;
        engine::Vector3 up;
        engine::Quaternion rotation;
    };

    explicit CoursePath(std::vector<Point> points);

    float length() const { return length_; }
    // Any distance; the path wraps round.
    Pose At(float distance) const;

private:
    engine::Vector3 Curve(float t, float& bank) const;

    std::vector<Point> points_;
    std::vector<float> table_;  // distance at each of the evenly spaced curve samples
    float length_ = 0;
};

}  // namespace showcase
