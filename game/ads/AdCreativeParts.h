#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "game/ads/HouseAd.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The pieces every house advert is made of, whatever its size: the backdrop in the
// creative's colours, the "AD" marker, the game's name, the headline and its line of copy,
// and the call-to-action button. Sizes are canvas units.
class AdCreativeParts {
public:
    using Action = std::function<void()>;

    // The creative's gradient filling parent, with light streaks across it (clipped to
    // it); a tap on it is a tap on the advert.
    static engine::Image& Backdrop(engine::RectTransform& parent, HouseAdArt art, float radius,
                                   Action tap);
    // "AD" on a yellow tag, "TEST AD" for a creative served in the test environment.
    static engine::Image& Badge(engine::RectTransform& parent, bool test, float height);
    // SKYSTUNT as the game's logo writes it.
    static engine::Text& Brand(engine::RectTransform& parent, float fontSize);
    static engine::Text& Headline(engine::RectTransform& parent, const HouseAd& ad, float fontSize);
    static engine::Text& Copy(engine::RectTransform& parent, const HouseAd& ad, float fontSize);
    // A circle's outline, thickness units wide, diameter units across.
    static engine::Image& Ring(engine::RectTransform& parent, const char* name,
                               const engine::Color& color, float diameter, float thickness);
    // Calls tap on each click of the button (nothing when tap is empty).
    static void OnTap(engine::Button& button, Action tap);
    // A bright pill with the creative's words and a chevron, breathing gently so the eye
    // finds it.
    static engine::Button& CallToAction(engine::RectTransform& parent, const HouseAd& ad,
                                        const engine::Vector2& size, Action tap);
};
