#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row (horizontal) or a column (vertical, top down), spacing apart. With
// childControlWidth/Height the group sizes them from their min, preferred and flexible
// sizes; otherwise they keep their own size. childForceExpand gives every child a share of
// space left over.
class BoxLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    LayoutSizes Measure(RectTransform& self, int axis, float widthHint, long pass) override;
    void Arrange(RectTransform& self, long pass) override;

protected:
    explicit BoxLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

private:
    LayoutSizes ChildSizes(RectTransform& child, int axis, float widthHint, long pass) const;
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const {
        return axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    }
    // Sizes of every child along an axis, into sizes_ (kept between frames).
    void Distribute(std::vector<RectTransform*>& children, int axis, float inner, long pass);

    int mainAxis_;
    std::vector<float> sizes_[2];
};

}  // namespace engine
