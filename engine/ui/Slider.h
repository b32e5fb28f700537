#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue picked by dragging along a track (or with the
// arrows when selected). The fill stretches from the track's start to the value and the
// handle sits on it. onValueChanged is raised whenever the value changes, by hand or from
// code; setting the value it already has raises nothing.
class Slider : public Selectable,
               public IDragHandler,
               public IInitializePotentialDragHandler,
               public IMoveHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Also re-clamps the value (raising its change when it moves).
    void SetRange(float min, float max);
    float value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    bool OnMove(MoveDirection direction) override;
    void Awake() override;

private:
    void Set(float value, bool notify);
    void FromPointer(const PointerEventData& e);
    void UpdateVisuals();
    bool Horizontal() const;
    bool Reversed() const;

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
};

}  // namespace engine
