/*
 * Lays out a house advert inside an area that already has its size, as a stacked panel or as a
 * thin strip. Both methods create a backdrop first and hang the other parts under it, so the order
 * of creation is also the drawing order. Positions and sizes are worked out from units, which must
 * therefore be the area's own size in canvas units. The backdrop and the call-to-action get the
 * same tap action.
 */
#include "game/ads/PlacedAdView.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/HouseAdArtwork.h"

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::UiBuilder;
using engine::Vector2;

namespace {

// A panel over the game wants to stand off it.
void LiftOffTheGame(Image& backdrop) {
    backdrop.shadowColor = Color(0, 0, 0, 0.5f);
    backdrop.shadowSoftness = 18;
    // Y grows upward, so the negative offset drops the shadow below the panel.
    backdrop.shadowOffset = {0, -8};
}

}  // namespace

// Stacks the parts downward, with top as the running distance from the upper edge, while the
// button hangs from the lower edge. At 600 by 800 units pad is 30, the picture is 336 square, the
// copy ends 631 down and the button starts at 674.
void PlacedAdView::Native(RectTransform& area, const Vector2& units, const HouseAd& ad,
                          AdCreativeParts::Action tap) {
    const float w = units.x, h = units.y;
    const float pad = std::min(w, h) * 0.05f;
    // tap is not moved here, because the button below still needs it.
    Image& backdrop = AdCreativeParts::Backdrop(area, ad.art, std::min(w, h) * 0.06f, tap);
    LiftOffTheGame(backdrop);
    RectTransform& inside = backdrop.rectTransform();

    const float badge = std::clamp(h * 0.065f, 26.0f, 52.0f);
    Image& marker = AdCreativeParts::Badge(inside, ad.test, badge);
    marker.rectTransform().Place({0, 1}, {pad, -pad}, marker.rectTransform().sizeDelta());
    UiBuilder ui;
    Text& sponsor = ui.Label(inside, "Sponsored", "Sponsored \xC2\xB7 SkyStunt", badge * 0.6f,
                             Color(1, 1, 1, 0.8f));
    sponsor.alignment = TextAnchor::MiddleRight;
    sponsor.wrap = false;
    sponsor.rectTransform().Place({1, 1}, {-pad, -pad}, {w * 0.6f, badge});

    float top = pad + badge + pad * 0.4f;
    // The width is the limit on narrow panels: at 300 by 800 the side is 270, not 336.
    const float side = std::min(w - 2 * pad, h * 0.42f);
    RectTransform& art = UiBuilder::Element(inside, "Art");
    art.Place({0.5f, 1}, {0, -top}, {side, side});
    HouseAdArtwork::Picture(art, ad.art, side);
    top += side + pad * 0.3f;

    Text& headline = AdCreativeParts::Headline(inside, ad, h * 0.075f);
    headline.rectTransform().Place({0.5f, 1}, {0, -top}, {w - 2 * pad, h * 0.13f});
    top += h * 0.13f;
    Text& copy = AdCreativeParts::Copy(inside, ad, h * 0.045f);
    copy.rectTransform().Place({0.5f, 1}, {0, -top}, {w - 2 * pad, h * 0.11f});

    const Vector2 cta{w - 2 * pad, h * 0.12f};
    engine::Button& action = AdCreativeParts::CallToAction(inside, ad, cta, std::move(tap));
    action.rectTransform().Place({0.5f, 0}, {0, pad}, cta);
}

void PlacedAdView::Banner(RectTransform& area, const Vector2& units, const HouseAd& ad,
                          AdCreativeParts::Action tap) {
    const float w = units.x, h = units.y;
    const float pad = h * 0.1f;
    Image& backdrop = AdCreativeParts::Backdrop(area, ad.art, h * 0.12f, tap);
    LiftOffTheGame(backdrop);
    RectTransform& inside = backdrop.rectTransform();

    UiBuilder ui;
    const float tile = h - 2 * pad;
    Image& frame = ui.RoundedImage(inside, "Tile", Color(1, 1, 1, 0.16f), tile * 0.2f);
    // Lets a tap on the tile through to the backdrop, which carries the action.
    frame.raycastTarget = false;
    frame.rectTransform().Place({0, 0.5f}, {pad, 0}, {tile, tile});
    HouseAdArtwork::Picture(frame.rectTransform(), ad.art, tile * 1.1f);

    // Both bounds scale with h, so they stay in order for std::clamp. At 800 by 100 the button is
    // 208 wide.
    const Vector2 cta{std::clamp(w * 0.26f, h * 1.4f, h * 3.2f), h * 0.52f};
    engine::Button& action = AdCreativeParts::CallToAction(inside, ad, cta, tap);
    action.rectTransform().Place({1, 0.5f}, {-pad * 1.4f, 0}, cta);

    const float left = pad * 2 + tile;
    // At 800 by 100 this leaves 462 units for text; the floor of h keeps the width positive when
    // the strip is short.
    const float span = std::max(w - left - cta.x - pad * 3, h);
    Text& headline = AdCreativeParts::Headline(inside, ad, h * 0.27f);
    headline.alignment = TextAnchor::LowerLeft;
    headline.wrap = false;
    // The headline and copy boxes meet at the middle line, and their alignments draw both texts
    // towards it.
    headline.rectTransform().Place({0, 0.5f}, {left, h * 0.17f}, {span, h * 0.34f});
    Text& copy = AdCreativeParts::Copy(inside, ad, h * 0.17f);
    copy.alignment = TextAnchor::UpperLeft;
    copy.rectTransform().Place({0, 0.5f}, {left, -h * 0.17f}, {span, h * 0.34f});

    const float badge = std::clamp(h * 0.2f, 20.0f, 40.0f);
    // Made last so that it draws over the tile's corner.
    Image& marker = AdCreativeParts::Badge(inside, ad.test, badge);
    marker.rectTransform().Place({0, 1}, {pad * 0.4f, -pad * 0.4f},
                                 marker.rectTransform().sizeDelta());
}
