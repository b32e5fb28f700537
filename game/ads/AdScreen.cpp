/*
 * Answers with the last size that had an area, forgetting it whenever the source is changed.
 */
#include "game/ads/AdScreen.h"

#include <utility>

namespace {
AdScreen::Source source;
ScreenSize last;
}  // namespace

ScreenSize AdScreen::Current() {
    if (!source) return {};
    const ScreenSize now = source();
    if (now.width > 0 && now.height > 0) last = now;
    return last;
}

void AdScreen::Follow(Source followed) {
    source = std::move(followed);
    last = {};
}
