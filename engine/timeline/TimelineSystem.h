#pragma once

#include "engine/core/Engine.h"

namespace engine {

class TimelinePlayer;

// Phase 5 of the frame: every playing timeline player moves on by its clock, so what its
// tracks move and switch is in place before LateUpdate and the cameras. One per engine:
//     engine.AddSystem<engine::TimelineSystem>();
class TimelineSystem : public EngineSystem {
public:
    static TimelineSystem* Find();
    // The engine's timeline system, added when missing; call it while setting up, never from
    // inside a frame's system hooks.
    static TimelineSystem& Install(Engine& engine);

    void Animate() override;

    // Players join while their object is active (the player does it).
    static void Add(TimelinePlayer& player);
    static void Remove(TimelinePlayer& player);
};

}  // namespace engine
