#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;

// A label: text in a TrueType font with alignment, wrapping, best fit, an optional shadow
// and outline, and the rich-text tags <b>, <color=#RRGGBB> and <size=N>. It lays its text
// out again only when the text, a setting or its rectangle changes; drawing a steady label
// costs its quads and nothing more. Labels let pointers through by default, so the button
// under a caption gets the tap.
class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);
    // What the player reads: the text with its valid tags taken out.
    std::string PlainText() const;

    std::shared_ptr<Font> font;  // the default font unless set
    float fontSize = 36;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool truncate = false;
    float lineSpacing = 1;
    bool richText = true;
    bool bestFit = false;
    float minSize = 12;
    Color shadowColor = Colors::clear;  // alpha 0: no shadow
    Vector2 shadowOffset{3, -3};
    Color outlineColor = Colors::clear;  // alpha 0: no outline
    float outlineWidth = 2;

    // The size used by the last layout (smaller than fontSize when best fit shrank it).
    float usedFontSize() const { return layout_.usedSize(); }
    int lineCount() const { return layout_.lineCount(); }
    Vector2 PreferredSize(float widthHint) override;

protected:
    void Emit(UiDrawList& list, const Color& tone) override;
    bool Changed(const UiDrawList& list) override;

private:
    TextSettings Settings(float pixelsPerUnit) const;
    void EmitPass(UiDrawList& list, const Vector2& offset, const Color* solid, const Color& tone);

    std::string text_;
    TextLayout layout_;
    TextLayout measure_;
    TextSettings laidOut_;
    Rect laidOutRect_{0, 0, -1, -1};
    bool dirty_ = true;
    struct Look {
        Color shadowColor, outlineColor;
        Vector2 shadowOffset;
        float outlineWidth;
        bool operator==(const Look&) const = default;
    };
    Look look_{};
};

}  // namespace engine
