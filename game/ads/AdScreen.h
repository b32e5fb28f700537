#pragma once

#include <cstdint>
#include <functional>

struct ScreenSize {
    std::int32_t width = 1920;
    std::int32_t height = 1080;
};

// The size of the screen adverts are placed on, in pixels. While adverts are drawn, it is
// the screen their canvas covers, in the pixels of a phone 1080 tall (the window's shape,
// so a resized window moves the next native advert with it); otherwise it is the UI's
// 1920x1080 reference, which is also the size headless runs lay adverts out on. Main
// thread only.
class AdScreen {
public:
    using Source = std::function<ScreenSize()>;

    static ScreenSize Current();
    // Follows a live size; empty goes back to the reference. While the source reports no
    // area (a minimised window), the last size it reported holds.
    static void Follow(Source source);
};
