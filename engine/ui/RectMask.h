#pragma once

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiParts.h"

namespace engine {

// Clips the object's own graphic and everything under it to its rectangle (the bounding
// box on screen when it is turned), for drawing and for pointers alike: a card scrolled
// out of a list's viewport is neither seen nor tapped.
class RectMask : public UiBehaviour {
protected:
    void Register(UiParts& parts, bool attach) override {
        UiParts::Assign(parts.mask, this, attach);
    }
};

}  // namespace engine
