#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Batch2D.h"
#include "engine/ui/Affine2D.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;
class UiDrawList;

// One canvas laid out and listed for a frame: every active element placed (size fitters,
// then its rectangle, then its layout group's children), and every enabled graphic listed
// in drawing order with what its ancestors say about it: the clip of the masks above it,
// the product of its canvas groups' alphas, and whether those groups let pointers in and
// controls respond.
class CanvasPass {
public:
    struct Element {
        Graphic* graphic;
        Rect clip;
        bool clipped;
        float alpha;
        bool blocksRaycasts;
        bool interactable;
    };

    // Lays the canvas out on a screen of this size; pass numbers one layout of the frame.
    void Run(Canvas& canvas, const Vector2& screenPixels, long pass);
    // Appends the canvas's quads in drawing order.
    void Draw(UiDrawList& list) const;
    // The topmost element that takes pointers at a screen point, or null.
    const Element* Raycast(const Vector2& screen) const;

    Canvas* canvas() const { return canvas_; }
    const std::vector<Element>& elements() const { return elements_; }

private:
    struct State {
        Rect clip;
        bool clipped;
        float alpha;
        bool blocksRaycasts;
        bool interactable;
    };
    void Visit(RectTransform& node, const Rect& parentRect, const Affine2D& parentToScreen,
               State state, bool root);

    Canvas* canvas_ = nullptr;
    Vector2 screen_{0, 0};
    float scale_ = 1;
    long pass_ = 0;
    std::vector<Element> elements_;
};

}  // namespace engine
