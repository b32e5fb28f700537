#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

enum class TextureFormat {
    Rgba8,  // four bytes a pixel
    R8,     // one byte a pixel, read as white with that alpha (font atlases, masks)
};

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Repeat, Clamp };

// A picture as data. Rows are stored top row first, as image files do; the renderer
// uploads it on first use (and again after SetPixels) so that texture coordinate (0, 0) is
// the bottom-left of the picture, the same way up as a render texture. Holds no GL object
// itself, so textures can be made before any window exists and outlive the renderer.
class Texture {
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba8,
            std::vector<std::uint8_t> pixels = {});
    static std::shared_ptr<Texture> Solid(const Color& color);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int bytesPerPixel() const { return format_ == TextureFormat::Rgba8 ? 4 : 1; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Throws std::invalid_argument when the size does not match width x height.
    void SetPixels(std::vector<std::uint8_t> pixels);
    // A texture whose pixels only the GPU holds (a render texture's colour).
    bool gpuOnly() const { return gpuOnly_; }

    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Repeat;
    bool mipmaps = true;
    std::string name;

    // Bumped by SetPixels, so the renderer knows to upload again.
    std::uint64_t version() const { return version_; }

private:
    friend class RenderTexture;
    struct GpuOnly {};
    Texture(GpuOnly, int width, int height);

    int width_;
    int height_;
    TextureFormat format_;
    std::vector<std::uint8_t> pixels_;
    bool gpuOnly_ = false;
    std::uint64_t version_ = 1;
};

}  // namespace engine
