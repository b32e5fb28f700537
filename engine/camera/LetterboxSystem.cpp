/*
 * Draws the bars of the registered letterboxes through the renderer's shared 2D batch. Each call
 * looks up the renderer and window afresh and gives up if either is absent.
 */
#include "engine/camera/LetterboxSystem.h"

#include "engine/camera/CameraWorld.h"
#include "engine/camera/Letterbox.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowSystem.h"
#include "engine/render/Batch2D.h"
#include "engine/render/RenderSystem.h"

namespace engine {

LetterboxSystem* LetterboxSystem::Find() {
    return Engine::Exists() ? Engine::Current().GetSystem<LetterboxSystem>() : nullptr;
}

LetterboxSystem& LetterboxSystem::Install(Engine& engine) {
    // A repeated call returns the system already added instead of adding a second one.
    if (LetterboxSystem* system = engine.GetSystem<LetterboxSystem>()) return *system;
    return engine.AddSystem<LetterboxSystem>();
}

void LetterboxSystem::Render() {
    Engine& engine = Engine::Current();
    RenderSystem* renderer = engine.GetSystem<RenderSystem>();
    WindowSystem* windows = engine.GetSystem<WindowSystem>();
    const Window* window = windows ? windows->window() : nullptr;
    if (!renderer || !window) return;
    const float width = float(window->width()), height = float(window->height());
    Batch2D& batch = renderer->batch();
    bool began = false;
    for (const Letterbox* letterbox : CameraWorld::Get().letterboxes.items()) {
        // Skipping hidden letterboxes first means a frame without bars never opens the batch.
        if (letterbox->amount() <= 0) continue;
        if (!batch.drawing()) {
            batch.Begin(window->width(), window->height());
            began = true;
        }
        for (const Rect& bar : letterbox->Bars(width, height)) batch.Draw(bar, letterbox->color);
    }
    // A batch that was already drawing is left open for whoever began it.
    if (began) batch.End();
}

}  // namespace engine
