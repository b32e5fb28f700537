#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

// A touch area that turns a finger dragged over it into two smoothed axis values; the
// garage orbits its camera with them. A press on the pad's rectangle starts it, the release
// ends it, and while pressed the finger's position is read every frame.
//
// A drag to the left gives a positive xValue, a drag downwards a positive yValue. The values
// follow the finger's movement per frame, in pixels, but change by at most rotationSpeed a
// second, so a flick eases in; a finger held still drops both to 0 at once.
class TrackPad : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
public:
    engine::Vector2 prevMousePos{0, 0};  // the pointer last frame; (0, 0) while not pressed
    float rotationSpeed = 0.1f;          // largest change of either value a second
    bool pressed = false;
    float xValue = 0;
    float yValue = 0;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // One frame of the pad with the pointer at pointer (screen pixels) and deltaTime
    // seconds gone; Update calls it with the pressing pointer and the scaled frame time.
    void Step(const engine::Vector2& pointer, float deltaTime);

    void Update() override;
    // A pad hidden mid-drag gets no release: it lets go by itself.
    void OnDisable() override;

private:
    int pointerId_ = 0;  // the finger (or the mouse, -1) that pressed the pad
};
