#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture in memory: RGBA bytes, top row first (as PNG files store them).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

class Screenshot {
public:
    // The framebuffer bound for reading (the window's back buffer by default) as it is now.
    static PixelImage Capture(int width, int height);
    // False, with the reason in error, when the file cannot be written.
    static bool WritePng(const std::string& path, const PixelImage& image, std::string& error);
};

}  // namespace engine
