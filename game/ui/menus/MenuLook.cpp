/*
 * Applies the shared menu styling to labels and builds the two navigation buttons the menu screens
 * have in common. The functions return the widget they worked on, so a call can wrap its creation,
 * as in Outlined(ui.Label(...), 4).
 */
#include "game/ui/menus/MenuLook.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSprites.h"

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
    // Independent of the outline: a width of 0 still gets the drop shadow unless the caller turns
    // it off.
    if (shadow) {
        text.shadowColor = engine::Color(0, 0, 0, 0.45f);
        text.shadowOffset = {0, -5};
    }
    return text;
}

engine::Button& BackButton(const engine::UiBuilder& ui, engine::RectTransform& root) {
    engine::Button& back = ui.IconButton(root, "button_Back", engine::UiIcon::ChevronLeft,
                                         engine::UiBuilder::Tone::Secondary, 110);
    back.rectTransform().Place({0, 1}, {60, -50}, {110, 110});
    back.isBackButton = true;
    return back;
}

engine::Button& HiddenNextButton(const engine::UiBuilder& ui, engine::RectTransform& root) {
    engine::Button& next =
        ui.MakeButton(root, "button_Next", "NEXT", engine::UiBuilder::Tone::Primary, {300, 110});
    next.rectTransform().Place({1, 0}, {-60, 50}, {300, 110});
    // Hidden only after it is fully built, so a menu can hold and bind it like a visible button.
    next.gameObject().SetActive(false);
    return next;
}

}  // namespace MenuLook
