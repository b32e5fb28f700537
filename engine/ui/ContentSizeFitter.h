#pragma once

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiParts.h"

namespace engine {

// Sizes its own element to its content along each axis: a list's content grows with its
// cards, a label's background with its text.
class ContentSizeFitter : public UiBehaviour {
public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;

protected:
    void Register(UiParts& parts, bool attach) override {
        UiParts::Assign(parts.sizeFitter, this, attach);
    }
};

}  // namespace engine
