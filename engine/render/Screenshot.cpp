/*
 * Reads the picture back from GL and writes it as a PNG. Capture() flips the rows and makes them
 * opaque; WritePng() accepts an image only when its byte count matches its size.
 */
#include "engine/render/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace engine {

PixelImage Screenshot::Capture(int width, int height) {
    PixelImage image;
    image.width = width;
    image.height = height;
    std::vector<std::uint8_t> rows(std::size_t(width) * std::size_t(height) * 4);
    // No padding between rows, since the copy below steps by exactly four bytes per pixel.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads from the bottom row up; the picture's alpha is meaningless on screen.
    image.pixels.resize(rows.size());
    const std::size_t stride = std::size_t(width) * 4;
    // With a height of 3, picture row 0 comes from GL row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.pixels.data() + std::size_t(y) * stride,
                    rows.data() + std::size_t(height - 1 - y) * stride, stride);
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

bool Screenshot::WritePng(const std::string& path, const PixelImage& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 4) {
        error = "no picture to write";
        return false;
    }
    // Cleared so that an older failure is not reported as this one's reason; if it stays zero, the
    // message names only the path.
    errno = 0;
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(),
                        image.width * 4)) {
        error =
            "cannot write '" + path + "'" + (errno ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    return true;
}

}  // namespace engine
