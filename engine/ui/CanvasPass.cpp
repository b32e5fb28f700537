/*
 * Walks a canvas's element tree once, resolving rectangles and flattening enabled graphics into a
 * list that Draw reads forwards and Raycast backwards. Run must come first, since it fills that
 * list. Clip, opacity and pointer flags travel down the recursion by value, so a node's settings
 * reach its descendants but not its siblings. The list holds plain pointers, so the graphics must
 * stay alive for as long as it is used.
 */
#include "engine/ui/CanvasPass.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that don't overlap give zero width or height rather than a negative size.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Enabled(const Component* c) {
    return c && c->isActiveAndEnabled();
}

}  // namespace

void CanvasPass::Run(Canvas& canvas, const Vector2& screenPixels, long pass) {
    canvas_ = &canvas;
    screen_ = screenPixels;
    scale_ = canvas.ScaleFor(screenPixels);
    canvas.SetScaleFactor(scale_);
    pass_ = pass;
    elements_.clear();
    State state{{0, 0, screenPixels.x, screenPixels.y}, false, 1, true, true};
    Visit(canvas.rectTransform(), {}, {}, state, true);
}

void CanvasPass::Visit(RectTransform& node, const Rect& parentRect, const Affine2D& parentToScreen,
                       State state, bool root) {
    if (root) {
        node.ResolveAsRoot(screen_, scale_);
    } else {
        // The fitter runs before Resolve because the size it sets feeds into the rectangle
        // computed there.
        UiLayout::FitContent(node, parentRect, pass_);
        node.Resolve(parentRect, parentToScreen);
    }
    const UiParts& parts = node.parts();
    if (const CanvasGroup* g = parts.canvasGroup; Enabled(g)) {
        // Alphas multiply while the flags combine with and: groups of 0.5 inside 0.5 give 0.25,
        // and an inner group cannot switch back on what an outer one switched off.
        state.alpha *= g->alpha;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        state.interactable = state.interactable && g->interactable;
    }
    node.SetGroupsInteractable(state.interactable);
    if (Enabled(parts.mask)) {
        const Rect bounds = node.ScreenBounds();
        // The first mask replaces the initial clip; deeper masks can only narrow it. This comes
        // before the graphic is listed, so a mask also clips the graphic on its own element.
        state.clip = state.clipped ? Intersect(state.clip, bounds) : bounds;
        state.clipped = true;
    }
    if (Graphic* g = parts.graphic; Enabled(g))
        elements_.push_back(
            {g, state.clip, state.clipped, state.alpha, state.blocksRaycasts, state.interactable});
    // Must run before the children are visited, since it sets the sizes and positions they are
    // then resolved from.
    if (LayoutGroup* g = parts.layoutGroup; Enabled(g)) g->Arrange(node, pass_);
    const Rect rect = node.rect();
    const Affine2D& toScreen = node.localToScreen();
    for (RectTransform* child : node.ChildRects())
        if (child && child->gameObject().activeInHierarchy())
            Visit(*child, rect, toScreen, state, false);
}

void CanvasPass::Draw(UiDrawList& list) const {
    list.SetPixelsPerUnit(scale_);
    bool clipped = false;
    Rect clip;
    for (const Element& e : elements_) {
        // Checked again because a graphic can be disabled between Run and Draw.
        if (!e.graphic->isActiveAndEnabled()) continue;
        // The clip is sent only when it differs from the previous element's, so neighbours under
        // one mask share a single SetClip.
        if (e.clipped != clipped ||
            (e.clipped && (e.clip.x != clip.x || e.clip.y != clip.y || e.clip.width != clip.width ||
                           e.clip.height != clip.height))) {
            clipped = e.clipped;
            clip = e.clip;
            if (clipped)
                list.SetClip(clip);
            else
                list.ClearClip();
        }
        e.graphic->Draw(list, e.alpha);
    }
    // Leaves the list unclipped for whatever is drawn next.
    if (clipped) list.ClearClip();
}

const CanvasPass::Element* CanvasPass::Raycast(const Vector2& p) const {
    // Later elements are drawn on top, so the first hit from the back is the topmost.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        const Element& e = *it;
        if (!e.blocksRaycasts || !e.graphic->raycastTarget || !e.graphic->isActiveAndEnabled())
            continue;
        if (e.clipped && !e.clip.Contains(p)) continue;
        if (e.graphic->Hits(p)) return &e;
    }
    return nullptr;
}

}  // namespace engine
