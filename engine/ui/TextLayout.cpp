/*
 * Turns a string into placed glyphs in three steps that share the object's buffers: Shape decodes
 * characters into items with advances and kerning, Break groups the items into lines, and Emit
 * places each line's glyphs in the rectangle. Lines refer to items by index, so shaping again
 * calls for breaking again. Layout repeats the first two steps while it searches for a best-fit
 * size, and Measure stops after them, leaving the glyphs of the last layout alone.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"

namespace engine {
namespace {

// Decodes one UTF-8 sequence at text[i], moving i past it; a broken sequence reads as
// U+FFFD one byte at a time, so bad input shows rather than swallows the text after it.
std::uint32_t NextCodepoint(std::string_view text, std::size_t& i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    // The lead byte tells how many bytes follow; a stray continuation byte matches no pattern and
    // gives -1.
    const int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
    if (extra < 0 || i + std::size_t(extra) >= text.size()) {
        ++i;
        return 0xfffd;
    }
    // Keeps the lead byte's payload bits. For C3 A9 that is 3, and the loop then makes 3 * 64 +
    // 0x29 = 0xE9.
    std::uint32_t cp = c & (0x3fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = static_cast<unsigned char>(text[i + std::size_t(k)]);
        if ((cc >> 6) != 0x2) {
            ++i;
            return 0xfffd;
        }
        cp = (cp << 6) | (cc & 0x3fu);
    }
    i += std::size_t(extra) + 1;
    return cp;
}

bool IsSpace(std::uint32_t c) {
    return c == ' ' || c == '\t';
}

int PixelSize(float size, float pixelsPerUnit) {
    // At least 1, since Emit divides by the result; sizes over the maximum are rendered at it and
    // stretched.
    return std::clamp(int(std::lround(size * pixelsPerUnit)), 1, FontFace::kMaxPixelSize);
}

}  // namespace

void TextLayout::Shape(std::string_view text, const TextSettings& s, float scale) {
    items_.clear();
    RichSpan whole;
    whole.end = std::uint32_t(text.size());
    const std::vector<RichSpan>* spans = s.richText ? &rich_.Parse(text) : nullptr;
    const std::size_t spanCount = spans ? spans->size() : 1;
    for (std::size_t k = 0; k < spanCount; ++k) {
        const RichSpan& span = spans ? (*spans)[k] : whole;
        FontFace& face = s.font->Face(s.bold || span.bold);
        // The scale applies to tagged sizes too, so best fit keeps their proportions: fitting 36
        // down to 18 turns a size tag of 24 into 12.
        const float size = (span.size > 0 ? span.size : s.fontSize) * scale;
        // Ends at the span, so a sequence cut off there reads as broken instead of taking in bytes
        // beyond it. Starting at 0 keeps i an index into the whole text.
        const std::string_view part = text.substr(0, span.end);
        for (std::size_t i = span.begin; i < span.end;) {
            const std::uint32_t cp = NextCodepoint(part, i);
            // Dropped so that a CR LF pair makes a single line break.
            if (cp == '\r') continue;
            Item item{cp, &face, 0, size, 0, 0, span.color, span.hasColor};
            if (cp != '\n') {
                item.glyph = face.GlyphIndex(cp == '\t' ? ' ' : cp);
                item.advance = face.Advance(item.glyph) * size * (cp == '\t' ? 4.0f : 1.0f);
                if (!items_.empty()) {
                    const Item& prev = items_.back();
                    if (prev.face == &face && prev.size == size && prev.codepoint != '\n')
                        item.kerning = face.Kerning(prev.glyph, item.glyph) * size;
                }
            }
            items_.push_back(item);
        }
    }
}

// Wraps greedily, going back to the last space when a glyph overflows. With glyphs and spaces 10
// wide and maxWidth 50, "ab cdef" overflows at e: the first line takes "ab", and the next starts
// at c with a width of 20 before e is added.
void TextLayout::Break(const TextSettings& s, float maxWidth, bool wrap) {
    lines_.clear();
    const FontFace::Metrics& base = s.font->Face(s.bold).metrics();
    auto finish = [&](std::size_t begin, std::size_t end) {
        // Spaces at the end of a line take no room.
        std::size_t visibleEnd = end;
        while (visibleEnd > begin && IsSpace(items_[visibleEnd - 1].codepoint)) --visibleEnd;
        Line line{begin, end, 0, 0, 0, 0};
        for (std::size_t i = begin; i < visibleEnd; ++i)
            line.width += items_[i].advance + (i > begin ? items_[i].kerning : 0);
        float gap = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const FontFace::Metrics& m = items_[i].face->metrics();
            line.ascent = std::max(line.ascent, m.ascent * items_[i].size);
            line.descent = std::min(line.descent, m.descent * items_[i].size);
            gap = std::max(gap, m.lineGap * items_[i].size);
        }
        if (begin == end) {
            line.ascent = base.ascent * s.fontSize;
            line.descent = base.descent * s.fontSize;
            gap = base.lineGap * s.fontSize;
        }
        // Descent is zero or negative here, so subtracting it adds to the height.
        line.height = (line.ascent - line.descent + gap) * s.lineSpacing;
        lines_.push_back(line);
    };
    std::size_t lineStart = 0;
    std::size_t lastSpace = std::size_t(-1);
    float width = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (item.codepoint == '\n') {
            finish(lineStart, i);
            lineStart = i + 1;
            width = 0;
            lastSpace = std::size_t(-1);
            continue;
        }
        const float w = item.advance + (i > lineStart ? item.kerning : 0);
        // A space never causes a break, as it takes no room at a line's end. The first glyph of a
        // line stays even when it is too wide, so the loop doesn't produce empty lines in front of
        // it.
        if (wrap && width + w > maxWidth && i > lineStart && !IsSpace(item.codepoint)) {
            if (lastSpace != std::size_t(-1) && lastSpace >= lineStart) {
                finish(lineStart, lastSpace);
                lineStart = lastSpace + 1;
            } else {
                finish(lineStart, i);
                lineStart = i;
            }
            lastSpace = std::size_t(-1);
            width = 0;
            for (std::size_t k = lineStart; k < i; ++k)
                width += items_[k].advance + (k > lineStart ? items_[k].kerning : 0);
        }
        if (IsSpace(item.codepoint)) lastSpace = i;
        // Worked out afresh because a break may have made this item the first of its line, where
        // kerning no longer counts.
        width += item.advance + (i > lineStart ? item.kerning : 0);
    }
    // The last line is closed even with nothing in it, so empty text has one line and a final
    // newline adds another.
    finish(lineStart, items_.size());
}

float TextLayout::BlockHeight() const {
    float h = 0;
    for (const Line& l : lines_) h += l.height;
    return h;
}

float TextLayout::WidestLine() const {
    float w = 0;
    for (const Line& l : lines_) w = std::max(w, l.width);
    return w;
}

Vector2 TextLayout::Measure(std::string_view text, const TextSettings& s, float maxWidth) {
    if (!s.font) return {0, 0};
    Shape(text, s, 1);
    Break(s, maxWidth, s.wrap && maxWidth > 0);
    return {WidestLine(), BlockHeight()};
}

void TextLayout::Layout(std::string_view text, const TextSettings& s, const Rect& rect) {
    glyphs_.clear();
    usedSize_ = s.fontSize;
    if (!s.font) return;
    float scale = 1;
    Shape(text, s, scale);
    Break(s, rect.width, s.wrap);
    const auto fits = [&] {
        // The small tolerance keeps float rounding from rejecting text that fits exactly. Width
        // matters only without wrapping, since wrapped lines are already broken to it.
        return BlockHeight() <= rect.height + 1e-3f &&
               (s.wrap || WidestLine() <= rect.width + 1e-3f);
    };
    if (s.bestFit && !fits() && s.fontSize > s.minSize) {
        // The largest whole size that fits, found by halving the range.
        int lo = int(std::ceil(std::max(s.minSize, 1.0f))), hi = int(std::floor(s.fontSize)) - 1;
        // Stays at the smallest size when no tried size fits, and the text then overflows.
        int best = lo;
        while (lo <= hi) {
            // From 36 with a minimum of 12 the range is 12 to 35, so 23 is tried first; if it
            // fits, 24 to 35 remains and 29 is next.
            const int mid = (lo + hi) / 2;
            Shape(text, s, float(mid) / s.fontSize);
            Break(s, rect.width, s.wrap);
            if (fits()) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        scale = float(best) / s.fontSize;
        usedSize_ = float(best);
        // The last size tried may not be the best one, so the items and lines are built again.
        Shape(text, s, scale);
        Break(s, rect.width, s.wrap);
    }
    if (s.truncate) {
        // Lines that would run out at the bottom go; the first always stays.
        float h = 0;
        std::size_t keep = 0;
        for (; keep < lines_.size(); ++keep) {
            if (keep > 0 && h + lines_[keep].height > rect.height + 1e-3f) break;
            h += lines_[keep].height;
        }
        // Done before Emit, so alignment counts only the lines kept. Three lines of 40 in a height
        // of 100 leave two, aligned as a block of 80.
        lines_.resize(keep);
    }
    Emit(s, rect);
}

void TextLayout::Emit(const TextSettings& s, const Rect& rect) {
    const float blockHeight = BlockHeight();
    const float h = HorizontalFraction(s.alignment), v = VerticalFraction(s.alignment);
    // Y runs up, so lines are placed from the top down. A block of 40 centred in a rectangle from
    // -50 to 50 starts at 20; one taller than the rectangle spills over evenly at both ends.
    float top = rect.y + rect.height - (rect.height - blockHeight) * v;
    for (const Line& line : lines_) {
        const float baseline = top - line.ascent;
        top -= line.height;
        float pen = rect.x + (rect.width - line.width) * h;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& item = items_[i];
            if (i > line.begin) pen += item.kerning;
            if (!IsSpace(item.codepoint)) {
                const int px = PixelSize(item.size, s.pixelsPerUnit);
                const FontFace::Bitmap& b = item.face->GlyphBitmap(item.glyph, px);
                if (b.page >= 0) {
                    // Brings bitmap pixels back to canvas units and makes up for the rounded pixel
                    // size: 10.3 units at 2 pixels each render at 21, and 21 pixels times k is
                    // 10.3 again.
                    const float k = item.size / float(px);
                    glyphs_.push_back(
                        {{pen + b.x * k, baseline + b.y * k, b.width * k, b.height * k},
                         b.uv,
                         b.page,
                         item.color,
                         item.hasColor});
                }
            }
            // Advances for spaces and for glyphs without a picture as well, so they still leave
            // their gap.
            pen += item.advance;
        }
    }
}

}  // namespace engine
