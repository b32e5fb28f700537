/*
 * Assembles ready-made controls from game objects and components, coloured from the builder's
 * style. Element makes a child object with a RectTransform; RoundedImage, Icon and Label put one
 * visual on such a child, and the larger controls nest these and then add the component that gives
 * them behaviour. Toggles and sliders get their parts assigned before their starting value, which
 * is set without notifying.
 */
#include "engine/ui/UiBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

// Scales the colour channels and keeps alpha: 0.8 at f = 0.55 becomes 0.44.
Color Darker(const Color& c, float f) {
    return Color(c.r * f, c.g * f, c.b * f, c.a);
}

// A see-through image that catches pointers over an element's whole rectangle.
Image& HitArea(GameObject& o) {
    Image& hit = o.AddComponent<Image>();
    hit.color = Colors::clear;
    return hit;
}

}  // namespace

// Pixels per design unit, used to choose how large sprites are made. Without a current UiSystem a
// 1280x720 screen is assumed. The scale is read when an element is built; a later change of screen
// size does not reach sprites already assigned here.
float UiBuilder::SpriteScale() {
    const UiSystem* ui = UiSystem::Current();
    const Vector2 screen = ui ? ui->screenSize() : Vector2(1280, 720);
    return std::clamp(Canvas::ScaleFor(screen, {1920, 1080}, 0.5f), 0.5f, 4.0f);
}

Canvas& UiBuilder::MakeCanvas(std::string name, int sortingOrder) {
    GameObject& o = GameObject::Create(std::move(name));
    o.AddComponent<RectTransform>();
    Canvas& c = o.AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    return c;
}

RectTransform& UiBuilder::Element(RectTransform& parent, std::string name) {
    GameObject& o = GameObject::Create(std::move(name), &parent.transform());
    return o.AddComponent<RectTransform>();
}

Color UiBuilder::ToneColor(Tone tone, bool top) const {
    switch (tone) {
        case Tone::Primary:
            return top ? style_.primaryTop : style_.primary;
        case Tone::Secondary:
            return top ? style_.secondaryTop : style_.secondary;
        case Tone::Success:
            return top ? style_.successTop : style_.success;
        case Tone::Danger:
            return top ? style_.dangerTop : style_.danger;
        case Tone::Panel:
            return top ? style_.panelTop : style_.panel;
    }
    // Reached only by a value outside the listed tones.
    return style_.primary;
}

Image& UiBuilder::RoundedImage(RectTransform& parent, std::string name, const Color& color,
                               float radius, const Color& top) const {
    RectTransform& r = Element(parent, std::move(name));
    Image& image = r.gameObject().AddComponent<Image>();
    // The corner is made in screen pixels so it stays sharp, with 2 as the least. A radius of 24
    // at scale 1.5 gives 36 pixels, and the multiplier below becomes 36 / 24 = 1.5, which ties
    // those pixels back to 24 units.
    const int px = std::max(2, int(std::lround(radius * SpriteScale())));
    image.sprite = UiSprites::RoundedRect(px);
    image.type = Image::Type::Sliced;
    // The floor of 1 keeps a zero radius from dividing by zero.
    image.pixelsPerUnitMultiplier = float(px) / std::max(radius, 1.0f);
    image.color = color;
    image.gradientTop = top;
    return image;
}

// A radius of 0 or less takes the style's radius.
Image& UiBuilder::Panel(RectTransform& parent, std::string name, float radius) const {
    Image& panel = RoundedImage(parent, std::move(name), style_.panel,
                                radius > 0 ? radius : style_.radius, style_.panelTop);
    panel.shadowColor = style_.shadow;
    panel.shadowSoftness = 28;
    panel.shadowOffset = {0, -14};
    return panel;
}

Image& UiBuilder::Icon(RectTransform& parent, std::string name, UiIcon icon, float size,
                       const Color& color) const {
    RectTransform& r = Element(parent, std::move(name));
    r.SetSizeDelta({size, size});
    Image& image = r.gameObject().AddComponent<Image>();
    image.sprite = UiSprites::Icon(icon, int(std::lround(size * SpriteScale())));
    image.color = color;
    image.preserveAspect = true;
    // Lets pointers through to whatever the icon lies on, such as a button's face.
    image.raycastTarget = false;
    return image;
}

Text& UiBuilder::Label(RectTransform& parent, std::string name, std::string_view text, float size,
                       const Color& color) const {
    RectTransform& r = Element(parent, std::move(name));
    Text& label = r.gameObject().AddComponent<Text>();
    label.font = style_.font;
    // A size of 0 or less takes the style's font size.
    label.fontSize = size > 0 ? size : style_.fontSize;
    label.color = color;
    label.shadowColor = style_.textShadow;
    label.shadowOffset = {0, -3};
    label.SetText(text);
    return label;
}

