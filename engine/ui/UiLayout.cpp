/*
 * Works out how large an element wants to be and writes that size back for elements with an active
 * size fitter. Measure takes the content's sizes, lets a LayoutElement override them, and keeps
 * the width for the rest of the pass; FitContent turns the result into a sizeDelta. Widths are
 * settled before heights, because a height may depend on the width.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

LayoutSizes ContentSizes(RectTransform& element, int axis, float widthHint, long pass) {
    const UiParts& parts = element.parts();
    // An active layout group hides the graphic on the same object; the graphic counts only without
    // one, and gives a preferred size with no minimum.
    if (LayoutGroup* g = parts.layoutGroup; g && g->isActiveAndEnabled())
        return g->Measure(element, axis, widthHint, pass);
    if (Graphic* g = parts.graphic; g && g->isActiveAndEnabled()) {
        const Vector2 p = g->PreferredSize(widthHint);
        return {0, axis == 0 ? p.x : p.y, 0};
    }
    return {};
}

}  // namespace

LayoutSizes UiLayout::Measure(RectTransform& element, int axis, float widthHint, long pass) {
    RectTransform::LayoutCache& cache = element.layoutCache();
    // A new pass number is what discards the old sizes, so content that changes needs a new pass
    // to be measured again.
    if (cache.pass != pass) {
        cache.pass = pass;
        cache.valid[0] = cache.valid[1] = false;
    }
    // Heights depend on the width they are measured at; only widths are memoised.
    if (axis == 0 && cache.valid[0]) return {cache.min[0], cache.preferred[0], cache.flexible[0]};

    LayoutSizes s = ContentSizes(element, axis, widthHint, pass);
    if (const LayoutElement* e = element.parts().layoutElement; e && e->isActiveAndEnabled()) {
        const float min = axis == 0 ? e->minWidth : e->minHeight;
        const float preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
        const float flexible = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        // A negative value means unset and leaves the content's size in place; zero is a real
        // override.
        if (min >= 0) s.min = min;
        if (preferred >= 0) s.preferred = preferred;
        if (flexible >= 0) s.flexible = flexible;
    }
    // The preferred size never falls below the minimum: min 120 with preferred 80 gives 120.
    s.preferred = std::max(s.preferred, s.min);
    if (axis == 0) {
        cache.valid[0] = true;
        cache.min[0] = s.min;
        cache.preferred[0] = s.preferred;
        cache.flexible[0] = s.flexible;
    }
    return s;
}

float UiLayout::CurrentSize(const RectTransform& element, int axis, const Rect& parentRect) {
    // Anchors 0 and 1 in a parent 800 wide with a sizeDelta of -40 give 760; with equal anchors
    // the sizeDelta is the size itself.
    const float span = element.anchorMax()[axis] - element.anchorMin()[axis];
    return span * (axis == 0 ? parentRect.width : parentRect.height) + element.sizeDelta()[axis];
}

void UiLayout::FitContent(RectTransform& element, const Rect& parentRect, long pass) {
    const ContentSizeFitter* f = element.parts().sizeFitter;
    if (!f || !f->isActiveAndEnabled()) return;
    Vector2 delta = element.sizeDelta();
    const ContentSizeFitter::Fit fits[2] = {f->horizontalFit, f->verticalFit};
    float width = CurrentSize(element, 0, parentRect);
    for (int axis = 0; axis < 2; ++axis) {
        if (fits[axis] == ContentSizeFitter::Fit::Unconstrained) continue;
        const LayoutSizes s = Measure(element, axis, width, pass);
        const float want = fits[axis] == ContentSizeFitter::Fit::MinSize ? s.min : s.preferred;
        const float span = (element.anchorMax()[axis] - element.anchorMin()[axis]) *
                           (axis == 0 ? parentRect.width : parentRect.height);
        // sizeDelta is added to the anchor span, so the span comes off: wanting 300 with anchors
        // 0.25 and 0.75 in a parent of 400 gives 300 - 200 = 100.
        delta[axis] = want - span;
        // The height is then measured at the fitted width, not the old one.
        if (axis == 0) width = want;
    }
    if (delta != element.sizeDelta()) element.SetSizeDelta(delta);
}

}  // namespace engine
