#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Batch2D.h"

namespace engine {

// One typeface (regular or bold) of a TrueType font, read with stb_truetype. Metrics are
// per unit of font size (the em); glyph pictures are rendered at whole pixel sizes into the
// UI atlas the first time they are asked for and kept. After a label's characters have
// been seen once, measuring and drawing it allocate nothing.
class FontFace {
public:
    struct Metrics {
        float ascent = 0.8f;    // above the baseline
        float descent = -0.2f;  // below it (negative)
        float lineGap = 0;
    };
    // Where a glyph's picture sits, in pixels at the size it was rendered at: from the pen
    // on the baseline to the picture's bottom-left corner (y up), and its size.
    struct Bitmap {
        int page = -1;  // atlas page; -1 for an empty glyph (a space)
        Rect uv;
        float x = 0, y = 0, width = 0, height = 0;
    };

    // None when data is not a font.
    static std::shared_ptr<FontFace> FromData(std::vector<std::uint8_t> data, std::string name);
    // The stand-in for a missing font: every character is an outlined box, so text stays
    // visible (and plainly wrong) instead of vanishing.
    static std::shared_ptr<FontFace> Boxes();

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& name() const { return name_; }
    bool isBoxes() const { return boxes_; }
    const Metrics& metrics() const { return metrics_; }
    int GlyphIndex(std::uint32_t codepoint);
    // The pen's advance after a glyph, and the kerning between two, per em.
    float Advance(int glyph);
    float Kerning(int left, int right);
    const Bitmap& GlyphBitmap(int glyph, int pixelSize);

    static constexpr int kMaxPixelSize = 400;

private:
    struct Impl;
    struct SizeTable {
        std::unordered_map<int, Bitmap> glyphs;
    };
    FontFace(std::string name, std::unique_ptr<Impl> impl);
    Bitmap Render(int glyph, int pixelSize);

    std::string name_;
    std::unique_ptr<Impl> impl_;
    bool boxes_ = false;
    Metrics metrics_;
    std::array<int, 128> asciiGlyphs_;
    std::unordered_map<std::uint32_t, int> glyphs_;
    std::unordered_map<int, float> advances_;
    std::vector<std::int16_t> asciiKerning_;  // 128 x 128 font units; a sentinel until asked
    std::vector<std::unique_ptr<SizeTable>> sizes_;
};

}  // namespace engine
