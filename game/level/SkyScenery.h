#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

struct CourseKit;

// What surrounds a course in the sky: floating islands in a ring round it, clouds drifting
// among and below them, and a sea of cloud far below that makes the horizon. Drawn from a
// seed, so a course always has the same surroundings. None of it casts or takes the sun's
// shadow, which is kept for the riding.
struct SkyScenery {
    engine::Vector3 centre{0, 0, 0};  // of the ring of islands (its height is ignored)
    float minReach = 150, maxReach = 450;
    engine::Vector2 stretch{1, 1};  // of the ring along X and Z
    float minHeight = 10, maxHeight = 55;
    float minSize = 14, maxSize = 34;
    int islands = 24;
    int maxTrees = 0;  // on each island
    int clouds = 30;
    engine::Vector3 cloudsFrom{-400, -10, -400}, cloudsTo{680, 22, 650};
    float minCloud = 25, maxCloud = 60;
    engine::Vector3 sea{0, -5, 0};  // the middle of the cloud sea
    std::uint32_t seed = 1;

    void Build(engine::Transform& parent, const CourseKit& kit) const;
};
