#pragma once

#include "engine/render/Color.h"
#include "game/ads/HouseAd.h"

namespace engine {
class RectTransform;
}

// How each house creative looks: its colours and its picture. The pictures are drawn from
// the UI toolkit's shapes and icons, so the adverts need no image files and stay sharp on
// every screen.
class HouseAdArtwork {
public:
    struct Theme {
        engine::Color deep;    // the backdrop's bottom
        engine::Color bright;  // the backdrop's top
        engine::Color accent;  // highlights and the price tag
        engine::Color action;  // the call-to-action button, and the top of its gradient
        engine::Color actionTop;
    };

    static const Theme& ThemeOf(HouseAdArt art);

    // The creative's picture on a transparent square of side canvas units, centred in
    // parent. It takes no taps: the advert under it does.
    static engine::RectTransform& Picture(engine::RectTransform& parent, HouseAdArt art,
                                          float side);
};
