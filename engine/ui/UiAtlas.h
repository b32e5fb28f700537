#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Batch2D.h"

namespace engine {

class Texture;

// The pictures the UI draws most (glyphs of every font size, the built-in rounded panels,
// frames and icons) packed into large pages, so that a whole canvas of them goes to the GPU
// in one draw call. Nearly all of them are white with a coverage, so they share one-byte
// pages read as white with that alpha; the few coloured pictures go to smaller RGBA pages
// of their own. Regions are packed along a skyline (each one as high up as it fits); a full
// page starts another. Pixels written during a frame reach the page textures in Upload.
class UiAtlas {
public:
    enum class Content {
        Coverage,  // white pixels whose alpha is all that varies: one byte a pixel
        Colour,    // anything else: four bytes a pixel
    };
    // A level's HUD fills most of one coverage page of 1536² (2.4 MB, and as much again on
    // the GPU); the menus and a level together spill onto a second one.
    static constexpr int kCoveragePageSize = 1536;
    static constexpr int kColourPageSize = 1024;
    static constexpr int PageSize(Content content) {
        return content == Content::Coverage ? kCoveragePageSize : kColourPageSize;
    }

    struct Region {
        int page = -1;
        int x = 0, y = 0, width = 0, height = 0;  // pixels, y from the top row
        Rect uv;                                  // 0..1 from the bottom-left
        bool valid() const { return page >= 0; }
    };

    // The process-wide atlas the UI shares.
    static UiAtlas& Shared();

    UiAtlas() = default;
    UiAtlas(const UiAtlas&) = delete;
    UiAtlas& operator=(const UiAtlas&) = delete;

    // True when every pixel of these RGBA bytes is white, so only the alpha needs keeping.
    static bool IsCoverage(const std::vector<std::uint8_t>& rgba);

    // Room for width x height pixels with a clear pixel around it on a page for that
    // content; invalid when it is larger than such a page.
    Region Allocate(int width, int height, Content content = Content::Coverage);
    // RGBA pixels for a region, rows top first; a coverage region keeps their alpha.
    void Write(const Region& region, std::vector<std::uint8_t> rgba);
    // White pixels with this coverage as alpha (a glyph), rows top first.
    void WriteCoverage(const Region& region, const std::uint8_t* coverage, int stride);
    // Sends what was written since the last call to the page textures.
    void Upload();

    int pageCount() const { return int(pages_.size()); }
    const std::shared_ptr<Texture>& Page(int index) const {
        return pages_[std::size_t(index)].texture;
    }
    Content PageContent(int index) const { return pages_[std::size_t(index)].content; }

private:
    // One step of the skyline: from x, width pixels wide, the page is taken down to y.
    struct Span {
        int x, y, width;
    };
    struct PendingWrite {
        Region region;
        std::vector<std::uint8_t> pixels;  // in the page's own format
    };
    struct PageData {
        std::shared_ptr<Texture> texture;
        Content content;
        std::vector<Span> skyline;
        std::vector<PendingWrite> pending;
    };
    static bool AllocateIn(PageData& page, int width, int height, int& x, int& y);
    void AddPage(Content content);

    std::vector<PageData> pages_;
};

}  // namespace engine
