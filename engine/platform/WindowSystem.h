#pragma once

#include <map>
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

class Window;

// Phase 1 of the frame for the platform: shows the frame drawn last time round, then turns
// SDL's events into the input state. Closing the window quits the engine; F11 and
// Alt+Enter switch fullscreen; gamepads come and go as they are plugged in. Without a
// window (a plain headless run) it only starts the input's new frame and never touches SDL.
class WindowSystem : public EngineSystem {
public:
    WindowSystem();
    explicit WindowSystem(std::shared_ptr<Window> window);
    ~WindowSystem() override;

    Window* window() const { return window_.get(); }
    const std::shared_ptr<Window>& sharedWindow() const { return window_; }

    void BeginFrame() override;
    // Turns the events waiting in SDL's queue into input (BeginFrame calls it).
    void PumpEvents();

private:
    struct Pads;

    std::shared_ptr<Window> window_;
    std::unique_ptr<Pads> pads_;
    bool framePending_ = false;
};

}  // namespace engine