Button& UiBuilder::MakeButton(RectTransform& parent, std::string name, std::string_view caption,
                              Tone tone, const Vector2& size) const {
    // The radius stops at half the height, where the ends are full half circles: a button 60 high
    // gets 30 at most.
    Image& face = RoundedImage(parent, std::move(name), ToneColor(tone, false),
                               std::min(style_.buttonRadius, size.y * 0.5f), ToneColor(tone, true));
    RectTransform& r = face.rectTransform();
    r.SetSizeDelta(size);
    // The shadow is a darker, fully tinted copy of the face moved down 8, with no softness set
    // here, so it reads as the button's lower edge.
    face.shadowColor = Darker(ToneColor(tone, false), 0.55f);
    face.shadowOffset = {0, -8};
    Button& button = r.gameObject().AddComponent<Button>();
    button.pressedScale = 0.94f;
    button.colors.normal = Colors::Hex(0xebebeb);
    button.colors.highlighted = Colors::white;
    button.colors.selected = Colors::white;
    button.colors.pressed = Colors::Hex(0xbdbdbd);
    if (!caption.empty()) {
        // Text takes 42% of the height up to 46: a height of 100 gives 42, while 120 would give
        // 50.4 and is held at 46.
        Text& label = Label(r, "Text", caption, std::min(size.y * 0.42f, 46.0f));
        label.bold = true;
        label.rectTransform().Stretch(16, 8, 16, 8);
        label.bestFit = true;
        label.wrap = false;
        label.minSize = 16;
    }
    return button;
}

Button& UiBuilder::IconButton(RectTransform& parent, std::string name, UiIcon icon, Tone tone,
                              float size) const {
    // The empty caption makes MakeButton skip its label, leaving the face free for the icon.
    Button& button = MakeButton(parent, std::move(name), "", tone, {size, size});
    Image& glyph = Icon(button.rectTransform(), "Icon", icon, size * 0.6f);
    glyph.shadowColor = Color(0, 0, 0, 0.3f);
    glyph.shadowOffset = {0, -3};
    return button;
}

Toggle& UiBuilder::MakeToggle(RectTransform& parent, std::string name, std::string_view caption,
                              bool on, const Vector2& size) const {
    RectTransform& r = Element(parent, std::move(name));
    r.SetSizeDelta(size);
    // On the same object as the Toggle, so the caption and the gap beside the box respond as well
    // as the box.
    HitArea(r.gameObject());
    // The other measures follow from the box: at height 60 it is 48, its corner radius 12, and the
    // caption starts at 48 + 24 = 72.
    const float box = size.y * 0.8f;
    Image& frame = RoundedImage(r, "Box", style_.track, box * 0.25f);
    frame.rectTransform().Place({0, 0.5f}, {0, 0}, {box, box});
    frame.shadowColor = style_.panelEdge;
    frame.shadowOffset = {0, 3};
    Image& check =
        Icon(frame.rectTransform(), "Checkmark", UiIcon::Check, box * 0.86f, style_.successTop);
    Text& label = Label(r, "Text", caption, size.y * 0.45f);
    label.alignment = TextAnchor::MiddleLeft;
    label.rectTransform().Stretch(box + 24, 0, 0, 0);
    Toggle& toggle = r.gameObject().AddComponent<Toggle>();
    toggle.targetGraphic = &frame;
    toggle.graphic = &check;
    // Comes after graphic is assigned, and raises no onValueChanged for the starting state.
    toggle.SetIsOnWithoutNotify(on);
    return toggle;
}

