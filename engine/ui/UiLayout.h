#pragma once

#include "engine/render/Batch2D.h"
#include "engine/ui/LayoutSizes.h"

namespace engine {

class RectTransform;

// The sizing rules the layout groups and size fitters share.
class UiLayout {
public:
    // An element's sizes along axis 0 (horizontal) or 1 (vertical): a LayoutElement's set
    // values first, then its layout group's content, then its graphic (a label's text, an
    // image's sprite). Memoised for the pass.
    static LayoutSizes Measure(RectTransform& element, int axis, float widthHint, long pass);
    // The element's size along an axis as its anchors and sizeDelta give it now.
    static float CurrentSize(const RectTransform& element, int axis, const Rect& parentRect);
    // Resizes an element with a ContentSizeFitter to its content, before it is resolved in
    // parentRect.
    static void FitContent(RectTransform& element, const Rect& parentRect, long pass);
};

}  // namespace engine
