#include "engine/ui/UiAtlas.h"

#include <algorithm>
#include <climits>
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

bool UiAtlas::IsCoverage(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        if ((rgba[i] & rgba[i + 1] & rgba[i + 2]) != 255) return false;
    return true;
}

void UiAtlas::AddPage(Content content) {
    const int size = PageSize(content);
    const TextureFormat format =
        content == Content::Coverage ? TextureFormat::R8 : TextureFormat::Rgba8;
    const std::size_t bytes =
        std::size_t(size) * std::size_t(size) * std::size_t(content == Content::Coverage ? 1 : 4);
    PageData page;
    page.content = content;
    // Clear, so the padding around every region never bleeds into its neighbours.
    page.texture =
        std::make_shared<Texture>(size, size, format, std::vector<std::uint8_t>(bytes, 0));
    page.texture->filter = TextureFilter::Linear;
    page.texture->wrap = TextureWrap::Clamp;
    // Glyphs and panels are drawn near their own size; mipmaps of a page this large would
    // cost a rebuild on every upload.
    page.texture->mipmaps = false;
    page.texture->name = "UiAtlas" + std::to_string(pages_.size());
    page.skyline.push_back({0, 0, size});
    pages_.push_back(std::move(page));
}

bool UiAtlas::AllocateIn(PageData& page, int width, int height, int& x, int& y) {
    const int size = PageSize(page.content);
    const int w = width + 2 * kPadding, h = height + 2 * kPadding;
    std::vector<Span>& sky = page.skyline;
    // The place whose bottom edge is highest up the page, the leftmost of equals: small
    // regions settle into the steps that tall ones leave.
    std::size_t best = sky.size();
    int bestBottom = INT_MAX, bestY = 0;
    for (std::size_t i = 0; i < sky.size() && sky[i].x + w <= size; ++i) {
        int top = 0;
        for (std::size_t j = i; j < sky.size() && sky[j].x < sky[i].x + w; ++j)
            top = std::max(top, sky[j].y);
        if (top + h > size || top + h >= bestBottom) continue;
        best = i;
        bestBottom = top + h;
        bestY = top;
    }
    if (best == sky.size()) return false;
    const int left = sky[best].x, right = left + w;
    // The new step replaces what it covers; a step it only partly covers keeps the rest.
    auto first = sky.begin() + std::ptrdiff_t(best);
    auto last = first;
    while (last != sky.end() && last->x + last->width <= right) ++last;
    if (last != sky.end() && last->x < right) {
        last->width -= right - last->x;
        last->x = right;
    }
    first = sky.erase(first, last);
    first = sky.insert(first, {left, bestBottom, w});
    // Neighbours at the same depth become one step, so the skyline stays short.
    std::vector<Span> merged;
    merged.reserve(sky.size());
    for (const Span& s : sky) {
        if (!merged.empty() && merged.back().y == s.y)
            merged.back().width += s.width;
        else
            merged.push_back(s);
    }
    sky = std::move(merged);
    x = left + kPadding;
    y = bestY + kPadding;
    return true;
}

UiAtlas::Region UiAtlas::Allocate(int width, int height, Content content) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const int size = PageSize(content);
    if (width + 2 * kPadding > size || height + 2 * kPadding > size) return {};
    int x = 0, y = 0;
    int page = -1;
    // Earlier pages still take what fits in their gaps.
    for (std::size_t i = 0; i < pages_.size() && page < 0; ++i)
        if (pages_[i].content == content && AllocateIn(pages_[i], width, height, x, y))
            page = int(i);
    if (page < 0) {
        AddPage(content);
        page = int(pages_.size()) - 1;
        AllocateIn(pages_.back(), width, height, x, y);
    }
    Region r;
    r.page = page;
    r.x = x;
    r.y = y;
    r.width = width;
    r.height = height;
    const float s = 1.0f / float(size);
    r.uv = {float(x) * s, 1.0f - float(y + height) * s, float(width) * s, float(height) * s};
    return r;
}

void UiAtlas::Write(const Region& region, std::vector<std::uint8_t> rgba) {
    const std::size_t pixels = std::size_t(region.width) * std::size_t(region.height);
    if (!region.valid() || rgba.size() != pixels * 4) return;
    PageData& page = pages_[std::size_t(region.page)];
    if (page.content == Content::Coverage) {
        std::vector<std::uint8_t> alpha(pixels);
        for (std::size_t i = 0; i < pixels; ++i) alpha[i] = rgba[i * 4 + 3];
        rgba = std::move(alpha);
    }
    page.pending.push_back({region, std::move(rgba)});
}

void UiAtlas::WriteCoverage(const Region& region, const std::uint8_t* coverage, int stride) {
    if (!region.valid()) return;
    PageData& page = pages_[std::size_t(region.page)];
    const std::size_t w = std::size_t(region.width);
    const bool colour = page.content == Content::Colour;
    std::vector<std::uint8_t> pixels(w * std::size_t(region.height) * (colour ? 4 : 1), 255);
    for (int y = 0; y < region.height; ++y)
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint8_t a = coverage[std::size_t(y) * std::size_t(stride) + x];
            if (colour)
                pixels[(std::size_t(y) * w + x) * 4 + 3] = a;
            else
                pixels[std::size_t(y) * w + x] = a;
        }
    page.pending.push_back({region, std::move(pixels)});
}

void UiAtlas::Upload() {
    // In place, one rectangle each: a page is neither copied nor sent whole again.
    for (PageData& page : pages_) {
        for (const PendingWrite& w : page.pending)
            page.texture->WriteRegion({w.region.x, w.region.y, w.region.width, w.region.height},
                                      w.pixels.data(), w.pixels.size());
        page.pending.clear();
    }
}

}  // namespace engine
