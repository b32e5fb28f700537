/*
 * Describes the HUD's glyphs as yes-or-no tests on points of a unit square and hands the wanted
 * one to the UI atlas to be drawn at a given size. Small helpers test basic shapes; the glyphs
 * join these with "or" and cut gaps with "and not". ShapeOf turns an icon into its test, and Get
 * passes that on under a name of the icon's own. No test keeps changing state, so the answer for a
 * point depends on its coordinates alone.
 */
#include "game/scenes/HudIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSprites.h"

using engine::Vector2;

namespace {

// Glyphs are shapes in a unit square (u right, v up): "is this point inside".
using Shape = std::function<bool(float u, float v)>;

bool Disc(float u, float v, float cu, float cv, float r) {
    return std::hypot(u - cu, v - cv) <= r;
}

bool Annulus(float u, float v, float cu, float cv, float inner, float outer) {
    const float d = std::hypot(u - cu, v - cv);
    return d >= inner && d <= outer;
}

// Degrees from +u, counter-clockwise, 0..360.
float AngleOf(float u, float v, float cu, float cv) {
    // atan2 gives -180 to 180, so the lower half comes out negative and is moved up a turn:
    // straight down is -90 and becomes 270.
    const float a = std::atan2(v - cv, u - cu) * engine::Math::Rad2Deg;
    return a < 0 ? a + 360 : a;
}

bool Box(float u, float v, float u0, float v0, float u1, float v1) {
    return u >= u0 && u <= u1 && v >= v0 && v <= v1;
}

bool Ellipse(float u, float v, float cu, float cv, float ru, float rv) {
    const float x = (u - cu) / ru, y = (v - cv) / rv;
    return x * x + y * y <= 1;
}

// Finds the nearest point of the segment and compares its distance with half the width. The clamp
// keeps that point between a and b, which gives the line round ends. a and b must differ, or the
// division is by zero.
bool Stroke(float u, float v, Vector2 a, Vector2 b, float width) {
    const Vector2 ab = b - a, ap = Vector2(u, v) - a;
    const float t =
        std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    return std::hypot(ap.x - ab.x * t, ap.y - ab.y * t) <= width * 0.5f;
}

// Counts the edges that a ray from the point towards +u crosses; an odd count means inside. Take
// (0.3, 0.5) and the first triangle of FastForward: the left edge lies behind the point and the
// upper slanted one is crossed at u 0.5, so one crossing, inside.
bool Polygon(float u, float v, const std::vector<Vector2>& points) {
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2 a = points[i], b = points[j];
        // The strict comparison on both ends counts a corner lying exactly at v once, not twice.
        // It also skips level edges, so b.y - a.y is never zero in the division.
        if ((a.y > v) != (b.y > v) && u < (b.x - a.x) * (v - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// A clockwise arrow round the centre, its head closing on the gap at the top right.
bool Retry(float u, float v) {
    const float a = AngleOf(u, v, 0.5f, 0.5f);
    const bool arc = Annulus(u, v, 0.5f, 0.5f, 0.23f, 0.37f) && !(a > 12 && a < 82);
    // The base of the head sits at the arc's end near 82 degrees and is wider than the band on
    // both sides; the tip points into the gap.
    const bool head = Polygon(u, v, {{0.585f, 0.95f}, {0.525f, 0.645f}, {0.745f, 0.765f}});
    return arc || head;
}

// Two beamed eighth notes.
bool Music(float u, float v) {
    const bool heads =
        Ellipse(u, v, 0.31f, 0.25f, 0.135f, 0.1f) || Ellipse(u, v, 0.7f, 0.19f, 0.135f, 0.1f);
    // The second note is the first moved 0.39 right and 0.06 down, and the beam falls by the same
    // 0.06 to meet both stems.
    const bool stems =
        Box(u, v, 0.385f, 0.26f, 0.445f, 0.82f) || Box(u, v, 0.775f, 0.2f, 0.835f, 0.76f);
    const bool beam =
        Polygon(u, v, {{0.385f, 0.68f}, {0.385f, 0.86f}, {0.835f, 0.8f}, {0.835f, 0.62f}});
    return heads || stems || beam;
}

// A horseshoe magnet, opening downwards, its pole caps cut off by a thin line.
bool Magnet(float u, float v) {
    // The ring's band, 0.15 to 0.37 from u 0.5, covers u 0.13 to 0.35 on the left, just where the
    // leg stands. Change one and the other must follow.
    const bool bend = v >= 0.55f && Annulus(u, v, 0.5f, 0.55f, 0.15f, 0.37f);
    const bool legs =
        Box(u, v, 0.13f, 0.12f, 0.35f, 0.55f) || Box(u, v, 0.65f, 0.12f, 0.87f, 0.55f);
    const bool seam = v > 0.27f && v < 0.32f;
    return (bend || legs) && !seam;
}

// A wrapped box with a bow on its lid; the ribbon shows as thin gaps.
bool Gift(float u, float v) {
    const bool body = Box(u, v, 0.17f, 0.1f, 0.83f, 0.52f);
    const bool lid = Box(u, v, 0.1f, 0.56f, 0.9f, 0.7f);
    // Two narrow gaps leave the strip from u 0.45 to 0.55 solid, and that strip reads as the
    // ribbon.
    const bool ribbonEdge = (u > 0.41f && u < 0.45f) || (u > 0.55f && u < 0.59f);
    const auto loop = [u, v](float cu) {
        const float x = (u - cu) / 0.14f, y = (v - 0.8f) / 0.1f;
        const float d = x * x + y * y;
        return d <= 1 && d >= 0.3f;
    };
    return ((body || lid) && !ribbonEdge) || (v > 0.7f && (loop(0.37f) || loop(0.63f)));
}

// A flame with a hollow heart.
bool Flame(float u, float v) {
    static const std::vector<Vector2> outline = {
        {0.5f, 0.96f},  {0.58f, 0.8f}, {0.7f, 0.66f}, {0.78f, 0.5f},  {0.79f, 0.36f},
        {0.21f, 0.36f}, {0.22f, 0.5f}, {0.3f, 0.62f}, {0.36f, 0.74f}, {0.4f, 0.66f}};
    static const std::vector<Vector2> heart = {{0.5f, 0.62f}, {0.6f, 0.36f}, {0.4f, 0.36f}};
    // The disc rounds off the flat base of the outline: at v 0.36 it spans u 0.21 to 0.79, the
    // same as the polygon.
    const bool outer = Disc(u, v, 0.5f, 0.36f, 0.29f) || Polygon(u, v, outline);
    const bool hollow = Disc(u, v, 0.5f, 0.3f, 0.11f) || Polygon(u, v, heart);
    return outer && !hollow;
}

bool Stopwatch(float u, float v) {
    const bool face = Annulus(u, v, 0.5f, 0.44f, 0.27f, 0.37f);
    const bool crown =
        Box(u, v, 0.41f, 0.86f, 0.59f, 0.95f) || Box(u, v, 0.465f, 0.8f, 0.535f, 0.87f);
    const bool hand =
        Stroke(u, v, {0.5f, 0.44f}, {0.62f, 0.6f}, 0.08f) || Disc(u, v, 0.5f, 0.44f, 0.06f);
    return face || crown || hand;
}

// A dial open at the bottom with its needle past the middle.
bool Gauge(float u, float v) {
    const float a = AngleOf(u, v, 0.5f, 0.42f);
    // The opening is 90 degrees wide and centred on 270, straight down.
    const bool dial = Annulus(u, v, 0.5f, 0.42f, 0.29f, 0.39f) && !(a > 225 && a < 315);
    const bool needle = Stroke(u, v, {0.5f, 0.42f}, {0.68f, 0.62f}, 0.08f);
    return dial || needle || Disc(u, v, 0.5f, 0.42f, 0.08f);
}

bool FastForward(float u, float v) {
    return Polygon(u, v, {{0.12f, 0.2f}, {0.12f, 0.8f}, {0.5f, 0.5f}}) ||
           Polygon(u, v, {{0.5f, 0.2f}, {0.5f, 0.8f}, {0.88f, 0.5f}});
}

Shape ShapeOf(HudIcon icon) {
    switch (icon) {
        case HudIcon::Retry:
            return Retry;
        case HudIcon::Music:
            return Music;
        case HudIcon::Magnet:
            return Magnet;
        case HudIcon::Gift:
            return Gift;
        case HudIcon::Flame:
            return Flame;
        case HudIcon::Stopwatch:
            return Stopwatch;
        case HudIcon::Gauge:
            return Gauge;
        case HudIcon::FastForward:
            return FastForward;
    }
    // Reached only by a value outside the enum; it gives an empty glyph, so callers get a test
    // they can call in every case.
    return [](float, float) { return false; };
}

}  // namespace

std::shared_ptr<const engine::Sprite> HudIcons::Get(HudIcon icon, int size) {
    // The name uses the enum's number, so Magnet is "HudIcon2" and no two icons share one.
    return engine::UiSprites::Glyph("HudIcon" + std::to_string(int(icon)), ShapeOf(icon), size);
}
