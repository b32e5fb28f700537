#pragma once

#include "engine/core/Engine.h"

namespace engine {

// Draws every enabled letterbox's bars over the picture the RenderSystem has just drawn,
// with the renderer's 2D batch. Its hook runs in the order the systems were added: after
// the RenderSystem, before the UI's system, so that buttons shown during a cut scene (skip)
// stay on top of the bars. Without a RenderSystem (a plain headless run) it draws nothing;
// the bars still move.
class LetterboxSystem : public EngineSystem {
public:
    static LetterboxSystem* Find();
    // The engine's letterbox system, added when missing (see CameraSystem::Install for when
    // it may be called).
    static LetterboxSystem& Install(Engine& engine);

    void Render() override;
};

}  // namespace engine
