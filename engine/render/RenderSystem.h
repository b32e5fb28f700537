#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/RenderStats.h"

namespace engine {

class Batch2D;
class Renderer;
class Window;

// Phase 7 of the frame: the renderer draws every camera into the window (the UI, added
// after it, draws on top through batch()). The window shows the picture at the start of
// the next frame, so until then the last frame can still be read back for a screenshot.
class RenderSystem : public EngineSystem {
public:
    // Compiles the renderer's programs on the window's context; null with the reason in
    // error (a shader's name and the driver's log) when it cannot.
    static std::unique_ptr<Renderer> CreateRenderer(const Window& window, std::string& error);

    RenderSystem(std::shared_ptr<Window> window, std::unique_ptr<Renderer> renderer);
    ~RenderSystem() override;

    void Render() override;

    Batch2D& batch();
    Renderer& renderer() { return *renderer_; }
    const RenderStats& stats() const;
    // Writes the picture of the last frame (what the window shows next) as a PNG.
    bool WriteScreenshot(const std::string& path, std::string& error) const;

private:
    std::shared_ptr<Window> window_;  // the context outlives the renderer's GL objects
    std::unique_ptr<Renderer> renderer_;
    bool drewFrame_ = false;
};

}  // namespace engine
