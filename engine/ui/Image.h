#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A picture, a flat colour or a nine-sliced panel, optionally filled only in part (a
// loading bar, a speed meter, a radial timer). The sprite defaults to plain white.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced };
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    // Horizontal fills start at the left (0) or right (1); vertical ones at the bottom (0)
    // or top (1); radial ones at the bottom (0), right (1), top (2) or left (3).
    using FillOrigin = int;

    std::shared_ptr<const Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;  // 0..1 of the fill shown
    bool fillCenter = true;
    // Fits the sprite inside the rectangle at its own width-to-height ratio.
    bool preserveAspect = false;
    // Sprite pixels per canvas unit for a sliced border: 2 draws a 32-pixel corner 16 units
    // wide.
    float pixelsPerUnitMultiplier = 1;
    // A second colour at the top, fading to color at the bottom (built-in rounded sprites
    // and plain images); alpha 0 means none.
    Color gradientTop = Colors::clear;
    // A copy of the shape drawn under it: a hard one (a button's rim) or, with softness (in
    // canvas units), a blurred one (a panel's shadow). Alpha 0 means none.
    Color shadowColor = Colors::clear;
    Vector2 shadowOffset{0, -8};
    float shadowSoftness = 0;

    void SetFillAmount(float amount);
    // The rectangle the picture is drawn in (the element's, narrowed by preserveAspect).
    Rect DrawnRect();
    Vector2 PreferredSize(float widthHint) override;

protected:
    void Emit(UiDrawList& list, const Color& tone) override;
    bool Changed(const UiDrawList& list) override;

private:
    void EmitShape(UiDrawList& list, const Sprite& sprite, const Rect& r, const Rect& clip,
                   const Color& color, bool sliced);
    void EmitShadow(UiDrawList& list, const Sprite& sprite, const Rect& r, const Color& tone);
    void EmitRadial(UiDrawList& list, const Sprite& sprite, const Rect& r, const Color& color);
    void EmitShine(UiDrawList& list, const Rect& r, const Rect& clip, const Color& color);
    struct Settings {
        const Sprite* sprite;
        Type type;
        FillMethod fillMethod;
        FillOrigin fillOrigin;
        bool fillClockwise, fillCenter, preserveAspect;
        float fillAmount, pixelsPerUnitMultiplier, shadowSoftness;
        Color gradientTop, shadowColor;
        Vector2 shadowOffset;
        bool operator==(const Settings&) const = default;
    };
    Settings last_{};
    Rect FillClip(const Rect& r) const;
    float UnitsPerPixel() const;
};

}  // namespace engine
