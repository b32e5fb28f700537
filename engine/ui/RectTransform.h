#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Batch2D.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/UiParts.h"

namespace engine {

// The rectangle of a UI element, placed relative to its parent's rectangle. Anchors (0..1
// of the parent's size) say which point or edges of the parent it hangs from; the pivot
// (0..1 of its own size) is the point that sits at anchoredPosition from the anchors and
// about which it turns and scales; sizeDelta is its size beyond the span of its anchors.
// Units are those of the canvas (a 1920x1080 reference), y up.
//
// The object's Transform stays meaningful: after layout its local position is the pivot
// relative to the parent's pivot, and its world position is in screen pixels. Moving the
// Transform (a coin flying to the header) moves anchoredPosition with it; its scale and
// rotation (tweens) turn and scale the element and its children on screen.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& v);
    void SetAnchoredPosition(const Vector2& v);
    void SetSizeDelta(const Vector2& v);
    // The corners' distances from their anchors: bottom-left and top-right.
    Vector2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    Vector2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2(1) - pivot_); }
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);

    // Hangs from one point of the parent (anchor), with the pivot at the same point of the
    // element, at position from it, of the given size.
    void Place(const Vector2& anchor, const Vector2& position, const Vector2& size);
    // Fills the parent, inset by the margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // A size along one axis, whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The last layout's rectangle, relative to the pivot (x, y is its bottom-left corner).
    Rect rect() const { return rect_; }
    Vector2 size() const { return {rect_.width, rect_.height}; }
    // Local units to screen pixels, as of the last layout (and of any setter since).
    const Affine2D& localToScreen() const { return toScreen_; }
    Vector2 LocalToScreen(const Vector2& local) const { return toScreen_.Apply(local); }
    // False when the element is flattened to nothing (a scale of 0).
    bool ScreenToLocal(const Vector2& screen, Vector2& local) const;
    bool ContainsScreenPoint(const Vector2& screen) const;
    // Counter-clockwise from the bottom-left.
    void GetScreenCorners(Vector2 (&corners)[4]) const;
    Rect ScreenBounds() const;
    Vector2 ScreenCenter() const;

    // A scale about the element's centre on top of its pose, for press feedback, so it
    // never fights a tween over the Transform's scale.
    float visualScale() const { return visualScale_; }
    void SetVisualScale(float scale);

    // Whether the canvas groups above it (and on it) let controls respond, as of the last
    // layout.
    bool groupsInteractable() const { return groupsInteractable_; }
    void SetGroupsInteractable(bool on) { groupsInteractable_ = on; }

    // The UI components of this object (for the layout and drawing passes).
    UiParts& parts() { return parts_; }
    const UiParts& parts() const { return parts_; }

    // The layout pass: places this element in its parent's rectangle (parent units) whose
    // local-to-screen map is parentToScreen.
    void Resolve(const Rect& parentRect, const Affine2D& parentToScreen);
    // A canvas root: the whole screen, size units across, scale pixels a unit.
    void ResolveAsRoot(const Vector2& screenPixels, float scale);
    // Set by the parent's layout group before Resolve: this element's rectangle in the
    // parent's rectangle, measured from its top-left corner, y down.
    void DriveFromTopLeft(const Vector2& offset, const Vector2& size);

    // The RectTransforms of the object's children in sibling order (null for a child that
    // has none), remembered while the children stay the same: the passes walk the tree
    // every frame and would otherwise search every child's components.
    const std::vector<RectTransform*>& ChildRects();

    // Preferred sizes memoised for one layout pass.
    struct LayoutCache {
        long pass = -1;
        float min[2] = {0, 0}, preferred[2] = {0, 0}, flexible[2] = {0, 0};
        bool valid[2] = {false, false};
    };
    LayoutCache& layoutCache() { return layoutCache_; }

private:
    void Refresh();
    void AdoptTransformMove();
    void UpdateMatrix();

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0, 0}, sizeDelta_{100, 100};
    float visualScale_ = 1;
    bool groupsInteractable_ = true;

    Rect parentRect_{0, 0, 0, 0};
    Affine2D parentToScreen_;
    Rect rect_{-50, -50, 100, 100};
    Affine2D toScreen_;
    Vector2 written_{0, 0};  // the local position layout last gave the Transform
    UiParts parts_;
    LayoutCache layoutCache_;
    std::vector<Transform*> knownChildren_;
    std::vector<Ref<RectTransform>> knownRects_;
    std::vector<RectTransform*> childRects_;
};

}  // namespace engine
