/*
 * Keeps a label's laid-out glyphs between draws and turns them into quads for the shadow, the
 * outline and the text itself. Setters and public fields only change state; Changed compares that
 * state with what was last used, and Emit redoes the layout when the text, settings or rectangle
 * differ. Glyph positions are in canvas units, and EmitPass adds offset, colour and pixel snapping
 * for each pass.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

bool Same(const TextSettings& a, const TextSettings& b) {
    return a.font == b.font && a.fontSize == b.fontSize && a.bold == b.bold &&
           a.alignment == b.alignment && a.wrap == b.wrap && a.truncate == b.truncate &&
           a.lineSpacing == b.lineSpacing && a.richText == b.richText &&
           a.pixelsPerUnit == b.pixelsPerUnit && a.bestFit == b.bestFit && a.minSize == b.minSize;
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

Text::Text() {
    raycastTarget = false;
}

void Text::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    dirty_ = true;
}

std::string Text::PlainText() const {
    return richText ? RichText::Strip(text_) : text_;
}

TextSettings Text::Settings(float pixelsPerUnit) const {
    TextSettings s;
    s.font = font ? font.get() : Font::Default().get();
    s.fontSize = fontSize;
    s.bold = bold;
    s.alignment = alignment;
    s.wrap = wrap;
    s.truncate = truncate;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    s.pixelsPerUnit = pixelsPerUnit;
    s.bestFit = bestFit;
    s.minSize = minSize;
    return s;
}

Vector2 Text::PreferredSize(float widthHint) {
    // Uses its own layout object, because measuring overwrites the shaped items and lines that
    // layout_ holds. The size is that of the full fontSize, without best fit.
    return measure_.Measure(text_, Settings(1), wrap ? widthHint : 0);
}

bool Text::Changed(const UiDrawList& list) {
    const Look now{shadowColor, outlineColor, shadowOffset, outlineWidth};
    // Compared before look_ is overwritten, so a change of shadow or outline is reported once. The
    // dirty flag, by contrast, stays set until Emit lays the text out.
    const bool looks = !(now == look_);
    look_ = now;
    return looks || dirty_ || !Same(Settings(list.pixelsPerUnit()), laidOut_);
}

void Text::Emit(UiDrawList& list, const Color& tone) {
    const TextSettings s = Settings(list.pixelsPerUnit());
    const Rect r = rectTransform().rect();
    if (dirty_ || !Same(s, laidOut_) || !SameRect(r, laidOutRect_)) {
        layout_.Layout(text_, s, r);
        laidOut_ = s;
        laidOutRect_ = r;
        dirty_ = false;
    }
    // Shadow and outline go into the list before the text so that it covers them. With both on,
    // each glyph costs ten quads: one shadow, eight outline, one text.
    if (shadowColor.a > 0) EmitPass(list, shadowOffset, &shadowColor, tone);
    if (outlineColor.a > 0) {
        static constexpr float kDirections[8][2] = {{1, 0},        {-1, 0},       {0, 1},
                                                    {0, -1},       {0.7f, 0.7f},  {-0.7f, 0.7f},
                                                    {0.7f, -0.7f}, {-0.7f, -0.7f}};
        for (const auto& d : kDirections)
            EmitPass(list, Vector2(d[0], d[1]) * outlineWidth, &outlineColor, tone);
    }
    EmitPass(list, {0, 0}, nullptr, tone);
}

void Text::EmitPass(UiDrawList& list, const Vector2& offset, const Color* solid,
                    const Color& tone) {
    const Affine2D& m = rectTransform().localToScreen();
    // Text shown at the canvas's own scale and unturned lands on whole pixels, where its
    // glyphs, rendered at that very size, stay sharp.
    const float ppu = list.pixelsPerUnit();
    const bool snap =
        m.AxisAligned() && std::fabs(m.a - ppu) < 1e-4f * ppu && std::fabs(m.d - ppu) < 1e-4f * ppu;
    UiAtlas& atlas = UiAtlas::Shared();
    for (const PlacedGlyph& g : layout_.glyphs()) {
        // A colour tag replaces the label's colour but still fades with its alpha: 0.5 in the tag
        // and 0.8 on the label give 0.4.
        Color c =
            solid ? *solid : (g.hasColor ? Color(Vector3(g.color), g.color.a * color.a) : color);
        if (solid) c.a *= color.a;
        c *= tone;
        Rect r{g.rect.x + offset.x, g.rect.y + offset.y, g.rect.width, g.rect.height};
        if (snap) {
            // Rounds the screen position, then maps it back to local units. With scale 2 and tx
            // 0.5, x = 10.1 lands at 20.7, rounds to 21 and comes back as 10.25.
            r.x = (std::round(m.a * r.x + m.tx) - m.tx) / m.a;
            r.y = (std::round(m.d * r.y + m.ty) - m.ty) / m.d;
        }
        list.AddRect(m, r, g.uv, c, atlas.Page(g.page));
    }
}

}  // namespace engine
