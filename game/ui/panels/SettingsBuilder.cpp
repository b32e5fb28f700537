/*
 * Builds the settings dialogue's widgets from the outside in: shared helpers make the root and the
 * card, local helpers add the volume rows and steering cards, and the SettingsUI component comes
 * last and is handed the controls. Rows and steering cards are placed from the card's top centre
 * with negative y going down, so moving one means checking its neighbours by hand. Nothing is
 * connected to a change here; SettingsUI adds its own listeners and loads the stored values.
 */
#include "game/ui/panels/SettingsBuilder.h"

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/TweenMove.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/panels/DialogueParts.h"
#include "game/ui/panels/SettingsUI.h"

using namespace engine;

namespace {

// A row centred on the card leaves (1040 - 880) / 2 = 80 on either side.
constexpr float kCardWidth = 1040;
constexpr float kRowWidth = 880;

// A glyph of the font in a round plate, standing for what the row or card sets; returns
// the plate, to place.
RectTransform& Glyph(const UiBuilder& ui, RectTransform& parent, std::string_view glyph, float size,
                     const Color& plate, const Color& plateTop) {
    // A corner radius of half the size turns the square into a circle: a size of 84 gives radius
    // 42.
    Image& badge = ui.RoundedImage(parent, "Icon", plate, size * 0.5f, plateTop);
    badge.rectTransform().SetSizeDelta({size, size});
    // The plate is only decoration, so it must not catch touches.
    badge.raycastTarget = false;
    Text& text = ui.Label(badge.rectTransform(), "Glyph", glyph, size * 0.6f);
    text.bold = true;
    text.rectTransform().Stretch();
    return badge.rectTransform();
}

// One volume row: icon, name, and the slider filling the rest of the row.
Slider& VolumeRow(const UiBuilder& ui, RectTransform& card, std::string name,
                  std::string_view caption, std::string_view glyph, float y, float delay) {
    // The name is read here and moved into the slider further down; the two uses cannot change
    // places.
    RectTransform& row = UiBuilder::Element(card, name + " Row");
    row.Place({0.5f, 1}, {0, y}, {kRowWidth, 90});
    Glyph(ui, row, glyph, 84, ui.style().secondary, ui.style().secondaryTop)
        .Place({0, 0.5f}, {0, 0}, {84, 84});
    Text& label = ui.Label(row, "Label", caption, 38);
    label.bold = true;
    label.alignment = TextAnchor::MiddleLeft;
    // The label spans 110 to 330 from the row's left edge. The slider, 520 wide at the right of
    // the 880 row, starts at 360, so a longer caption has little room.
    label.rectTransform().Place({0, 0.5f}, {110, 0}, {220, 60});
    Slider& slider = ui.MakeSlider(row, std::move(name), 1, {520, 64});
    slider.rectTransform().Place({1, 0.5f}, {0, 0}, {520, 64});

    TweenMove& slide = AddDialogueTween<TweenMove>(row.gameObject(), 0.35f, Ease::OutCubic);
    // Both ends repeat the row's y, so it slides in sideways only, from 120 to the left, and stops
    // where it was placed.
    slide.from = {-120, y};
    slide.to = {0, y};
    slide.delay = delay;
    return slider;
}

// One steering choice: a card with its picture, and the switch with its name under it.
Toggle& SteeringCard(const UiBuilder& ui, RectTransform& card, ToggleGroup& group, std::string name,
                     std::string_view caption, std::string_view glyph, float x) {
    Image& plate = ui.RoundedImage(card, name + " Card", ui.style().track, 28, ui.style().panel);
    // With x at -225 and 225 and a width of 420, the cards cover -435 to -15 and 15 to 435, a gap
    // of 30.
    plate.rectTransform().Place({0.5f, 1}, {x, -480}, {420, 220});
    plate.raycastTarget = false;
    Glyph(ui, plate.rectTransform(), glyph, 90, ui.style().primary, ui.style().primaryTop)
        .Place({0.5f, 1}, {0, -30}, {90, 90});
    Toggle& toggle =
        ui.MakeToggle(plate.rectTransform(), std::move(name), caption, false, {360, 64});
    toggle.rectTransform().Place({0.5f, 0}, {0, 30}, {360, 64});
    // Both cards join the same group, which makes the choices exclusive.
    toggle.SetGroup(&group);
    if (Text* label = toggle.gameObject().GetComponentInChildren<Text>(true)) label->bold = true;
    return toggle;
}

}  // namespace

SettingsUI& BuildSettingsUI(RectTransform& parent) {
    const UiBuilder ui;
    RectTransform& root = DialogueRoot(parent, "SettingsUI", false, 0.7f);
    RectTransform& card = DialogueCard(ui, root, {kCardWidth, 760});
    ui.Icon(DialogueBadge(ui, card, ui.style().secondary, ui.style().secondaryTop), "Icon",
            UiIcon::Gear, 90);
    DialogueTitle(ui, card, "SETTINGS");

    Slider& music = VolumeRow(ui, card, "slider_Music", "MUSIC", "\u266B", -205, 0.05f);
    Slider& sound = VolumeRow(ui, card, "slider_Sound", "SOUND", "\u266A", -310, 0.1f);

    Text& steering = ui.Label(card, "text_Steering", "STEERING", 32, ui.style().mutedText);
    steering.bold = true;
    steering.rectTransform().Place({0.5f, 1}, {0, -425}, {kRowWidth, 44});

    ToggleGroup& group = card.gameObject().AddComponent<ToggleGroup>();
    Toggle& buttons =
        SteeringCard(ui, card, group, "toggle_ButtonsControl", "BUTTONS", "\u25C0\u25B6", -225);
    Toggle& wheel = SteeringCard(ui, card, group, "toggle_SteeringControl", "WHEEL", "\u2638", 225);

    Button& cross = ui.IconButton(card, "button_Cross", UiIcon::Cross, UiBuilder::Tone::Danger, 96);
    cross.rectTransform().Place({1, 1}, {-20, -20}, {96, 96});

    // The root is hidden while this runs, so the dialogue's first showing finds the references
    // below already set.
    SettingsUI& dialog = root.gameObject().AddComponent<SettingsUI>();
    dialog.button_Cross = &cross;
    dialog.slider_Music = &music;
    dialog.slider_Sound = &sound;
    dialog.toggle_ButtonsControl = &buttons;
    dialog.toggle_SteeringControl = &wheel;
    return dialog;
}
