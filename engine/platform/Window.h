#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct WindowSettings {
    std::string title = "SkyStunt";
    int width = 1280;
    int height = 720;
    // No visible window: SDL's offscreen driver (an EGL pbuffer) draws the same picture,
    // for screenshots in headless runs and GL tests without a display.
    bool offscreen = false;
    bool vsync = true;
    bool fullscreen = false;
    // An OpenGL ES 3.0 context instead of desktop GL 3.3 core (the phone path).
    bool gles = false;
};

// The game's window and its OpenGL context, current on the thread that opened it. SDL
// stays inside Window.cpp; the renderer only needs the context to be current.
class Window {
public:
    // Null, with a one-line reason in error, when SDL's video or a GL 3.3 core (or ES 3.0)
    // context is not available.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The drawable size in pixels (what the renderer fills).
    int width() const;
    int height() const;
    // Pixels per window coordinate (above 1 on high-density screens).
    float pixelScale() const;
    bool offscreen() const { return settings_.offscreen; }
    bool gles() const { return settings_.gles; }
    const std::string& glVersion() const { return glVersion_; }

    bool fullscreen() const;
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
    // Some servers (Xvfb) refuse a swap interval; that is logged and the window goes on.
    bool SetVsync(bool on);
    bool vsync() const { return vsync_; }

    void Present();
    void MakeCurrent();
    // The id SDL's window events carry.
    std::uint32_t id() const;

private:
    struct Handles;
    Window(const WindowSettings& settings, std::unique_ptr<Handles> handles);

    WindowSettings settings_;
    std::unique_ptr<Handles> handles_;
    std::string glVersion_;
    bool vsync_ = false;
};

}  // namespace engine
