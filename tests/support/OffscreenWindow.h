#pragma once

#include <memory>
#include <string>

#include "engine/platform/Window.h"

namespace engine::test {

// The binary's one window on SDL's offscreen driver (no display needed, no vsync), opened on
// first use at the size and GL flavour asked then; later calls get the same window. None,
// with the reason in error, when it cannot open.
inline std::shared_ptr<Window> SharedOffscreenWindow(std::string& error, int width = 1280,
                                                     int height = 720, bool gles = false) {
    static std::string problem;
    static std::shared_ptr<Window> window = [&] {
        WindowSettings settings;
        settings.offscreen = true;
        settings.vsync = false;
        settings.width = width;
        settings.height = height;
        settings.gles = gles;
        return std::shared_ptr<Window>(Window::Open(settings, problem));
    }();
    error = problem;
    return window;
}

}  // namespace engine::test
