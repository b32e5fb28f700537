/*
 * Builds the pieces that the panels are put together from: glyphs, captions, icon buttons, the
 * right-hand column, and the title ribbon with its stars. TitleRibbon has to run before
 * TitleStars, which finds the ribbon by name and hangs the stars on it. Entrances use
 * AddDialogueTween, so they replay each time their object shows, even over a paused game. Their
 * end points are read from the layout as they are set up, so placing comes before animating.
 */
#include "game/ui/panels/PanelParts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenMove.h"
#include "engine/ui/TweenRotate.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiSprites.h"
#include "game/ads/PellarisSDK.h"
#include "game/ui/panels/DialogueParts.h"

using namespace engine;

namespace {

constexpr float kRibbonWidth = 1000;
constexpr float kRightMargin = 60;
constexpr float kRibbonHeight = 140;
const Color kStarGold = Colors::Hex(0xffd54a);

}  // namespace

int PanelPixels(float units) {
    // Turns layout units into sprite pixels, never under 8: 110 units at a scale of 1.5 give 165.
    return std::max(8, int(std::lround(units * UiBuilder::SpriteScale())));
}

Image& PanelGlyph(RectTransform& parent, const std::string& name,
                  std::shared_ptr<const Sprite> sprite, float size, const Color& color) {
    RectTransform& r = UiBuilder::Element(parent, name);
    r.SetSizeDelta({size, size});
    Image& glyph = r.gameObject().AddComponent<Image>();
    glyph.sprite = std::move(sprite);
    glyph.color = color;
    glyph.preserveAspect = true;
    glyph.raycastTarget = false;
    glyph.shadowColor = Color(0, 0, 0, 0.3f);
    glyph.shadowOffset = {0, -3};
    return glyph;
}

Text& PanelCaption(const UiBuilder& ui, RectTransform& parent, const std::string& name,
                   std::string_view text, float size, const Color& color, TextAnchor alignment) {
    Text& label = ui.Label(parent, name, text, size, color);
    label.bold = true;
    label.wrap = false;
    label.bestFit = true;
    // The text may shrink to half its size but not below 16: 60 goes down to 30, while 24 stops at
    // 16 instead of 12.
    label.minSize = std::max(16.0f, size * 0.5f);
    label.alignment = alignment;
    label.shadowColor = Color(0, 0, 0, 0.35f);
    label.shadowOffset = {0, -3};
    return label;
}

Button& PanelIconButton(const UiBuilder& ui, RectTransform& parent, const std::string& name,
                        std::string_view caption, std::shared_ptr<const Sprite> icon,
                        UiBuilder::Tone tone, const Vector2& size) {
    Button& button = ui.MakeButton(parent, name, caption, tone, size);
    const float glyph = size.y * 0.52f;
    PanelGlyph(button.rectTransform(), "Icon", std::move(icon), glyph, Colors::white)
        .rectTransform()
        .Place({0, 0.5f}, {size.y * 0.3f, 2}, {glyph, glyph});
    // The label is looked up by the name MakeButton gives its child, so a rename there has to be
    // followed here.
    Text* text = button.transform().Find("Text")->GetComponent<Text>();
    text->bold = true;
    text->bestFit = true;
    text->minSize = 20;
    text->fontSize = size.y * 0.4f;
    // Starts the text 8 past the icon: on a button 100 high the icon takes 30 to 82 from the left
    // and the text begins at 90.
    text->rectTransform().Stretch(size.y * 0.3f + glyph + 8, 6, 26, 6);
    return button;
}

RectTransform& RightColumn(RectTransform& root, float width) {
    RectTransform& column = UiBuilder::Element(root, "Column");
    // Anchored along the whole right edge, so a height delta of 0 means the root's full height.
    // The pivot on the right makes the width grow leftwards: 600 wide in a root of 1920, the
    // column spans 1260 to 1860.
    column.SetAnchors({1, 0}, {1, 1});
    column.SetPivot({1, 0.5f});
    column.SetSizeDelta({width, 0});
    column.SetAnchoredPosition({-kRightMargin, 0});
    return column;
}

