#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Batch2D.h"

namespace engine {

class Texture;

// The pictures the UI draws most (glyphs of every font size, the built-in rounded panels,
// frames and icons) packed into large RGBA pages, so that a whole canvas of them goes to
// the GPU in one draw call. Rows of regions ("shelves") fill a page; a full page starts
// another. Pixels written during a frame reach the page textures together in Upload.
class UiAtlas {
public:
    static constexpr int kPageSize = 2048;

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

    // Room for width x height pixels with a clear pixel around it; invalid when it is
    // larger than a page.
    Region Allocate(int width, int height);
    // RGBA pixels for a region, rows top first.
    void Write(const Region& region, std::vector<std::uint8_t> rgba);
    // White pixels with this coverage as alpha (a glyph), rows top first.
    void WriteCoverage(const Region& region, const std::uint8_t* coverage, int stride);
    // Sends what was written since the last call to the page textures.
    void Upload();

    int pageCount() const { return int(pages_.size()); }
    const std::shared_ptr<Texture>& Page(int index) const {
        return pages_[std::size_t(index)].texture;
    }

private:
    struct Shelf {
        int y, height, x;
    };
    struct PendingWrite {
        Region region;
        std::vector<std::uint8_t> rgba;
    };
    struct PageData {
        std::shared_ptr<Texture> texture;
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
        std::vector<PendingWrite> pending;
    };
    bool AllocateIn(PageData& page, int width, int height, int& x, int& y);
    void AddPage();

    std::vector<PageData> pages_;
};

}  // namespace engine
