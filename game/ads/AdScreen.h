#pragma once

#include <cstdint>

struct ScreenSize {
    std::int32_t width = 1920;
    std::int32_t height = 1080;
};

// The size of the screen adverts are placed on, in pixels. The engine offers the game no
// screen query yet, so whoever owns the window keeps this current; until then it is the
// UI's 1920x1080 reference, which is also the size headless runs lay adverts out on.
// Main thread only.
class AdScreen {
public:
    static ScreenSize Current();
    static void Set(ScreenSize size);
};
