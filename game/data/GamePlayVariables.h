#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// The counters of the current run. They live in memory only and carry across scene loads.
struct GamePlayVariables {
    std::int32_t coins = 0;
    std::int32_t bottels = 0;
    std::int32_t magnets = 0;  // since the magnet last ran out
    std::int32_t gift = 0;
    std::int32_t deathTriggerCount = 0;
    // Run time, stored when the timer stops.
    std::int32_t minute = 0;
    std::int32_t seconds = 0;
    std::int32_t miliseconds = 0;
    bool garageVisited = false;
    // Where the vehicle respawns: the mission's spawn point, then the last checkpoint passed.
    engine::Ref<engine::Transform> checkPoint;

    // Clears everything but the run time, which the timer overwrites at the end of a run.
    void Reset();
};
