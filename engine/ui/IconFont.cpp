/*
 * Loads a TrueType icon font through stb_truetype and turns single glyphs into square white
 * pictures whose alpha is the glyph's coverage. The constructor reads the whole file and keeps it
 * only if the font parses, so a null impl_ marks a font that answers requests with nothing. Has
 * guards Paint, which scales and places the glyph by the font's own metrics.
 */
#include "engine/ui/IconFont.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kMaterialIcons =
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

}  // namespace

// stbtt_fontinfo points into the font bytes instead of copying them, so data must live as long as
// info and stay unchanged.
struct IconFont::Impl {
    std::vector<std::uint8_t> data;
    stbtt_fontinfo info{};
};

IconFont& IconFont::Shared() {
    static IconFont font(kMaterialIcons);
    return font;
}

IconFont::IconFont(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    auto impl = std::make_unique<Impl>();
    if (in) impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset =
        impl->data.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        Log::Warning("UI icon font '" + path + "' cannot be read; icons are drawn as shapes");
        return;
    }
    impl_ = std::move(impl);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
IconFont::~IconFont() = default;

bool IconFont::Has(std::uint32_t codepoint) const {
    // Glyph 0 is the font's missing-glyph box, so it counts as not found.
    return impl_ && stbtt_FindGlyphIndex(&impl_->info, int(codepoint)) != 0;
}

std::vector<std::uint8_t> IconFont::Paint(std::uint32_t codepoint, int size) const {
    if (!Has(codepoint) || size <= 0) return {};
    const stbtt_fontinfo& info = impl_->info;
    const int glyph = stbtt_FindGlyphIndex(&info, int(codepoint));
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, float(size));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    std::vector<std::uint8_t> coverage(std::size_t(std::max(w, 0)) * std::size_t(std::max(h, 0)));
    if (!coverage.empty())
        stbtt_MakeGlyphBitmap(&info, coverage.data(), w, h, w, scale, scale, glyph);

    // The em square from the top of the ascent down: where the font's designers framed it.
    const int baseline = int(std::lround(float(ascent) * scale));
    std::vector<std::uint8_t> rgba(std::size_t(size) * std::size_t(size) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            // y0 is counted downwards from the baseline and is negative above it: with the
            // baseline on row 22 and y0 at -20, the glyph's first row lands on row 2.
            const int x = x0 + col, y = baseline + y0 + row;
            if (x < 0 || y < 0 || x >= size || y >= size) continue;
            rgba[(std::size_t(y) * std::size_t(size) + std::size_t(x)) * 4 + 3] =
                coverage[std::size_t(row) * std::size_t(w) + std::size_t(col)];
        }
    return rgba;
}

}  // namespace engine
