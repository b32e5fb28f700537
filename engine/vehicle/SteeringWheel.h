#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Transform;

// An on-screen steering wheel: a finger on it turns it by going round its centre, as a
// hand turns a real one, up to maxAngle either way; let go, it springs back to the middle.
// One finger steers at a time (a second one landing on it is ignored). The element's own
// rectangle takes the touches; the part that shows the turn (the rim) is turned with it.
class SteeringWheel : public UiBehaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IDragHandler,
                      public IInitializePotentialDragHandler {
public:
    float maxAngle = 120;     // degrees either way
    float returnSpeed = 600;  // degrees a second back to the middle, in real time
    // What turns on screen; none: nothing does.
    Ref<Transform> rim;

    // Degrees, positive clockwise (to the right).
    float angle() const { return angle_; }
    // -1 (full left) .. 1 (full right).
    float steering() const;
    bool isHeld() const { return finger_ != kNone; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;

private:
    static constexpr int kNone = -1000;
    // The pointer's direction from the centre, degrees clockwise from up; false too close to
    // the centre to tell.
    bool PointerAngle(const PointerEventData& e, float& degrees);
    void ShowAngle();

    float angle_ = 0;
    float lastPointer_ = 0;
    bool pointerKnown_ = false;
    int finger_ = kNone;
};

}  // namespace engine