RectTransform& TitleRibbon(const UiBuilder& ui, RectTransform& root, std::string_view title,
                           const Color& color, const Color& top) {
    // A radius of half the height rounds the ends fully.
    Image& ribbon = ui.RoundedImage(root, "Ribbon", color, kRibbonHeight * 0.5f, top);
    RectTransform& r = ribbon.rectTransform();
    // Below the strip a top banner advert may cover.
    r.Place({0.5f, 1}, {0, -float(PellarisSDK::kTopBannerHeight) - 14},
            {kRibbonWidth, kRibbonHeight});
    ribbon.shadowColor = Color(0, 0, 0, 0.45f);
    ribbon.shadowSoftness = 26;
    ribbon.shadowOffset = {0, -10};
    ribbon.raycastTarget = false;
    Image& shine = ui.RoundedImage(r, "Shine", Color(1, 1, 1, 0.16f), kRibbonHeight * 0.4f);
    shine.rectTransform().Stretch(18, kRibbonHeight * 0.5f, 18, 10);
    shine.raycastTarget = false;
    Text& text = ui.Label(r, "text_Title", title, 92);
    text.bold = true;
    text.wrap = false;
    text.bestFit = true;
    text.minSize = 40;
    text.outlineColor = Color(0, 0, 0, 0.45f);
    text.outlineWidth = 3.5f;
    text.shadowColor = Color(0, 0, 0, 0.35f);
    text.shadowOffset = {0, -5};
    // Keeps the title clear of the stars: each is centred 76 in from the ribbon's end and 110
    // wide, so it reaches 131 in, short of the 150 left free.
    text.rectTransform().Stretch(150, 4, 150, 4);
    TweenMove& drop = AddDialogueTween<TweenMove>(ribbon.gameObject(), 0.55f, Ease::OutBack);
    // Read after Place, so the drop ends exactly where the layout put the ribbon.
    drop.to = r.anchoredPosition();
    drop.from = drop.to + Vector2(0, 260);
    return r;
}

std::vector<Image*> TitleStars(const UiBuilder&, RectTransform& root) {
    std::vector<Image*> stars;
    // With no ribbon under the root there is nothing to hang the stars on, and the caller gets an
    // empty list.
    Transform* ribbon = root.transform().Find("Ribbon");
    if (!ribbon) return stars;
    RectTransform& r = *ribbon->GetComponent<RectTransform>();
    for (const float side : {-1.0f, 1.0f}) {
        Image& star = PanelGlyph(r, side < 0 ? "Star_Left" : "Star_Right",
                                 UiSprites::Icon(UiIcon::Star, PanelPixels(110)), 110, kStarGold);
        // Hung by its middle, so it turns about its own centre.
        star.rectTransform().Place({side < 0 ? 0.0f : 1.0f, 0.5f}, {0, 0}, {110, 110});
        star.rectTransform().SetPivot({0.5f, 0.5f});
        // The sign turns the offset inwards on both sides: +76 from the left end, -76 from the
        // right.
        star.rectTransform().SetAnchoredPosition({side * -76, 4});
        TweenScale& pop = AddDialogueTween<TweenScale>(star.gameObject(), 0.4f, Ease::OutBack);
        pop.from = {0, 0, 1};
        pop.to = {1, 1, 1};
        // The ribbon's drop takes 0.55 seconds, so the stars start 0.1 before it comes to rest.
        pop.delay = 0.45f;
        TweenRotate& tilt = AddDialogueTween<TweenRotate>(star.gameObject(), 0.4f, Ease::OutBack);
        // Mirrored: the left star turns from -90 to 12 degrees, the right one from 90 to -12.
        tilt.from = side * 90;
        tilt.to = side * -12;
        tilt.delay = 0.45f;
        stars.push_back(&star);
    }
    return stars;
}

// The object needs a RectTransform already at its final place, because moving it later would not
// change where the tween ends. With a rest of -60 across and an offset of 200, it slides from 140
// to -60.
void SlideIn(GameObject& object, const Vector2& offset, float delay) {
    // Absolute ends, taken from the layout now: a panel may play its tweens as it shows,
    // before a relative tween would have woken to note where it rests.
    const Vector2 rest = object.GetComponent<RectTransform>()->anchoredPosition();
    TweenMove& move = AddDialogueTween<TweenMove>(object, 0.4f, Ease::OutCubic);
    move.from = rest + offset;
    move.to = rest;
    move.delay = delay;
}
