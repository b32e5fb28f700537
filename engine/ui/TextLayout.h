#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/Batch2D.h"
#include "engine/render/Color.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Font;
class FontFace;

struct TextSettings {
    Font* font = nullptr;
    float fontSize = 32;  // canvas units: the em
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // break lines at spaces (or inside a word too long for a line)
    bool truncate = false;  // drop lines that run out of the rectangle at the bottom
    float lineSpacing = 1;
    bool richText = true;
    // Screen pixels per canvas unit: glyphs are rendered at the size they appear.
    float pixelsPerUnit = 1;
    // Shrinks the text (from fontSize down to minSize) until it fits the rectangle.
    bool bestFit = false;
    float minSize = 10;
};

// A glyph's picture placed in the label's rectangle (canvas units, y up).
struct PlacedGlyph {
    Rect rect;
    Rect uv;
    int page = 0;
    Color color;
    bool hasColor = false;  // set by a colour tag; otherwise the label's colour
};

// Lines of styled glyphs from a string: rich-text spans, UTF-8, kerning, word wrap,
// alignment and best fit. One layout object per label keeps every buffer, so a label whose
// text changes every frame (a speed read-out) lays out without allocating.
class TextLayout {
public:
    // Lays text out in rect (canvas units, relative to the label's pivot).
    void Layout(std::string_view text, const TextSettings& settings, const Rect& rect);
    // The size the text takes: its widest line and its lines' height, with lines wrapped
    // at maxWidth when wrapping and maxWidth > 0.
    Vector2 Measure(std::string_view text, const TextSettings& settings, float maxWidth);

    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    // The font size the last layout used (below fontSize when best fit shrank it).
    float usedSize() const { return usedSize_; }
    int lineCount() const { return int(lines_.size()); }

private:
    struct Item {
        std::uint32_t codepoint;
        FontFace* face;
        int glyph;
        float size;
        float advance;
        float kerning;  // against the item before, when it is in the same face and size
        Color color;
        bool hasColor;
    };
    struct Line {
        std::size_t begin, end;
        float width, ascent, descent, height;
    };
    void Shape(std::string_view text, const TextSettings& s, float scale);
    void Break(const TextSettings& s, float maxWidth, bool wrap);
    float BlockHeight() const;
    float WidestLine() const;
    void Emit(const TextSettings& s, const Rect& rect);

    RichText rich_;
    std::vector<Item> items_;
    std::vector<Line> lines_;
    std::vector<PlacedGlyph> glyphs_;
    float usedSize_ = 0;
};

}  // namespace engine
