#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class RectTransform;

// An on-screen thumb stick: the knob follows a finger within the element's radius and
// snaps back to the centre when let go. One finger at a time.
class OnScreenStick : public UiBehaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IDragHandler,
                      public IInitializePotentialDragHandler {
public:
    // Moved with the finger; none: nothing moves on screen.
    Ref<RectTransform> knob;

    // -1..1 on each axis, +y pushed up, within the unit circle.
    Vector2 value() const { return value_; }
    bool isHeld() const { return finger_ != kNone; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDisable() override;

private:
    static constexpr int kNone = -1000;
    void Follow(const PointerEventData& e);
    void Centre();

    Vector2 value_{0, 0};
    int finger_ = kNone;
};

}  // namespace engine
