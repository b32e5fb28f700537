/*
 * Turns a banner configuration into pixels, limiting the size first so that the clamp's upper
 * bound cannot fall below zero.
 */
#include "game/ads/BannerPlacement.h"

#include <algorithm>

AdRect BannerPlacement::Resolve(ScreenSize screen) const {
    AdRect rect;
    rect.width = width > 0 ? std::min(width, screen.width) : screen.width;
    rect.height =
        height > 0 ? std::min(height, screen.height) : std::min(kDefaultHeight, screen.height);
    const std::int32_t margin = std::max(marginLeft, 0);
    // Centred, 600 wide on 1920 with margin 100: 660 + 100 = 760.
    const std::int32_t x = horizontal == 1 ? margin : (screen.width - rect.width) / 2 + margin;
    rect.x = std::clamp(x, 0, screen.width - rect.width);
    rect.y = vertical == 1 ? 0 : screen.height - rect.height;
    return rect;
}
