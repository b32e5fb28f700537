/*
 * Measures and places children along a main axis, in a row or a column. Measure reports what the
 * group itself needs: sums along the main axis, maxima across it, plus padding. Arrange splits the
 * actual rectangle, calling Distribute for widths and then for heights, and finally walks a pen
 * along the main axis to position each child. Both take their per-child numbers from ChildSizes,
 * and sizes_ carries the results from Distribute to Arrange.
 */
#include "engine/ui/BoxLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

LayoutSizes BoxLayoutGroup::ChildSizes(RectTransform& child, int axis, float widthHint,
                                       long pass) const {
    LayoutSizes s;
    if (Controls(axis)) {
        s = UiLayout::Measure(child, axis, widthHint, pass);
    } else {
        // When the anchors coincide on this axis, sizeDelta is the size itself; for a stretched
        // child it is only an offset, so the current rectangle is used instead.
        const float size = child.anchorMin()[axis] == child.anchorMax()[axis]
                               ? child.sizeDelta()[axis]
                               : (axis == 0 ? child.rect().width : child.rect().height);
        // Equal min and preferred mean that an uncontrolled child does not shrink when room is
        // short.
        s = {size, size, 0};
    }
    if (Expands(axis)) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutSizes BoxLayoutGroup::Measure(RectTransform& self, int axis, float widthHint, long pass) {
    std::vector<RectTransform*>& children = CollectChildren(self);
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    // widthHint is the group's outer width, so the padding comes off before children see it.
    const float innerWidth = std::max(0.0f, widthHint - padding.left - padding.right);
    LayoutSizes total;
    for (RectTransform* c : children) {
        // A column gives each child its whole width; a row gives each its preferred one.
        const float childWidth =
            mainAxis_ == 1 ? innerWidth : ChildSizes(*c, 0, innerWidth, pass).preferred;
        const LayoutSizes s = ChildSizes(*c, axis, childWidth, pass);
        if (axis == mainAxis_) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    if (axis == mainAxis_ && children.size() > 1) {
        const float gaps = spacing * float(children.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    total.min += pad;
    total.preferred += pad;
    return total;
}

void BoxLayoutGroup::Distribute(std::vector<RectTransform*>& children, int axis, float inner,
                                long pass) {
    // For axis 1 the loops below read sizes_[0] as width hints, so axis 0 must have been
    // distributed first for the same children.
    std::vector<float>& out = sizes_[axis];
    out.resize(children.size());
    const bool main = axis == mainAxis_;
    float totalMin = 0, totalPreferred = 0, totalFlexible = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const float widthHint = axis == 1 ? sizes_[0][i] : inner;
        const LayoutSizes s = ChildSizes(*children[i], axis, widthHint, pass);
        if (!main) {
            // Across the main axis children don't compete for room: each one fills it, or takes
            // its preferred size capped at inner. An uncontrolled child keeps its size even if it
            // sticks out.
            const bool fill = Controls(axis) && (s.flexible > 0 || Expands(axis));
            out[i] = Controls(axis) ? (fill ? inner : std::min(s.preferred, inner)) : s.preferred;
            continue;
        }
        out[i] = s.preferred;
        totalMin += s.min;
        totalPreferred += s.preferred;
        totalFlexible += s.flexible;
    }
    if (!main) return;
    const float available = inner - spacing * float(children.size() > 1 ? children.size() - 1 : 0);
    // Two children with min 50 and preferred 100 in 150 units give t = (150 - 100) / (200 - 100) =
    // 0.5, so 75 each. Below the total min, t clamps to 0 and the children overflow at their min
    // sizes. When min and preferred totals match, t is 1, which avoids dividing by zero.
    if (available < totalPreferred) {
        // Short of room: every child shrinks from preferred towards min alike.
        const float t =
            totalPreferred > totalMin
                ? std::clamp((available - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f)
                : 1.0f;
        for (std::size_t i = 0; i < children.size(); ++i) {
            const LayoutSizes s =
                ChildSizes(*children[i], axis, axis == 1 ? sizes_[0][i] : inner, pass);
            out[i] = Lerp(s.min, s.preferred, t);
        }
    } else if (totalFlexible > 0) {
        // Leftover room is shared in proportion to flexible: 90 extra units over weights 1 and 2
        // become 30 and 60.
        const float extra = available - totalPreferred;
        for (std::size_t i = 0; i < children.size(); ++i) {
            const LayoutSizes s =
                ChildSizes(*children[i], axis, axis == 1 ? sizes_[0][i] : inner, pass);
            out[i] += extra * s.flexible / totalFlexible;
        }
    }
}

void BoxLayoutGroup::Arrange(RectTransform& self, long pass) {
    std::vector<RectTransform*>& children = CollectChildren(self);
    // Also keeps size() - 1 below from wrapping around for an empty list.
    if (children.empty()) return;
    const Rect r = self.rect();
    const float inner[2] = {std::max(0.0f, r.width - padding.left - padding.right),
                            std::max(0.0f, r.height - padding.top - padding.bottom)};
    // Widths first: wrapped text needs its width before it knows its height.
    Distribute(children, 0, inner[0], pass);
    Distribute(children, 1, inner[1], pass);

    const int m = mainAxis_, c = 1 - mainAxis_;
    float used = 0;
    for (float s : sizes_[m]) used += s;
    used += spacing * float(children.size() - 1);
    const float fraction[2] = {HorizontalFraction(childAlignment),
                               VerticalFraction(childAlignment)};
    // Alignment only moves the row when room is left over; an overflowing one starts at the
    // leading edge. Flexible children have already used up the leftover, which makes this 0.
    float pen = std::max(0.0f, inner[m] - used) * fraction[m];
    for (std::size_t i = 0; i < children.size(); ++i) {
        Vector2 offset{0, 0}, size{sizes_[0][i], sizes_[1][i]};
        offset[m] = pen;
        // Not clamped, unlike the pen: a child larger than inner gets a negative offset when the
        // fraction is above 0.
        offset[c] = (inner[c] - size[c]) * fraction[c];
        pen += size[m] + spacing;
        children[i]->DriveFromTopLeft(offset + Vector2(padding.left, padding.top), size);
    }
}

}  // namespace engine
