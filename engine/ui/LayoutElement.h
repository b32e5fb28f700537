#pragma once

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiParts.h"

namespace engine {

// What a layout group should make of this element: sizes below 0 are unset and left to
// the element's content. ignoreLayout takes it out of its parent's group altogether.
class LayoutElement : public UiBehaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

protected:
    void Register(UiParts& parts, bool attach) override {
        UiParts::Assign(parts.layoutElement, this, attach);
    }
};

}  // namespace engine
