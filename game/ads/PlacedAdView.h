#pragma once

#include "engine/core/Math.h"
#include "game/ads/AdCreativeParts.h"
#include "game/ads/HouseAd.h"

namespace engine {
class RectTransform;
}

// The house adverts that take a part of the screen and leave the game playable around
// them: a native panel in the rectangle the game gave, and a banner strip. Each fills
// area, whose size is units canvas units, and lays its parts out for that size, so a
// square panel, a tall one and a thin strip all read well.
class PlacedAdView {
public:
    // The marker, the picture, the headline and copy, and a wide call-to-action.
    static void Native(engine::RectTransform& area, const engine::Vector2& units, const HouseAd& ad,
                       AdCreativeParts::Action tap);
    // A strip: the picture on a tile, the headline and copy, the call-to-action at the end.
    static void Banner(engine::RectTransform& area, const engine::Vector2& units, const HouseAd& ad,
                       AdCreativeParts::Action tap);
};
