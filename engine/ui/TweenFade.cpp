/*
 * Blends from and to into an alpha for the canvas group or graphic.
 */
#include "engine/ui/TweenFade.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void TweenFade::Apply(float t) {
    // Clamped because easing may overshoot: 0 to 1 at t = 1.1 would give 1.1.
    const float alpha = std::clamp(from + (to - from) * t, 0.0f, 1.0f);
    const UiParts& parts = rectTransform().parts();
    if (CanvasGroup* g = parts.canvasGroup ? parts.canvasGroup : GetComponent<CanvasGroup>())
        g->alpha = alpha;
    else if (Graphic* g = parts.graphic ? parts.graphic : GetComponent<Graphic>())
        g->color.a = alpha;
}

}  // namespace engine
