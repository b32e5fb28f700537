#include "game/ui/panels/PanelIcons.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSprites.h"

namespace {

// Shapes in a unit square, u right and v up.
struct Point {
    float u, v;
};

float Distance(Point p, Point c) {
    return std::hypot(p.u - c.u, p.v - c.v);
}

bool Inside(Point p, float u0, float v0, float u1, float v1) {
    return p.u >= u0 && p.u <= u1 && p.v >= v0 && p.v <= v1;
}

// Even-odd rule.
bool InsidePolygon(Point p, const std::vector<Point>& corners) {
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Point a = corners[i], b = corners[j];
        if ((a.v > p.v) != (b.v > p.v) && p.u < (b.u - a.u) * (p.v - a.v) / (b.v - a.v) + a.u)
            inside = !inside;
    }
    return inside;
}

// A roof over a body with a door cut out of it.
bool Home(Point p) {
    const bool roof = InsidePolygon(p, {{0.08f, 0.5f}, {0.5f, 0.9f}, {0.92f, 0.5f}});
    const bool body = Inside(p, 0.2f, 0.1f, 0.8f, 0.52f);
    const bool door = Inside(p, 0.41f, 0.1f, 0.59f, 0.36f);
    return (roof || body) && !door;
}

// A spanner lying corner to corner: a ring with an open jaw at the top right, a handle
// down to the bottom left.
bool Garage(Point p) {
    const Point head{0.68f, 0.68f};
    // Along the handle (t) and across it (s).
    const float t = ((p.u - head.u) + (p.v - head.v)) * float(M_SQRT1_2);
    const float s = ((p.u - head.u) - (p.v - head.v)) * float(M_SQRT1_2);
    const bool ring = Distance(p, head) <= 0.25f;
    const bool jaw = t > -0.02f && std::fabs(s) < 0.09f;
    const bool handle = t < 0 && t > -0.78f && std::fabs(s) < 0.085f;
    const bool end = Distance(p, {0.14f, 0.14f}) <= 0.1f;
    return ((ring && !jaw) || handle || end);
}

// An arrow turning anticlockwise round the centre, its head at the top left.
bool Restart(Point p) {
    const Point c{0.5f, 0.48f};
    const float d = Distance(p, c);
    float angle = std::atan2(p.v - c.v, p.u - c.u) * engine::Math::Rad2Deg;
    if (angle < 0) angle += 360;
    const bool arc = d >= 0.24f && d <= 0.37f && !(angle > 98 && angle < 160);
    const bool head = InsidePolygon(p, {{0.16f, 0.86f}, {0.2f, 0.5f}, {0.48f, 0.74f}});
    return arc || head;
}

// A stopwatch: a ring, its button on top and one hand.
bool Clock(Point p) {
    const Point c{0.5f, 0.44f};
    const float d = Distance(p, c);
    const bool ring = d >= 0.3f && d <= 0.4f;
    const bool button =
        Inside(p, 0.42f, 0.83f, 0.58f, 0.95f) || Inside(p, 0.47f, 0.78f, 0.53f, 0.86f);
    const bool hand = Inside(p, 0.46f, 0.42f, 0.54f, 0.68f);
    const bool hub = d <= 0.07f;
    return ring || button || hand || hub;
}

bool InsideIcon(PanelIcon icon, Point p) {
    switch (icon) {
        case PanelIcon::Home:
            return Home(p);
        case PanelIcon::Garage:
            return Garage(p);
        case PanelIcon::Restart:
            return Restart(p);
        case PanelIcon::Clock:
            return Clock(p);
    }
    return false;
}

}  // namespace

std::shared_ptr<const engine::Sprite> PanelIcons::Get(PanelIcon icon, int size) {
    return engine::UiSprites::Glyph(
        "PanelIcon" + std::to_string(int(icon)),
        [icon](float u, float v) {
            return InsideIcon(icon, {u, v});
        },
        size);
}
