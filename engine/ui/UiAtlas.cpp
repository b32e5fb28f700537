#include "engine/ui/UiAtlas.h"

#include <algorithm>
#include <string>

#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr int kPadding = 1;

}  // namespace

UiAtlas& UiAtlas::Shared() {
    static UiAtlas atlas;
    return atlas;
}

void UiAtlas::AddPage() {
    PageData page;
    // Clear, so the padding around every region never bleeds into its neighbours.
    page.texture = std::make_shared<Texture>(
        kPageSize, kPageSize, TextureFormat::Rgba8,
        std::vector<std::uint8_t>(std::size_t(kPageSize) * kPageSize * 4, 0));
    page.texture->filter = TextureFilter::Linear;
    page.texture->wrap = TextureWrap::Clamp;
    // Glyphs and panels are drawn near their own size; mipmaps of a page this large would
    // cost a rebuild on every upload.
    page.texture->mipmaps = false;
    page.texture->name = "UiAtlas" + std::to_string(pages_.size());
    pages_.push_back(std::move(page));
}

bool UiAtlas::AllocateIn(PageData& page, int width, int height, int& x, int& y) {
    const int w = width + 2 * kPadding, h = height + 2 * kPadding;
    // The lowest shelf that fits, without wasting more than a third of its height.
    Shelf* best = nullptr;
    for (Shelf& s : page.shelves) {
        if (s.height < h || s.height > h + h / 3 + 2 || s.x + w > kPageSize) continue;
        if (!best || s.height < best->height) best = &s;
    }
    if (!best) {
        if (page.nextShelfY + h > kPageSize) return false;
        page.shelves.push_back({page.nextShelfY, h, 0});
        page.nextShelfY += h;
        best = &page.shelves.back();
    }
    x = best->x + kPadding;
    y = best->y + kPadding;
    best->x += w;
    return true;
}

UiAtlas::Region UiAtlas::Allocate(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width + 2 * kPadding > kPageSize || height + 2 * kPadding > kPageSize) return {};
    if (pages_.empty()) AddPage();
    int x = 0, y = 0;
    int page = int(pages_.size()) - 1;
    if (!AllocateIn(pages_.back(), width, height, x, y)) {
        AddPage();
        page = int(pages_.size()) - 1;
        AllocateIn(pages_.back(), width, height, x, y);
    }
    Region r;
    r.page = page;
    r.x = x;
    r.y = y;
    r.width = width;
    r.height = height;
    const float s = 1.0f / float(kPageSize);
    r.uv = {float(x) * s, 1.0f - float(y + height) * s, float(width) * s, float(height) * s};
    return r;
}

void UiAtlas::Write(const Region& region, std::vector<std::uint8_t> rgba) {
    if (!region.valid() ||
        rgba.size() != std::size_t(region.width) * std::size_t(region.height) * 4)
        return;
    pages_[std::size_t(region.page)].pending.push_back({region, std::move(rgba)});
}

void UiAtlas::WriteCoverage(const Region& region, const std::uint8_t* coverage, int stride) {
    if (!region.valid()) return;
    std::vector<std::uint8_t> rgba(std::size_t(region.width) * std::size_t(region.height) * 4);
    for (int y = 0; y < region.height; ++y)
        for (int x = 0; x < region.width; ++x) {
            std::uint8_t* p =
                &rgba[(std::size_t(y) * std::size_t(region.width) + std::size_t(x)) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = coverage[y * stride + x];
        }
    Write(region, std::move(rgba));
}

void UiAtlas::Upload() {
    // In place, one rectangle each: a page is neither copied nor sent whole again.
    for (PageData& page : pages_) {
        for (const PendingWrite& w : page.pending)
            page.texture->WriteRegion({w.region.x, w.region.y, w.region.width, w.region.height},
                                      w.rgba.data(), w.rgba.size());
        page.pending.clear();
    }
}

}  // namespace engine
