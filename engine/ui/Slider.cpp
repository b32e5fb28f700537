/*
 * Turns pointer positions and direction moves into a value held in a range, and shows it by moving
 * the anchors of the fill and the handle. Drags, moves and calls from code all end in Set, which
 * stores the value, redraws and then raises the event. Pointer input is read as a fraction of the
 * track, and a reversed direction flips that fraction both here and in UpdateVisuals, so the two
 * must stay in step.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Slider::Horizontal() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
}

bool Slider::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    // A max below min is raised to min, because std::clamp in Set needs an ordered range.
    max_ = std::max(min, max);
    // Needed even when the value stays put, since its place on the track shifts: 0.5 is halfway
    // along 0 to 1 but a quarter along 0 to 2.
    Set(value_, true);
}

float Slider::normalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Math::Lerp(min_, max_, Math::Clamp01(t)));
}

void Slider::Set(float value, bool notify) {
    float v = std::clamp(value, min_, max_);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    // Raised last, so a listener finds the value and the visuals already updated.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int axis = Horizontal() ? 0 : 1;
    if (RectTransform* fill = fillRect.TryGet()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        if (Reversed())
            lo[axis] = 1 - t;
        else
            hi[axis] = t;
        fill->SetAnchors(lo, hi);
        fill->SetSizeDelta({0, 0});
        fill->SetAnchoredPosition({0, 0});
    }
    if (RectTransform* handle = handleRect.TryGet()) {
        Vector2 lo{0, 0}, hi{1, 1};
        lo[axis] = hi[axis] = Reversed() ? 1 - t : t;
        handle->SetAnchors(lo, hi);
        handle->SetAnchoredPosition({0, 0});
    }
}

void Slider::FromPointer(const PointerEventData& e) {
    // The track is what the handle (or else the fill) slides in.
    RectTransform* track = &rectTransform();
    if (RectTransform* h = handleRect.TryGet(); h && h->transform().parent())
        track = h->transform().parent()->GetComponent<RectTransform>();
    else if (RectTransform* f = fillRect.TryGet(); f && f->transform().parent())
        track = f->transform().parent()->GetComponent<RectTransform>();
    // The parent may carry no RectTransform, which leaves track null.
    if (!track) track = &rectTransform();
    Vector2 local;
    if (!track->ScreenToLocal(e.position, local)) return;
    const Rect r = track->rect();
    const int axis = Horizontal() ? 0 : 1;
    const float start = axis == 0 ? r.x : r.y, length = axis == 0 ? r.width : r.height;
    if (length <= 0) return;
    // With a track from -100 to 100, a local position of 50 gives 0.75, or 0.25 once reversed.
    float t = std::clamp((local[axis] - start) / length, 0.0f, 1.0f);
    if (Reversed()) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FromPointer(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    // A slider follows the finger from the first pixel.
    e.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) FromPointer(e);
}

bool Slider::OnMove(MoveDirection d) {
    const bool along = Horizontal() ? (d == MoveDirection::Left || d == MoveDirection::Right)
                                    : (d == MoveDirection::Up || d == MoveDirection::Down);
    if (!along || !IsInteractable()) return false;
    const bool increase = d == MoveDirection::Right || d == MoveDirection::Up;
    const float step = wholeNumbers ? 1.0f : (max_ - min_) * 0.1f;
    // Steps follow the screen: Left on a RightToLeft slider raises the value.
    SetValue(value_ + ((increase != Reversed()) ? step : -step));
    return true;
}

}  // namespace engine
