#pragma once

#include <cstdint>

#include "game/ads/AdRect.h"
#include "game/ads/AdScreen.h"

// Where the next banner goes, as the game configured it. A size or margin of -1 takes the
// default: the full screen width, a 140-pixel strip, no margin. vertical 1 puts the strip at
// the top edge and any other value at the bottom; horizontal 1 starts it marginLeft pixels
// from the left edge and any other value centres it, shifted right by marginLeft.
struct BannerPlacement {
    static constexpr std::int32_t kDefaultHeight = 140;

    std::int32_t width = -1;
    std::int32_t height = -1;
    std::int32_t marginLeft = -1;
    std::int32_t vertical = 0;
    std::int32_t horizontal = 0;

    // The strip on this screen, kept inside it.
    AdRect Resolve(ScreenSize screen) const;
};
