#pragma once

#include <vector>

#include "engine/ui/LayoutSizes.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class RectTransform;

// Places the element's children (active ones with a RectTransform that do not ignore
// layout) inside its rectangle, inset by padding, every frame before they are drawn or
// tapped. A placed child hangs from its parent's top-left corner; its own anchors are
// rewritten by the group.
class LayoutGroup : public UiBehaviour {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The sizes of the group's content along axis 0 (horizontal) or 1 (vertical);
    // widthHint is the group's own width, which wrapped text below it depends on.
    virtual LayoutSizes Measure(RectTransform& self, int axis, float widthHint, long pass) = 0;
    // Places the children inside self's rectangle, which the pass has just resolved.
    virtual void Arrange(RectTransform& self, long pass) = 0;

protected:
    void Register(UiParts& parts, bool attach) override;
    // The children that take part, in sibling order, into children_ (kept between calls, so
    // a layout allocates nothing once it has run).
    std::vector<RectTransform*>& CollectChildren(RectTransform& self);

private:
    std::vector<RectTransform*> children_;
};

}  // namespace engine
