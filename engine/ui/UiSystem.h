#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasPass.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// The UI's part in the frame. Phase 1 (after the platform's input): every canvas is laid
// out and the input becomes UI events. Phase 7 (after the cameras): every canvas is laid
// out again, so what the frame's code changed is drawn where it now belongs, and drawn on
// top of the scene in order of sortingOrder. A layout is therefore always resolved before
// the next frame's code runs: a child created this frame has its rectangle by the next.
//
// Join it after the window, the renderer and a script driver. Without a window (plain
// headless runs) it lays out and takes input for a 1280x720 screen and draws nothing.
class UiSystem : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;

    // The system of the running engine, or null.
    static UiSystem* Current();

    void BeginFrame() override;
    void Render() override;

    // A fixed screen size instead of the window's (tests, tools); {0, 0} follows the window.
    void SetScreenSize(const Vector2& pixels) { screenOverride_ = pixels; }
    Vector2 screenSize() const;
    // Lays every canvas out now, for code that needs this frame's rectangles at once.
    void UpdateLayout();

    EventSystem& events() { return events_; }
    // The topmost raycast target under a screen point, over every canvas; null for none.
    Graphic* Raycast(const Vector2& screen) const;
    // Whether a tap at the object's centre would reach it (or something inside it): it is
    // laid out, shown, and no panel covers it.
    bool Reachable(GameObject& object) const;
    // The object's place in drawing order over all canvases (higher is drawn later): that of
    // the last graphic drawn on it or under it this frame; -1 when there is none.
    long DrawOrder(const GameObject& object) const;
    // The canvases laid out this frame, bottom first.
    const std::vector<CanvasPass>& passes() const { return passes_; }
    // What the last Render drew.
    const UiDrawList& drawList() const { return drawList_; }

private:
    void LayOut();

    EventSystem events_;
    std::vector<CanvasPass> passes_;
    std::vector<Canvas*> order_;
    UiDrawList drawList_;
    Vector2 screenOverride_{0, 0};
    long pass_ = 0;
};

}  // namespace engine
