/*
 * Joins the renderer to the window: Render() draws a frame at the window's current size, and
 * WriteScreenshot() reads it back. CreateRenderer() comes first and turns a shader failure into
 * null and a message; its result is then handed to the constructor.
 */
#include "engine/render/RenderSystem.h"

#include <epoxy/gl.h>

#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

std::unique_ptr<Renderer> RenderSystem::CreateRenderer(const Window& window, std::string& error) {
    try {
        return std::make_unique<Renderer>(window.gles());
    } catch (const ShaderError& e) {
        error = e.what();
        return nullptr;
    }
}

RenderSystem::RenderSystem(std::shared_ptr<Window> window, std::unique_ptr<Renderer> renderer)
    : window_(std::move(window)), renderer_(std::move(renderer)) {}

RenderSystem::~RenderSystem() {
    // Deleting GL objects acts on the current context, so the window's must be current before the
    // renderer goes.
    window_->MakeCurrent();
    renderer_.reset();
}

void RenderSystem::Render() {
    renderer_->RenderFrame(window_->width(), window_->height(), float(Time::time()),
                           Time::unscaledDeltaTime());
    drewFrame_ = true;
}

Batch2D& RenderSystem::batch() {
    return renderer_->batch();
}

const RenderStats& RenderSystem::stats() const {
    return renderer_->stats();
}

bool RenderSystem::WriteScreenshot(const std::string& path, std::string& error) const {
    if (!drewFrame_) {
        error = "no frame was drawn";
        return false;
    }
    // The UI may have left its batch open; what it drew belongs in the picture.
    if (renderer_->batch().drawing()) renderer_->batch().End();
    // Capture() reads whatever is bound for reading, so the window's own framebuffer is bound
    // first.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return Screenshot::WritePng(path, Screenshot::Capture(window_->width(), window_->height()),
                                error);
}

}  // namespace engine
