/*
 * Turns one image's settings into rectangles, triangles and quads for a UiDrawList. Emit settles
 * the sprite and the drawn rectangle, then adds the shadow, the body, the gradient and the shine
 * in that order, so that later ones lie on top. Straight fills are a clip rectangle that cuts
 * geometry and texture coordinates together, while radial fills are a fan of triangles around the
 * centre. Shapes are computed in the element's local units, and localToScreen goes along with
 * every piece. Changed compares a snapshot of the settings with the previous one held in last_.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/UiSprites.h"

namespace engine {
namespace {

Rect ClipRect(const Rect& r, const Rect& clip) {
    const float x0 = std::max(r.x, clip.x), y0 = std::max(r.y, clip.y);
    const float x1 = std::min(r.x + r.width, clip.x + clip.width);
    const float y1 = std::min(r.y + r.height, clip.y + clip.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The part of uv that the part clip of r shows.
Rect ClipUv(const Rect& r, const Rect& uv, const Rect& clipped) {
    const float sx = r.width > 0 ? uv.width / r.width : 0;
    const float sy = r.height > 0 ? uv.height / r.height : 0;
    return {uv.x + (clipped.x - r.x) * sx, uv.y + (clipped.y - r.y) * sy, clipped.width * sx,
            clipped.height * sy};
}

void AddClipped(UiDrawList& list, const Affine2D& m, const Rect& r, const Rect& uv,
                const Rect& clip, const Color& color, const std::shared_ptr<Texture>& texture) {
    const Rect c = ClipRect(r, clip);
    if (c.width <= 0 || c.height <= 0) return;
    list.AddRect(m, c, ClipUv(r, uv, c), color, texture);
}

// Divides by the size of r, so r must not be empty; Emit returns before the radial path when it
// is.
Vector2 UvAt(const Rect& r, const Rect& uv, const Vector2& p) {
    return {uv.x + (p.x - r.x) / r.width * uv.width, uv.y + (p.y - r.y) / r.height * uv.height};
}

}  // namespace

bool Image::Changed(const UiDrawList&) {
    // The values go in the order Settings declares them: neighbours of the same type, such as the
    // three bools, would swap without a compile error. The sprite is compared by address, so a
    // change inside the same sprite does not count.
    const Settings now{sprite.get(),   type,          fillMethod,
                       fillOrigin,     fillClockwise, fillCenter,
                       preserveAspect, fillAmount,    pixelsPerUnitMultiplier,
                       shadowSoftness, gradientTop,   shadowColor,
                       shadowOffset};
    if (now == last_) return false;
    last_ = now;
    return true;
}

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::DrawnRect() {
    Rect r = rectTransform().rect();
    if (!preserveAspect || !sprite || r.width <= 0 || r.height <= 0) return r;
    const float aspect = sprite->aspect();
    // A rectangle wider in proportion than the sprite loses width, otherwise height, and the rest
    // is split evenly: a square sprite in 200 by 100 is drawn 100 wide, moved in by 50.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) * 0.5f;
        r.width = w;
    } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) * 0.5f;
        r.height = h;
    }
    return r;
}

Vector2 Image::PreferredSize(float) {
    if (!sprite) return {0, 0};
    return sprite->size / std::max(pixelsPerUnitMultiplier, 1e-3f);
}

// None and Radial360 leave r whole. A horizontal fill of 0.25 on a width of 200 keeps 50 units,
// and with origin 1 these start at r.x + 150, so the bar grows from the right.
Rect Image::FillClip(const Rect& r) const {
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    Rect clip = r;
    if (fillMethod == FillMethod::Horizontal) {
        clip.width = r.width * f;
        if (fillOrigin == 1) clip.x = r.x + r.width - clip.width;
    } else if (fillMethod == FillMethod::Vertical) {
        clip.height = r.height * f;
        if (fillOrigin == 1) clip.y = r.y + r.height - clip.height;
    }
    return clip;
}

// The floor keeps a multiplier of zero or less from dividing by zero or turning sizes negative.
float Image::UnitsPerPixel() const {
    return 1.0f / std::max(pixelsPerUnitMultiplier, 1e-3f);
}

void Image::Emit(UiDrawList& list, const Color& tone) {
    // white keeps the fallback sprite alive for as long as s refers to it.
    const std::shared_ptr<const Sprite> white = sprite ? nullptr : UiSprites::White();
    const Sprite& s = sprite ? *sprite : *white;
    const Rect r = DrawnRect();
    if (r.width <= 0 || r.height <= 0) return;
    if (shadowColor.a > 0) EmitShadow(list, s, r, tone);
    const Color base = color * tone;
    if (fillMethod == FillMethod::Radial360) {
        EmitRadial(list, s, r, base);
    } else {
        const bool sliced = type == Type::Sliced;
        const Rect clip = FillClip(r);
        EmitShape(list, s, r, clip, base, sliced);
        // The gradient is a second pass of the same shape and clip, so it lines up with the base;
        // a sprite's own fade is preferred to the shared one.
        if (gradientTop.a > 0) {
            const std::shared_ptr<const Sprite> fade = s.fade ? s.fade : UiSprites::VerticalFade();
            EmitShape(list, *fade, r, clip, gradientTop * tone, sliced);
        }
    }
    if (material && material->shine()) EmitShine(list, r, FillClip(r), base);
}

void Image::EmitShadow(UiDrawList& list, const Sprite& s, const Rect& r, const Color& tone) {
    Color c = shadowColor * tone;
    // A see-through image casts a fainter shadow.
    c.a *= color.a;
    const Rect at{r.x + shadowOffset.x, r.y + shadowOffset.y, r.width, r.height};
    if (shadowSoftness <= 0) {
        EmitShape(list, s, at, at, c, type == Type::Sliced);
        return;
    }
    const float k = UnitsPerPixel();
    const int radius = int(std::lround(s.cornerRadius));
    // The blur is counted in sprite pixels and turned back into units after rounding, so the grown
    // rectangle matches the blur asked of the texture: softness 12 at a multiplier of 2 gives 24
    // pixels and a spread of 12 units.
    const int blur = std::max(1, int(std::lround(shadowSoftness / k)));
    const std::shared_ptr<const Sprite> soft = UiSprites::SoftShadow(radius, blur);
    const float spread = float(blur) * k;
    const Rect grown{at.x - spread, at.y - spread, at.width + 2 * spread, at.height + 2 * spread};
    EmitShape(list, *soft, grown, grown, c, true);
}

void Image::EmitShape(UiDrawList& list, const Sprite& s, const Rect& r, const Rect& clip,
                      const Color& color, bool sliced) {
    const Affine2D& m = rectTransform().localToScreen();
    if (!sliced || !s.HasBorder()) {
        AddClipped(list, m, r, s.uv, clip, color, s.texture);
        return;
    }
    // Borders in canvas units, shrunk together when the element is smaller than they are.
    const float k = UnitsPerPixel();
    float left = s.border.x * k, bottom = s.border.y * k, right = s.border.z * k,
          top = s.border.w * k;
    // Both sides shrink by one factor and so keep their proportion: two 16-unit borders in a width
    // of 20 become 10 each, and the middle column, now without width, is dropped by AddClipped.
    if (left + right > r.width) {
        const float f = r.width / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > r.height) {
        const float f = r.height / (bottom + top);
        bottom *= f;
        top *= f;
    }
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    const Rect& uv = s.uv;
    // Texture cuts come from the border in pixels and are not shrunk with the positions, so a
    // squeezed corner still shows its whole picture.
    const float us[4] = {uv.x, uv.x + s.border.x / s.size.x * uv.width,
                         uv.x + uv.width - s.border.z / s.size.x * uv.width, uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + s.border.y / s.size.y * uv.height,
                         uv.y + uv.height - s.border.w / s.size.y * uv.height, uv.y + uv.height};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            const Rect cellUv{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
            AddClipped(list, m, cell, cellUv, clip, color, s.texture);
        }
}

void Image::EmitRadial(UiDrawList& list, const Sprite& s, const Rect& r, const Color& color) {
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    const Affine2D& m = rectTransform().localToScreen();
    const Vector2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    const Vector2 half{r.width * 0.5f, r.height * 0.5f};
    static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};
    const float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise, so a clockwise fill sweeps backwards: from the top with 0.25
    // it runs from 90 down to 0, the top right quarter.
    const float sweep = 360.0f * f * (fillClockwise ? -1.0f : 1.0f);
    // Where a ray from the centre leaves the rectangle.
    auto edge = [&](float degrees) {
        const float a = degrees * Math::Deg2Rad;
        const Vector2 d{std::cos(a), std::sin(a)};
        // The nearer of the vertical and the horizontal side stops the ray; a ray parallel to a
        // side gets a huge distance, so that side cannot win the minimum.
        const float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
        const float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    // Split the sweep at the corners, so each piece is a triangle against one edge.
    const float cornerAngle = std::atan2(half.y, half.x) * Math::Rad2Deg;
    const float corners[4] = {cornerAngle, 180 - cornerAngle, 180 + cornerAngle, 360 - cornerAngle};
    float cuts[8];
    int n = 0;
    cuts[n++] = start;
    const float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    for (int turn = -1; turn <= 1; ++turn)
        for (float corner : corners) {
            const float a = corner + 360.0f * float(turn);
            if (a > lo && a < hi && n < 7) cuts[n++] = a;
        }
    cuts[n++] = start + sweep;
    // A handful of angles: sorted by insertion.
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);
    // The sorted angles rise whichever way the fill turns, so centre, a, b runs counter-clockwise.
    // A clockwise quarter from the top of a square is cut at 45 and gives two triangles.
    for (int i = 0; i + 1 < n; ++i) {
        const Vector2 a = edge(cuts[i]), b = edge(cuts[i + 1]);
        const Vector2 tri[3] = {c, a, b};
        const Vector2 uvs[3] = {UvAt(r, s.uv, c), UvAt(r, s.uv, a), UvAt(r, s.uv, b)};
        list.AddTriangle(m, tri, uvs, color, s.texture);
    }
}

void Image::EmitShine(UiDrawList& list, const Rect& r, const Rect& clip, const Color& color) {
    const UiMaterial& mat = *material;
    const std::shared_ptr<const Sprite> band = UiSprites::ShineBand();
    const float width = std::max(mat.GetFloat(UiMaterial::kShineWidth, 0.22f), 0.01f) * r.width;
    const float lean = std::tan(mat.GetFloat(UiMaterial::kShineAngle, 20) * Math::Deg2Rad);
    const float location = mat.GetFloat(UiMaterial::kShineLocation, 0);
    // From wholly off the left edge at 0 to wholly off the right edge at 1, lean included.
    const float reach = width * 0.5f + std::fabs(lean) * r.height * 0.5f;
    // On a rectangle 200 wide and 100 high with the default width and angle, reach is about 22 +
    // 18.2, so the centre travels from 40.2 left of the rectangle to 40.2 right of it.
    const float centre = r.x - reach + location * (r.width + 2 * reach);
    const float midY = r.y + r.height * 0.5f;
    Color shine = mat.shineColor();
    shine.a *= mat.GetFloat(UiMaterial::kShineStrength, 0.55f) * color.a;
    if (shine.a <= 0) return;
    // The band stays inside a rounded sprite's corners.
    const float radius =
        sprite && type == Type::Sliced
            ? std::min({sprite->cornerRadius / std::max(pixelsPerUnitMultiplier, 1e-3f),
                        r.width * 0.5f, r.height * 0.5f})
            : 0.0f;
    // How far the rounded corner cuts in at height y: with radius 16 it is 16 at the very edge,
    // about 2.1 at 8 units from it and 0 from 16 on.
    auto inset = [&](float y) {
        const float fromEdge = std::min(y - r.y, r.y + r.height - y);
        if (radius <= 0 || fromEdge >= radius) return 0.0f;
        const float dy = radius - std::max(fromEdge, 0.0f);
        return radius - std::sqrt(std::max(radius * radius - dy * dy, 0.0f));
    };
    const Affine2D& m = rectTransform().localToScreen();
    const float v = band->uv.y + band->uv.height * 0.5f;
    constexpr int kStrips = 12;
    // Only over the part a fill shows.
    const float bottom = std::max(r.y, clip.y),
                top = std::min(r.y + r.height, clip.y + clip.height);
    const float clipLeft = std::max(r.x, clip.x),
                clipRight = std::min(r.x + r.width, clip.x + clip.width);
    if (top <= bottom || clipRight <= clipLeft) return;
    for (int i = 0; i < kStrips; ++i) {
        const float y[2] = {bottom + (top - bottom) * float(i) / kStrips,
                            bottom + (top - bottom) * float(i + 1) / kStrips};
        Vector2 corners[4];
        Vector2 uvs[4];
        bool any = false;
        for (int k = 0; k < 2; ++k) {
            const float bandLeft = centre - width * 0.5f + (y[k] - midY) * lean;
            const float in = inset(y[k]);
            const float left = std::max({bandLeft, r.x + in, clipLeft});
            // Where the limits cross, right falls back to left, so that end of the strip closes to
            // a point instead of turning inside out.
            const float right =
                std::max(left, std::min({bandLeft + width, r.x + r.width - in, clipRight}));
            any = any || right > left;
            // Measured from the band's uncut left side, so clipping trims the highlight instead of
            // squeezing it.
            auto u = [&](float x) { return band->uv.x + (x - bandLeft) / width * band->uv.width; };
            // Bottom edge left to right, top edge right to left: counter-clockwise.
            corners[k == 0 ? 0 : 3] = {left, y[k]};
            corners[k == 0 ? 1 : 2] = {right, y[k]};
            uvs[k == 0 ? 0 : 3] = {u(left), v};
            uvs[k == 0 ? 1 : 2] = {u(right), v};
        }
        if (any) list.AddQuad(m, corners, uvs, shine, band->texture);
    }
}

}  // namespace engine
