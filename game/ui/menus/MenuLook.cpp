#include "game/ui/menus/MenuLook.h"

#include "engine/ui/Text.h"

namespace MenuLook {

engine::Text& Outlined(engine::Text& text, float width, bool shadow) {
    text.bold = true;
    text.wrap = false;
    // An outline draws the label eight more times round itself: a label asked for none is
    // drawn once.
    if (width > 0) {
        text.outlineColor = kInk;
        text.outlineWidth = width;
    }
    if (shadow) {
        text.shadowColor = engine::Color(0, 0, 0, 0.45f);
        text.shadowOffset = {0, -5};
    }
    return text;
}

}  // namespace MenuLook
