/*
 * Blends an anchored position, optionally around a resting place.
 */
#include "engine/ui/TweenMove.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void TweenMove::Awake() {
    TweenAnimation::Awake();
    // Taken once, so repeated relative runs do not drift.
    rest_ = rectTransform().anchoredPosition();
}

void TweenMove::Apply(float t) {
    const Vector2 p = from + (to - from) * t;
    rectTransform().SetAnchoredPosition(relative ? rest_ + p : p);
}

}  // namespace engine
