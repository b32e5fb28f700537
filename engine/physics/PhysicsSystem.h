#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Joins the physics world to the frame: one world step per engine fixed step, and the
// interpolated poses shown between steps. The app adds it once:
// engine.AddSystem<engine::PhysicsSystem>().
class PhysicsSystem : public EngineSystem {
public:
    PhysicsWorld& world() { return world_; }

    void BeginFrame() override;
    void PhysicsStep(float dt) override;

private:
    PhysicsWorld world_;
    // Follows the engine's fixed-step accumulator (same arithmetic), so that the
    // interpolation knows how far the frame is past the last step.
    double accumulator_ = 0;
    int stepsThisFrame_ = 0;
};

}  // namespace engine
