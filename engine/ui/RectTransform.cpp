/*
 * Turns anchors, pivot, anchored position and size delta into a local rectangle, a Transform
 * position and a matrix to the screen. Resolve hands down the parent's rectangle and matrix, and
 * Refresh recomputes the rest from them, as it does after a layout setter. written_ holds the
 * position last put into the Transform, so AdoptTransformMove can tell when other code has moved
 * it and carry the move into the anchored position. That has to happen before Refresh, which
 * overwrites the Transform.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

void RectTransform::SetAnchorMin(const Vector2& v) {
    AdoptTransformMove();
    anchorMin_ = v;
    Refresh();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    AdoptTransformMove();
    anchorMax_ = v;
    Refresh();
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    AdoptTransformMove();
    anchorMin_ = min;
    anchorMax_ = max;
    Refresh();
}

void RectTransform::SetPivot(const Vector2& v) {
    AdoptTransformMove();
    pivot_ = v;
    Refresh();
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    // A new position replaces any move made through the Transform, so there is nothing to adopt.
    anchoredPosition_ = v;
    Refresh();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    AdoptTransformMove();
    sizeDelta_ = v;
    Refresh();
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    AdoptTransformMove();
    // The opposite edge is read before sizeDelta_ changes, so it stays where it is: with it at 100
    // and v at 20, a centred pivot gets size 80 and position 60.
    const Vector2 offsetMax = this->offsetMax();
    sizeDelta_ = offsetMax - v;
    anchoredPosition_ = v + sizeDelta_ * pivot_;
    Refresh();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    AdoptTransformMove();
    const Vector2 offsetMin = this->offsetMin();
    sizeDelta_ = v - offsetMin;
    anchoredPosition_ = offsetMin + sizeDelta_ * pivot_;
    Refresh();
}

void RectTransform::Place(const Vector2& anchor, const Vector2& position, const Vector2& size) {
    anchorMin_ = anchorMax_ = pivot_ = anchor;
    anchoredPosition_ = position;
    sizeDelta_ = size;
    Refresh();
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {-(left + right), -(bottom + top)};
    // offsetMin = (left, bottom) and offsetMax = (-right, -top).
    anchoredPosition_ = Vector2(left, bottom) + sizeDelta_ * pivot_;
    Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    AdoptTransformMove();
    const int i = int(axis);
    // The anchors already span part of the parent, and sizeDelta_ is only the difference: 200
    // wanted between anchors 0 and 1 of a 300-wide parent stores -100.
    const float span =
        (anchorMax_[i] - anchorMin_[i]) * (i == 0 ? parentRect_.width : parentRect_.height);
    sizeDelta_[i] = size - span;
    Refresh();
}

bool RectTransform::ScreenToLocal(const Vector2& screen, Vector2& local) const {
    // A matrix flattened by a zero scale has no inverse; local is then left untouched.
    if (!toScreen_.Invertible()) return false;
    local = toScreen_.Inverse().Apply(screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen) const {
    Vector2 local;
    return ScreenToLocal(screen, local) && rect_.Contains(local);
}

void RectTransform::GetScreenCorners(Vector2 (&corners)[4]) const {
    const Rect& r = rect_;
    corners[0] = toScreen_.Apply({r.x, r.y});
    corners[1] = toScreen_.Apply({r.x + r.width, r.y});
    corners[2] = toScreen_.Apply({r.x + r.width, r.y + r.height});
    corners[3] = toScreen_.Apply({r.x, r.y + r.height});
}

Rect RectTransform::ScreenBounds() const {
    Vector2 c[4];
    GetScreenCorners(c);
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 RectTransform::ScreenCenter() const {
    return toScreen_.Apply({rect_.x + rect_.width * 0.5f, rect_.y + rect_.height * 0.5f});
}

void RectTransform::SetVisualScale(float scale) {
    visualScale_ = scale;
    UpdateMatrix();
}

void RectTransform::Resolve(const Rect& parentRect, const Affine2D& parentToScreen) {
    AdoptTransformMove();
    parentRect_ = parentRect;
    parentToScreen_ = parentToScreen;
    Refresh();
}

void RectTransform::ResolveAsRoot(const Vector2& screenPixels, float scale) {
    const Vector2 size = screenPixels / scale;
    // Set by hand and not through Refresh, which would put the root at 0, 0 because its parent
    // rectangle is empty. A 1920 by 1080 screen at scale 2 gives a root of 960 by 540 units.
    anchorMin_ = anchorMax_ = pivot_ = {0.5f, 0.5f};
    anchoredPosition_ = {0, 0};
    sizeDelta_ = size;
    rect_ = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    parentRect_ = {0, 0, 0, 0};
    Transform& t = transform();
    const Vector2 centre = screenPixels * 0.5f;
    t.SetLocalPosition({centre.x, centre.y, 0});
    t.SetLocalScale({scale, scale, 1});
    t.SetLocalRotation(Math::Identity());
    written_ = centre;
    parentToScreen_ = Affine2D{};
    toScreen_ = Affine2D::Translation(centre) * Affine2D::Scale({scale, scale});
}

void RectTransform::DriveFromTopLeft(const Vector2& offset, const Vector2& size) {
    // A laid-out element goes where its group puts it; a move made to it is dropped.
    const Vector3 p = transform().localPosition();
    written_ = {p.x, p.y};
    anchorMin_ = anchorMax_ = {0, 1};
    sizeDelta_ = size;
    // offset runs right and down from the corner: offset 10, 20 and size 100, 50 with a centred
    // pivot give 60, -45. Nothing is refreshed here; the next Resolve applies the values.
    anchoredPosition_ = {offset.x + pivot_.x * size.x, -offset.y - (1 - pivot_.y) * size.y};
}

const std::vector<RectTransform*>& RectTransform::ChildRects() {
    const std::vector<Transform*>& children = transform().children();
    // A changed child list rebuilds the cache; otherwise only children without a known
    // RectTransform are looked up again. The result can hold nulls and is overwritten by the next
    // call.
    if (children != knownChildren_) {
        knownChildren_ = children;
        knownRects_.assign(children.size(), nullptr);
        for (std::size_t i = 0; i < children.size(); ++i)
            knownRects_[i] = children[i]->GetComponent<RectTransform>();
    }
    childRects_.resize(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform* r = knownRects_[i].TryGet();
        // A child may gain (or lose) its RectTransform while it stays.
        if (!r && (r = children[i]->GetComponent<RectTransform>())) knownRects_[i] = r;
        childRects_[i] = r;
    }
    return childRects_;
}

void RectTransform::AdoptTransformMove() {
    const Vector3 p = transform().localPosition();
    if (p.x == written_.x && p.y == written_.y) return;
    anchoredPosition_ += Vector2(p.x, p.y) - written_;
    written_ = {p.x, p.y};
}

void RectTransform::Refresh() {
    const Vector2 parentSize{parentRect_.width, parentRect_.height};
    const Vector2 parentOrigin{parentRect_.x, parentRect_.y};
    const Vector2 lo = parentOrigin + parentSize * anchorMin_;
    const Vector2 hi = parentOrigin + parentSize * anchorMax_;
    // On one axis, a parent from -200 to 200 with both anchors at 0.5, size delta 100, a centred
    // pivot and anchored position 30 gives size 100, a Transform position of 30 and a rectangle
    // starting at -50.
    const Vector2 size = hi - lo + sizeDelta_;
    const Vector2 at = lo + (hi - lo) * pivot_ + anchoredPosition_;
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    Transform& t = transform();
    const Vector3 p = t.localPosition();
    if (p.x != at.x || p.y != at.y) t.SetLocalPosition({at.x, at.y, p.z});
    written_ = at;
    UpdateMatrix();
}

void RectTransform::UpdateMatrix() {
    toScreen_ = parentToScreen_ * Affine2D::FromLocalPose(transform());
    if (visualScale_ != 1) {
        // Read from right to left: the rectangle's centre moves to the origin, is scaled and moves
        // back, so the element grows around its middle whatever its pivot.
        const Vector2 c{rect_.x + rect_.width * 0.5f, rect_.y + rect_.height * 0.5f};
        toScreen_ = toScreen_ * Affine2D::Translation(c) *
                    Affine2D::Scale({visualScale_, visualScale_}) * Affine2D::Translation(-c);
    }
}

}  // namespace engine
