/*
 * Holds a picture's bytes and a record of what changed in them, so a reader that remembers a
 * version can ask for just the newer parts. SetPixels replaces everything and empties the edit
 * list, while WriteRegion copies a rectangle in and appends it to that list. Both take their
 * number from one rising counter, which ChangedSince compares with the caller's. Textures built as
 * GPU-only refuse both kinds of write.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace engine {
namespace {

// The sides are widened before multiplying, so a large picture does not overflow int.
std::size_t ByteCount(int width, int height, TextureFormat format) {
    return std::size_t(width) * std::size_t(height) * (format == TextureFormat::Rgba8 ? 4 : 1);
}

// Beyond this many rectangles since the renderer last looked, sending the whole picture
// once is as cheap as replaying them.
constexpr std::size_t kMaxEdits = 256;

}  // namespace

Texture::Texture(int width, int height, TextureFormat format, std::vector<std::uint8_t> pixels)
    : width_(width), height_(height), format_(format) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("a texture needs a positive size, not " +
                                    std::to_string(width) + "x" + std::to_string(height));
    // No pixels given means every byte is 255: opaque white in Rgba8, full alpha in R8.
    if (pixels.empty()) pixels.assign(ByteCount(width, height, format), 255);
    SetPixels(std::move(pixels));
}

Texture::Texture(GpuOnly, int width, int height)
    : width_(width), height_(height), format_(TextureFormat::Rgba8), gpuOnly_(true) {
    mipmaps = false;
    wrap = TextureWrap::Clamp;
}

std::shared_ptr<Texture> Texture::Solid(const Color& color) {
    // Clamps before scaling so the result fits a byte, and rounds to nearest: 0.5 gives 127.5,
    // stored as 128.
    auto byte = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    auto texture = std::make_shared<Texture>(
        1, 1, TextureFormat::Rgba8,
        std::vector<std::uint8_t>{byte(color.r), byte(color.g), byte(color.b), byte(color.a)});
    texture->mipmaps = false;
    return texture;
}

void Texture::SetPixels(std::vector<std::uint8_t> pixels) {
    if (gpuOnly_) throw std::logic_error("a render texture's pixels live on the GPU");
    std::size_t expected = ByteCount(width_, height_, format_);
    if (pixels.size() != expected)
        throw std::invalid_argument("texture of " + std::to_string(width_) + "x" +
                                    std::to_string(height_) + " needs " + std::to_string(expected) +
                                    " bytes, got " + std::to_string(pixels.size()));
    pixels_ = std::move(pixels);
    // Readers holding any earlier version must now take the whole picture, which is why the
    // rectangles before it can be forgotten.
    wholeVersion_ = ++version_;
    edits_.clear();
}

void Texture::WriteRegion(const PixelRect& rect, const std::uint8_t* pixels, std::size_t size) {
    if (gpuOnly_) throw std::logic_error("a render texture's pixels live on the GPU");
    // Subtracting the rectangle's size from the texture's, rather than adding it to x or y, keeps
    // a huge offset from overflowing.
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.x > width_ - rect.width || rect.y > height_ - rect.height)
        throw std::invalid_argument(
            "region " + std::to_string(rect.width) + "x" + std::to_string(rect.height) + " at " +
            std::to_string(rect.x) + "," + std::to_string(rect.y) + " is outside the " +
            std::to_string(width_) + "x" + std::to_string(height_) + " texture");
    if (!pixels || size != ByteCount(rect.width, rect.height, format_))
        throw std::invalid_argument("region of " + std::to_string(rect.width) + "x" +
                                    std::to_string(rect.height) + " needs " +
                                    std::to_string(ByteCount(rect.width, rect.height, format_)) +
                                    " bytes, got " + std::to_string(size));
    const std::size_t pixel = std::size_t(bytesPerPixel());
    const std::size_t row = std::size_t(rect.width) * pixel;
    for (int r = 0; r < rect.height; ++r)
        std::memcpy(
            &pixels_[(std::size_t(rect.y + r) * std::size_t(width_) + std::size_t(rect.x)) * pixel],
            pixels + std::size_t(r) * row, row);
    // Drops the older half at once, so the shift is paid once in 128 writes rather than on each
    // one past the bound.
    if (edits_.size() >= kMaxEdits) edits_.erase(edits_.begin(), edits_.begin() + kMaxEdits / 2);
    edits_.push_back({++version_, rect});
}

// With edits 6, 7 and 8 kept, since = 6 yields the rectangles of 7 and 8, and since = 5 all three;
// since = 4 returns false, because edit 5 is lost. True with no rectangles means nothing changed.
bool Texture::ChangedSince(std::uint64_t since, std::vector<PixelRect>& rects) const {
    rects.clear();
    if (since < wholeVersion_) return false;
    // Rectangles dropped from the front leave a gap after `since` that nothing can fill.
    if (!edits_.empty() && edits_.front().version > since + 1) return false;
    for (const Edit& e : edits_)
        if (e.version > since) rects.push_back(e.rect);
    return true;
}

}  // namespace engine
