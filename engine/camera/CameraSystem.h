#pragma once

#include "engine/core/Engine.h"

namespace engine {

// Phase 7 of the frame, before anything renders: every enabled camera brain takes its live
// virtual camera and moves its real camera (in the order the brains were enabled), then
// every look-at camera turns onto its target. It runs after LateUpdate, so cameras see
// targets where they are drawn. The engine's hooks run in the order the systems were
// added, so add this one before the RenderSystem:
//     engine.AddSystem<engine::CameraSystem>();
//     engine.AddSystem<engine::RenderSystem>(window, std::move(renderer));
class CameraSystem : public EngineSystem {
public:
    // The running engine's camera system; null when there is no engine or it has none.
    static CameraSystem* Find();
    // The engine's camera system, added when missing. Call it while setting up, never from
    // inside a frame's system hooks (the engine is walking its list of systems then). Added
    // after the RenderSystem it still works but cameras show the pose of the frame before,
    // which it logs.
    static CameraSystem& Install(Engine& engine);

    void Render() override;
};

}  // namespace engine
