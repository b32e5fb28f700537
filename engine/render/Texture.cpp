#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

std::size_t ByteCount(int width, int height, TextureFormat format) {
    return std::size_t(width) * std::size_t(height) * (format == TextureFormat::Rgba8 ? 4 : 1);
}

}  // namespace

Texture::Texture(int width, int height, TextureFormat format, std::vector<std::uint8_t> pixels)
    : width_(width), height_(height), format_(format) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("a texture needs a positive size, not " +
                                    std::to_string(width) + "x" + std::to_string(height));
    if (pixels.empty()) pixels.assign(ByteCount(width, height, format), 255);
    SetPixels(std::move(pixels));
}

Texture::Texture(GpuOnly, int width, int height)
    : width_(width), height_(height), format_(TextureFormat::Rgba8), gpuOnly_(true) {
    mipmaps = false;
    wrap = TextureWrap::Clamp;
}

std::shared_ptr<Texture> Texture::Solid(const Color& color) {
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
    ++version_;
}

}  // namespace engine
