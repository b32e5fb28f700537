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

// A rectangle of a texture's pixels, y counted from the top row as the pixels are stored.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};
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
    // Writes rect.width x rect.height pixels (rows top first, packed) into the picture in
    // place, so a texture that grows a piece at a time (an atlas) is neither copied whole
    // nor sent whole to the GPU again. Throws std::invalid_argument for a rectangle outside
    // the picture or a byte count that does not match it.
    void WriteRegion(const PixelRect& rect, const std::uint8_t* pixels, std::size_t size);
    // The rectangles written since version `since`, oldest first, in `rects`; false when the
    // picture was replaced whole since then, or changed too often to tell: all of it is new.
    bool ChangedSince(std::uint64_t since, std::vector<PixelRect>& rects) const;
    // A texture whose pixels only the GPU holds (a render texture's colour).
    bool gpuOnly() const { return gpuOnly_; }

    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Repeat;
    bool mipmaps = true;
    std::string name;

    // Bumped by SetPixels and WriteRegion, so the renderer knows to upload again.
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
    std::uint64_t wholeVersion_ = 1;  // the version SetPixels last made
    struct Edit {
        std::uint64_t version;
        PixelRect rect;
    };
    std::vector<Edit> edits_;  // since wholeVersion_, the oldest dropped past a bound
};

}  // namespace engine
