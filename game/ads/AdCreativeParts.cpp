/*
 * Builds the pieces an advert is assembled from, each created under the parent it is given and
 * returned by reference for the caller to adjust. The advert's art picks the theme colours of the
 * backdrop and the button, and both hand their tap action to OnTap. The ring, badge and light
 * streaks ignore raycasts, so they don't take taps from the surface beneath them.
 */
#include "game/ads/AdCreativeParts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSprites.h"
#include "game/ads/HouseAdArtwork.h"

using engine::Button;
using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::UiBuilder;
using engine::Vector2;
using engine::Colors::Hex;

namespace {

const Color kInk = Hex(0x14182b);
const Color kTag = Hex(0xffd23f);
const Color kOutline = Color(0.02f, 0.03f, 0.1f, 0.55f);

}  // namespace

// The listener keeps its own copy of the action, and an empty action makes the tap do nothing.
void AdCreativeParts::OnTap(Button& button, Action tap) {
    button.onClick.AddListener([tap = std::move(tap)] {
        if (tap) tap();
    });
}

Image& AdCreativeParts::Ring(RectTransform& parent, const char* name, const Color& color,
                             float diameter, float thickness) {
    const float radius = diameter * 0.5f;
    Image& ring = UiBuilder().RoundedImage(parent, name, color, radius);
    // With a diameter of 100 and a sprite scale of 2, radius is 50 and pixels 100, so the
    // multiplier is 2 and 100 / 2 gives back 50 units. Taking the multiplier from the rounded
    // pixel count keeps that true when rounding or the minimum of 2 changes the count. The
    // diameter must be above 0, as radius is a divisor.
    const float scale = UiBuilder::SpriteScale();
    const int pixels = std::max(2, int(std::lround(radius * scale)));
    ring.sprite =
        engine::UiSprites::RoundedFrame(pixels, std::max(1, int(std::lround(thickness * scale))));
    ring.pixelsPerUnitMultiplier = float(pixels) / radius;
    ring.rectTransform().SetSizeDelta({diameter, diameter});
    ring.raycastTarget = false;
    return ring;
}

Image& AdCreativeParts::Backdrop(RectTransform& parent, HouseAdArt art, float radius, Action tap) {
    const HouseAdArtwork::Theme& theme = HouseAdArtwork::ThemeOf(art);
    UiBuilder ui;
    // A radius below 1 is raised to 1, so square corners come out very slightly rounded.
    Image& backdrop =
        ui.RoundedImage(parent, "Backdrop", theme.deep, std::max(radius, 1.0f), theme.bright);
    RectTransform& r = backdrop.rectTransform();
    r.Stretch();
    r.gameObject().AddComponent<engine::RectMask>();
    // Broad diagonal bands of light: the advert reads as printed, not as a flat box.
    struct Streak {
        float at, width, alpha;
    };
    for (const Streak& s :
         {Streak{0.28f, 0.16f, 0.07f}, Streak{0.52f, 0.05f, 0.09f}, Streak{0.78f, 0.10f, 0.05f}}) {
        RectTransform& band = UiBuilder::Element(r, "Streak");
        // The band is centred on its share of the advert's width: 0.28 with a width of 0.16 runs
        // from 0.20 to 0.36. Anchors from -1 to 2 make it three times the advert's height, which
        // leaves an overhang for the tilt; the mask cuts that off.
        band.SetAnchors({s.at - s.width * 0.5f, -1}, {s.at + s.width * 0.5f, 2});
        band.SetSizeDelta({0, 0});
        band.transform().SetLocalRotation(engine::Math::AngleAxis(-24, engine::Vec3::forward));
        Image& light = band.gameObject().AddComponent<Image>();
        light.color = Color(1, 1, 1, s.alpha);
        light.raycastTarget = false;
    }
    Button& surface = r.gameObject().AddComponent<Button>();
    // The whole advert is one tap target: no tint, no keyboard stop of its own.
    surface.colors.highlighted = surface.colors.pressed = surface.colors.selected =
        engine::Colors::white;
    surface.navigable = false;
    OnTap(surface, std::move(tap));
    return backdrop;
}

