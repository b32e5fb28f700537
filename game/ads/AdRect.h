#pragma once

#include <cstdint>

// A rectangle on the screen in whole pixels, origin at the top left, y growing downwards
// (the advertising SDK's convention, not the engine's).
struct AdRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    friend bool operator==(const AdRect&, const AdRect&) = default;
};
