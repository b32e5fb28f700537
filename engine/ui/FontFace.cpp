/*
 * Turns font bytes into metrics, glyph numbers and atlas pictures. A character goes through
 * GlyphIndex first, and the number it gives is what Advance, Kerning and GlyphBitmap take. Answers
 * from a real font are computed on first request and cached, except kerning that involves a glyph
 * number of 128 or more, which is asked of stb every time. A face without an Impl is the box face,
 * so methods test boxes_ before touching impl_.
 */
#include "engine/ui/FontFace.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/UiAtlas.h"

namespace engine {
namespace {

constexpr std::int16_t kUnknownKerning = std::numeric_limits<std::int16_t>::min();

}  // namespace

// stb keeps a pointer into data instead of a copy, so the two live together and data must not be
// resized or freed while info is in use.
struct FontFace::Impl {
    std::vector<std::uint8_t> data;
    stbtt_fontinfo info{};
    float emScale = 1;  // pixels per font unit at a size of one pixel
};

FontFace::FontFace(std::string name, std::unique_ptr<Impl> impl)
    : name_(std::move(name)), impl_(std::move(impl)), asciiKerning_(128 * 128, kUnknownKerning) {
    asciiGlyphs_.fill(-1);
    sizes_.resize(kMaxPixelSize + 1);
    if (!impl_) {
        boxes_ = true;
        metrics_ = {0.8f, -0.2f, 0.1f};
        return;
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &lineGap);
    const float s = impl_->emScale;
    metrics_ = {float(ascent) * s, float(descent) * s, float(lineGap) * s};
}

FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::FromData(std::vector<std::uint8_t> data, std::string name) {
    auto impl = std::make_unique<Impl>();
    impl->data = std::move(data);
    // The header at the start of a font file takes 12 bytes; shorter input is refused before stb
    // looks at it.
    if (impl->data.size() < 12) return nullptr;
    const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) return nullptr;
    impl->emScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    return std::shared_ptr<FontFace>(new FontFace(std::move(name), std::move(impl)));
}

std::shared_ptr<FontFace> FontFace::Boxes() {
    static std::shared_ptr<FontFace> boxes(new FontFace("boxes", nullptr));
    return boxes;
}

int FontFace::GlyphIndex(std::uint32_t codepoint) {
    // -1 marks a character not asked for yet. One the font lacks gives glyph 0, which passes this
    // test and so is cached too.
    if (codepoint < 128 && asciiGlyphs_[codepoint] >= 0) return asciiGlyphs_[codepoint];
    if (codepoint >= 128)
        if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    // Boxes keep the code point itself, so a space stays a space.
    const int glyph = boxes_ ? int(codepoint) : stbtt_FindGlyphIndex(&impl_->info, int(codepoint));
    if (codepoint < 128)
        asciiGlyphs_[codepoint] = glyph;
    else
        glyphs_.emplace(codepoint, glyph);
    return glyph;
}

float FontFace::Advance(int glyph) {
    if (boxes_) return glyph == ' ' ? 0.3f : 0.62f;
    if (auto it = advances_.find(glyph); it != advances_.end()) return it->second;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
    const float a = float(advance) * impl_->emScale;
    advances_.emplace(glyph, a);
    return a;
}

float FontFace::Kerning(int left, int right) {
    if (boxes_) return 0;
    if (left >= 0 && left < 128 && right >= 0 && right < 128) {
        // Cached by glyph index: the common Latin glyphs sit low in a font's table.
        std::int16_t& k = asciiKerning_[std::size_t(left) * 128 + std::size_t(right)];
        // Clamping to -32767 keeps a real value from equalling the sentinel -32768, which would be
        // looked up again on every call. Font units are stored and scaled on return; the pair (3,
        // 5) sits at 3 * 128 + 5 = 389.
        if (k == kUnknownKerning)
            k = std::int16_t(
                std::clamp(stbtt_GetGlyphKernAdvance(&impl_->info, left, right), -32767, 32767));
        return float(k) * impl_->emScale;
    }
    return float(stbtt_GetGlyphKernAdvance(&impl_->info, left, right)) * impl_->emScale;
}

const FontFace::Bitmap& FontFace::GlyphBitmap(int glyph, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    std::unique_ptr<SizeTable>& table = sizes_[std::size_t(pixelSize)];
    if (!table) table = std::make_unique<SizeTable>();
    // Every box looks alike: one picture a size serves them all.
    const int key = boxes_ && glyph != ' ' ? 1 : glyph;
    // References into an unordered_map survive later insertions, so the one returned stays valid
    // as more glyphs are added. Empty pictures are stored as well, so a space is rendered once a
    // size.
    auto it = table->glyphs.find(key);
    if (it == table->glyphs.end()) it = table->glyphs.emplace(key, Render(glyph, pixelSize)).first;
    return it->second;
}

FontFace::Bitmap FontFace::Render(int glyph, int pixelSize) {
    Bitmap b;
    const float px = float(pixelSize);
    int w = 0, h = 0;
    std::vector<std::uint8_t> coverage;
    if (boxes_) {
        if (glyph == ' ') return b;
        // At 28 pixels the box is 14 wide and 20 high with a 2 pixel outline. The minimum of 3 by
        // 4 leaves a hollow inside the thinnest outline.
        w = std::max(3, int(std::lround(px * 0.5f)));
        h = std::max(4, int(std::lround(px * 0.7f)));
        const int line = std::max(1, pixelSize / 14);
        coverage.assign(std::size_t(w) * std::size_t(h), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x < line || y < line || x >= w - line || y >= h - line)
                    coverage[std::size_t(y) * std::size_t(w) + std::size_t(x)] = 255;
        b.x = std::round(px * 0.06f);
        b.y = 0;
    } else {
        const float scale = impl_->emScale * px;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
        w = x1 - x0;
        h = y1 - y0;
        // Glyphs without ink, such as a space, keep page -1 and take no atlas room.
        if (w <= 0 || h <= 0) return b;
        coverage.assign(std::size_t(w) * std::size_t(h), 0);
        stbtt_MakeGlyphBitmap(&impl_->info, coverage.data(), w, h, w, scale, scale, glyph);
        // stb measures y downwards from the baseline.
        b.x = float(x0);
        // A tail reaching 4 pixels below the baseline has y1 = 4, so the bottom edge becomes -4
        // with y up.
        b.y = float(-y1);
    }
    UiAtlas& atlas = UiAtlas::Shared();
    const UiAtlas::Region region = atlas.Allocate(w, h);
    if (!region.valid()) return b;
    atlas.WriteCoverage(region, coverage.data(), w);
    b.page = region.page;
    b.uv = region.uv;
    b.width = float(w);
    b.height = float(h);
    return b;
}

}  // namespace engine
