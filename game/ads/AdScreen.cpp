#include "game/ads/AdScreen.h"

namespace {
ScreenSize current;
}

ScreenSize AdScreen::Current() {
    return current;
}

void AdScreen::Set(ScreenSize size) {
    current = size;
}