Image& AdCreativeParts::Badge(RectTransform& parent, bool test, float height) {
    UiBuilder ui;
    Image& tag = ui.RoundedImage(parent, "Badge", kTag, height * 0.3f, Hex(0xffe68a));
    tag.raycastTarget = false;
    // At a height of 20 the tag is 84 wide for the test wording and 38 for the short one.
    tag.rectTransform().SetSizeDelta({height * (test ? 4.2f : 1.9f), height});
    Text& label =
        ui.Label(tag.rectTransform(), "Text", test ? "TEST AD" : "AD", height * 0.62f, kInk);
    label.bold = true;
    label.shadowColor = engine::Colors::clear;
    label.wrap = false;
    label.rectTransform().Stretch();
    return tag;
}

Text& AdCreativeParts::Brand(RectTransform& parent, float fontSize) {
    UiBuilder ui;
    Text& brand = ui.Label(parent, "Brand", "SKY<color=#ffc640>STUNT</color>", fontSize);
    brand.bold = true;
    brand.wrap = false;
    brand.outlineColor = kOutline;
    brand.outlineWidth = 3;
    return brand;
}

Text& AdCreativeParts::Headline(RectTransform& parent, const HouseAd& ad, float fontSize) {
    UiBuilder ui;
    Text& title = ui.Label(parent, "Headline", ad.title, fontSize);
    title.bold = true;
    title.bestFit = true;
    // The smallest size may not exceed the starting size: a fontSize of 40 gives 18, one of 12
    // gives 12.
    title.minSize = std::min(fontSize, 18.0f);
    title.outlineColor = kOutline;
    title.outlineWidth = 4;
    title.shadowOffset = {0, -5};
    return title;
}

Text& AdCreativeParts::Copy(RectTransform& parent, const HouseAd& ad, float fontSize) {
    UiBuilder ui;
    Text& copy = ui.Label(parent, "Copy", ad.body, fontSize, Hex(0xeef2ff));
    copy.bestFit = true;
    // Capped like the headline's, from 14 down.
    copy.minSize = std::min(fontSize, 14.0f);
    return copy;
}

Button& AdCreativeParts::CallToAction(RectTransform& parent, const HouseAd& ad, const Vector2& size,
                                      Action tap) {
    const HouseAdArtwork::Theme& theme = HouseAdArtwork::ThemeOf(ad.art);
    UiBuilder ui;
    Button& button =
        ui.MakeButton(parent, "CallToAction", ad.callToAction, UiBuilder::Tone::Primary, size);
    // Relies on MakeButton putting an Image on the button's own object.
    Image& face = *button.GetComponent<Image>();
    face.color = theme.action;
    face.gradientTop = theme.actionTop;
    face.shadowColor =
        Color(theme.action.r * 0.5f, theme.action.g * 0.5f, theme.action.b * 0.5f, 1);
    const float chevron = size.y * 0.5f;
    // For a height of 100 the chevron is 50, and the caption keeps 40 clear on the left and 50 +
    // 30 = 80 on the right, so its text stays off the arrow.
    if (engine::Transform* caption = button.transform().Find("Text"))
        caption->GetComponent<RectTransform>()->Stretch(size.y * 0.4f, 6, chevron + size.y * 0.3f,
                                                        6);
    Image& arrow =
        ui.Icon(button.rectTransform(), "Chevron", engine::UiIcon::ChevronRight, chevron);
    arrow.rectTransform().Place({1, 0.5f}, {-size.y * 0.28f, 0}, {chevron, chevron});
    auto& breathe = button.gameObject().AddComponent<engine::TweenScale>();
    breathe.from = {1, 1, 1};
    breathe.to = {1.05f, 1.05f, 1};
    breathe.duration = 0.8f;
    breathe.ease = engine::Ease::InOutSine;
    breathe.loop = engine::TweenAnimation::Loop::PingPong;
    // Unscaled time keeps the button pulsing while game time is slowed or stopped.
    breathe.unscaledTime = true;
    breathe.playOnEnable = true;
    OnTap(button, std::move(tap));
    return button;
}