Slider& UiBuilder::MakeSlider(RectTransform& parent, std::string name, float value,
                              const Vector2& size) const {
    RectTransform& r = Element(parent, std::move(name));
    r.SetSizeDelta(size);
    HitArea(r.gameObject());
    const float knob = size.y;
    // About a third of the height, but at least 12: a height of 40 gives 13.6, while 30 would give
    // 10.2 and is raised to 12.
    const float trackHeight = std::max(12.0f, size.y * 0.34f);
    Image& track = RoundedImage(r, "Background", style_.track, trackHeight * 0.5f);
    // Anchored to both sides at mid-height, so the width delta of 0 below means the full width of
    // the slider.
    track.rectTransform().SetAnchors({0, 0.5f}, {1, 0.5f});
    track.rectTransform().SetSizeDelta({0, trackHeight});
    track.shadowColor = style_.panelEdge;
    track.shadowOffset = {0, -2};
    RectTransform& fillArea = Element(track.rectTransform(), "Fill Area");
    fillArea.Stretch();
    Image& fill =
        RoundedImage(fillArea, "Fill", style_.primary, trackHeight * 0.5f, style_.primaryTop);
    fill.raycastTarget = false;
    RectTransform& slideArea = Element(r, "Handle Slide Area");
    // Inset by half a knob at each side, so the knob's centre can reach both ends of this area
    // without the knob sticking out. A slider 400 wide with a knob of 40 leaves 360 of travel.
    slideArea.Stretch(knob * 0.5f, 0, knob * 0.5f, 0);
    Image& handle = RoundedImage(slideArea, "Handle", Colors::white, knob * 0.5f, Colors::white);
    // Replaces the white passed above; the gradient's top stays white.
    handle.color = Colors::Hex(0xd9e2f2);
    handle.rectTransform().SetSizeDelta({knob, 0});
    handle.shadowColor = Color(0, 0, 0, 0.35f);
    handle.shadowSoftness = 6;
    handle.shadowOffset = {0, -4};
    Slider& slider = r.gameObject().AddComponent<Slider>();
    slider.fillRect = &fill.rectTransform();
    slider.handleRect = &handle.rectTransform();
    slider.targetGraphic = &handle;
    // Comes after the fill and handle are assigned, and without notifying.
    slider.SetValueWithoutNotify(value);
    return slider;
}

// Returns the inner bar, not the track, so the result can go straight to SetFillAmount or
// TweenFill::Run. The track that carries the size is the bar's parent.
Image& UiBuilder::ProgressBar(RectTransform& parent, std::string name, float value,
                              const Color& fill, const Vector2& size) const {
    Image& track = RoundedImage(parent, std::move(name), style_.track, size.y * 0.5f);
    track.rectTransform().SetSizeDelta(size);
    track.shadowColor = style_.panelEdge;
    track.shadowOffset = {0, -2};
    // Taking the inset off the radius too keeps the bar's corners concentric with the track's: at
    // height 40 the inset is 4.8 and the radius 20 - 4.8 = 15.2.
    const float inset = std::max(3.0f, size.y * 0.12f);
    Color top = fill + Color(0.25f, 0.25f, 0.25f, 0);
    // Caps the lightened channels: 0.9 + 0.25 would be 1.15 and becomes 1.
    top = glm::min(top, Color(1));
    Image& bar = RoundedImage(track.rectTransform(), "Fill", fill, size.y * 0.5f - inset, top);
    bar.rectTransform().Stretch(inset, inset, inset, inset);
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.SetFillAmount(value);
    bar.raycastTarget = false;
    return bar;
}

// Nests three levels: the root takes the pointer, the viewport clips, and the content inside it is
// sized by its fitter. Callers add their items under the returned component's content.
ScrollRect& UiBuilder::ScrollView(RectTransform& parent, std::string name, bool horizontal,
                                  const Vector2& size, float spacing) const {
    RectTransform& r = Element(parent, std::move(name));
    r.SetSizeDelta(size);
    HitArea(r.gameObject());
    RectTransform& viewport = Element(r, "Viewport");
    viewport.Stretch();
    viewport.gameObject().AddComponent<RectMask>();
    RectTransform& content = Element(viewport, "Content");
    ContentSizeFitter& fitter = content.gameObject().AddComponent<ContentSizeFitter>();
    if (horizontal) {
        // Pinned to the left edge and stretched over the height, with the pivot on the left, so
        // the row grows rightwards as items are added.
        content.SetAnchors({0, 0}, {0, 1});
        content.SetPivot({0, 0.5f});
        content.SetSizeDelta({0, 0});
        auto& row = content.gameObject().AddComponent<HorizontalLayoutGroup>();
        row.spacing = spacing;
        row.padding = {spacing, spacing, 0, 0};
        row.childAlignment = TextAnchor::MiddleLeft;
        // Only the scrolling axis is fitted; the other follows the anchors.
        fitter.horizontalFit = ContentSizeFitter::Fit::PreferredSize;
    } else {
        // Pinned to the top edge and stretched over the width, with the pivot at the top, so the
        // column grows downwards.
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, 0});
        auto& column = content.gameObject().AddComponent<VerticalLayoutGroup>();
        column.spacing = spacing;
        column.padding = {0, 0, spacing, spacing};
        column.childAlignment = TextAnchor::UpperCenter;
        fitter.verticalFit = ContentSizeFitter::Fit::PreferredSize;
    }
    ScrollRect& scroll = r.gameObject().AddComponent<ScrollRect>();
    scroll.content = &content;
    scroll.viewport = &viewport;
    scroll.horizontal = horizontal;
    // Exactly one axis scrolls, matching the layout chosen above.
    scroll.vertical = !horizontal;
    return scroll;
}

}  // namespace engine
