/*
 * Paints the UI's pictures on the CPU and turns them into sprites. A shape becomes a coverage
 * function, Paint samples it into the alpha of white pixels, and the result goes to the shared
 * atlas or, when large, to a texture of its own. The procedural makers look first in one cache
 * keyed by kind and clamped sizes; named glyphs and loaded files have maps of their own. These
 * maps are shared without a lock, so calls must not overlap on several threads.
 */
#include "engine/ui/UiSprites.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/platform/AssetPaths.h"
#include "engine/render/Texture.h"
#include "engine/ui/IconFont.h"
#include "engine/ui/UiAtlas.h"

namespace engine {
namespace {

constexpr int kAtlasLimit = 512;  // larger pictures get a texture of their own

using Shader = std::function<float(float x, float y)>;  // coverage 0..1 at a pixel centre

// Clamps before scaling, so a value outside 0..1 cannot wrap round in the byte; 0.5 gives 127.5,
// rounded to 128.
std::uint8_t Byte(float v) {
    return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// White pixels whose alpha the shader gives; x, y in pixels from the bottom-left.
std::vector<std::uint8_t> Paint(int width, int height, const Shader& coverage) {
    std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            // Rows are stored top first but y grows upward, so the row is flipped: at height 64,
            // row 0 is sampled at y = 63.5 and row 63 at 0.5.
            const float fx = float(x) + 0.5f, fy = float(height - 1 - row) + 0.5f;
            std::uint8_t* p = &rgba[(std::size_t(row) * std::size_t(width) + std::size_t(x)) * 4];
            // White even where alpha is zero, so blending neighbouring texels at an edge changes
            // alpha only and brings in no dark colour.
            p[0] = p[1] = p[2] = 255;
            p[3] = Byte(coverage(fx, fy));
        }
    return rgba;
}

// Signed distance from a pixel to a rounded rectangle filling width x height less inset.
float RoundedDistance(float x, float y, float width, float height, float radius, float inset) {
    // Half extents after the inset. With width and height 24, radius 10 and inset 1, the centre
    // lies at -11; halfway up, x = 1.5 gives -0.5 and x = 0.5 gives +0.5, so the edge runs at x =
    // 1.
    const float hx = width * 0.5f - inset, hy = height * 0.5f - inset;
    const float qx = std::fabs(x - width * 0.5f) - (hx - radius);
    const float qy = std::fabs(y - height * 0.5f) - (hy - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A ramp one pixel wide across the edge: distance -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    // t is where the point projects onto the segment, held to 0..1 so that the ends measure as
    // round caps. The two ends must differ, or the division is by zero.
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Even-odd test: a ray towards larger x flips the answer at each edge it crosses. j trails i and
// starts at the last point, which closes the outline; an empty list never enters the loop.
bool InPolygon(float x, float y, const std::vector<Vector2>& points) {
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2 a = points[i], b = points[j];
        // True only for an edge with one end above y and the other not, so a level edge is skipped
        // before it could divide by zero.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Icons are shapes in a unit square (y up), measured by 4x4 samples a pixel, so any shape
// that says "inside or not" comes out smooth.
using Shape = std::function<bool(float u, float v)>;

Shader Supersampled(const Shape& inside, int size) {
    // Captures by value, since the shader may outlive the arguments. x is a pixel centre, so x -
    // 0.5 is its left edge and the samples fall at 0.125, 0.375, 0.625 and 0.875 across it; 8 hits
    // of 16 give 0.5.
    return [inside, size](float x, float y) {
        int hits = 0;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
                hits += inside((x - 0.5f + (float(i) + 0.5f) / 4) / float(size),
                               (y - 0.5f + (float(j) + 0.5f) / 4) / float(size));
        return float(hits) / 16.0f;
    };
}

Shape Strokes(std::vector<Vector4> segments, float width) {
    return [segments = std::move(segments), width](float u, float v) {
        for (const Vector4& s : segments)
            if (SegmentDistance(u, v, s.x, s.y, s.z, s.w) <= width * 0.5f) return true;
        return false;
    };
}

Shape IconShape(UiIcon icon) {
    switch (icon) {
        case UiIcon::Check:
            return Strokes({{0.18f, 0.52f, 0.42f, 0.28f}, {0.42f, 0.28f, 0.82f, 0.72f}}, 0.13f);
        case UiIcon::Cross:
            return Strokes({{0.24f, 0.24f, 0.76f, 0.76f}, {0.24f, 0.76f, 0.76f, 0.24f}}, 0.13f);
        case UiIcon::ChevronLeft:
            return Strokes({{0.62f, 0.18f, 0.34f, 0.5f}, {0.34f, 0.5f, 0.62f, 0.82f}}, 0.14f);
        case UiIcon::ChevronRight:
            return Strokes({{0.38f, 0.18f, 0.66f, 0.5f}, {0.66f, 0.5f, 0.38f, 0.82f}}, 0.14f);
        case UiIcon::Play:
            return [](float u, float v) {
                return InPolygon(u, v, {{0.3f, 0.18f}, {0.3f, 0.82f}, {0.82f, 0.5f}});
            };
        case UiIcon::Pause:
            return [](float u, float v) {
                return v > 0.2f && v < 0.8f &&
                       ((u > 0.26f && u < 0.42f) || (u > 0.58f && u < 0.74f));
            };
        case UiIcon::Star: {
            std::vector<Vector2> points;
            // Tips on the even corners, notches on the odd, 36 degrees apart. Starting at 90
            // degrees puts the first tip straight up, at (0.5, 0.94).
            for (int i = 0; i < 10; ++i) {
                const float a = Math::Deg2Rad * (90.0f + 36.0f * float(i));
                const float r = i % 2 == 0 ? 0.47f : 0.2f;
                points.push_back({0.5f + r * std::cos(a), 0.47f + r * std::sin(a)});
            }
            return [points](float u, float v) { return InPolygon(u, v, points); };
        }
        case UiIcon::Lock:
            return [](float u, float v) {
                const bool body = u > 0.2f && u < 0.8f && v > 0.08f && v < 0.54f;
                const float ring = std::hypot(u - 0.5f, v - 0.6f);
                // Half a ring with two legs below it. The legs are centred 0.175 from the middle,
                // halfway between the ring's 0.13 and 0.22, so they meet it flush, and they run
                // down past the body's top at 0.54, so no gap shows.
                const bool shackle =
                    (v >= 0.6f && ring > 0.13f && ring < 0.22f) ||
                    (v > 0.5f && v < 0.6f &&
                     (std::fabs(u - 0.325f) < 0.045f || std::fabs(u - 0.675f) < 0.045f));
                const bool keyhole = std::hypot(u - 0.5f, v - 0.34f) < 0.07f ||
                                     (std::fabs(u - 0.5f) < 0.03f && v > 0.18f && v < 0.34f);
                return (body && !keyhole) || shackle;
            };
        case UiIcon::Gear:
            return [](float u, float v) {
                const float r = std::hypot(u - 0.5f, v - 0.5f);
                // fmod keeps the sign and atan2 can be negative, so a full turn is added. Eight
                // teeth result, one every 45 degrees; the shift of 11.25 centres one on the u
                // axis, where 371.25 leaves 11.25.
                const float a = std::atan2(v - 0.5f, u - 0.5f) * Math::Rad2Deg + 360.0f;
                const bool tooth = std::fmod(a + 11.25f, 45.0f) < 22.5f;
                return r > 0.13f && (r < 0.33f || (tooth && r < 0.46f));
            };
        case UiIcon::Coin:
            return [](float u, float v) {
                const float r = std::hypot(u - 0.5f, v - 0.5f);
                return r < 0.46f && !(r > 0.33f && r < 0.38f);
            };
    }
    return [](float, float) { return false; };
}

// The icons the icon font draws better than a few shapes can: rounded points and fine
// cut-outs. The rest keep their bold drawn strokes, which match the heavy captions.
std::uint32_t IconGlyph(UiIcon icon) {
    switch (icon) {
        case UiIcon::Star:
            return 0xe838;
        case UiIcon::Lock:
            return 0xe897;
        case UiIcon::Gear:
            return 0xe8b8;
        default:
            return 0;
    }
}

std::map<std::tuple<int, int, int>, std::shared_ptr<const Sprite>>& Cache() {
    static std::map<std::tuple<int, int, int>, std::shared_ptr<const Sprite>> cache;
    return cache;
}

// The first part of a cache key: without it SoftShadow(8, 2) and RoundedFrame(8, 2) would share an
// entry.
enum Kind { kWhite, kFade, kRounded, kRoundedFade, kFrame, kShadow, kShine, kIcon, kMissing };

std::shared_ptr<const Sprite> Cached(std::tuple<int, int, int> key,
                                     const std::function<std::shared_ptr<const Sprite>()>& make) {
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto sprite = make();
    cache.emplace(key, sprite);
    return sprite;
}

// Lets a maker finish the sprite that FromPixels returns as const but creates non-const. Use it
// only before the sprite is handed out, since cached ones are shared.
std::shared_ptr<Sprite> Editable(const std::shared_ptr<const Sprite>& s) {
    return std::const_pointer_cast<Sprite>(s);
}

}  // namespace

std::shared_ptr<const Sprite> UiSprites::FromPixels(int width, int height,
                                                    std::vector<std::uint8_t> rgba,
                                                    std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->size = {float(width), float(height)};
    sprite->name = std::move(name);
    if (width <= kAtlasLimit && height <= kAtlasLimit) {
        UiAtlas& atlas = UiAtlas::Shared();
        // IsCoverage has to look at the pixels before Write moves them away.
        const UiAtlas::Region region = atlas.Allocate(
            width, height,
            UiAtlas::IsCoverage(rgba) ? UiAtlas::Content::Coverage : UiAtlas::Content::Colour);
        atlas.Write(region, std::move(rgba));
        sprite->texture = atlas.Page(region.page);
        sprite->uv = region.uv;
    } else {
        sprite->texture =
            std::make_shared<Texture>(width, height, TextureFormat::Rgba8, std::move(rgba));
        sprite->texture->wrap = TextureWrap::Clamp;
        sprite->texture->name = sprite->name;
    }
    return sprite;
}

std::shared_ptr<const Sprite> UiSprites::White() {
    return Cached({kWhite, 0, 0}, [] {
        auto s = Editable(FromPixels(4, 4, std::vector<std::uint8_t>(64, 255), "White"));
        // Sample the middle only: the atlas's clear padding must not fade the edges.
        const float inset = 1.5f / float(s->texture->width());
        s->uv = {s->uv.x + inset, s->uv.y + inset, s->uv.width - 2 * inset,
                 s->uv.height - 2 * inset};
        return s;
    });
}

std::shared_ptr<const Sprite> UiSprites::VerticalFade() {
    return Cached({kFade, 0, 0}, [] {
        constexpr int w = 4, h = 64;
        auto s = Editable(FromPixels(w, h, Paint(w, h, [](float, float y) { return y / float(h); }),
                                     "VerticalFade"));
        // Across, 1.5 texels a side again leave the middle. Upward, half a texel at each end runs
        // the fade from the centre of the lowest row to that of the top one.
        const float texel = 1.0f / float(s->texture->width());
        s->uv = {s->uv.x + 1.5f * texel, s->uv.y + 0.5f * texel, s->uv.width - 3 * texel,
                 s->uv.height - texel};
        return s;
    });
}

std::shared_ptr<const Sprite> UiSprites::RoundedRect(int radius) {
    // Clamped before the key is made, so radius 0 and 1 share a sprite. The largest, 240, gives a
    // side of 484, which fits the atlas; its twin, 544 tall, gets its own texture.
    radius = std::clamp(radius, 1, 240);
    return Cached({kRounded, radius, 0}, [radius] {
        const int side = 2 * radius + 4;
        const float r = float(radius);
        auto base = Editable(FromPixels(side, side,
                                        Paint(side, side,
                                              [&](float x, float y) {
                                                  return Coverage(RoundedDistance(
                                                      x, y, float(side), float(side), r, 1));
                                              }),
                                        "RoundedRect" + std::to_string(radius)));
        // The twin is taller, so its middle (stretched over most of a panel) holds a ramp.
        const int tall = side + 60;
        auto fade = Editable(FromPixels(
            side, tall,
            Paint(side, tall,
                  [&](float x, float y) {
                      return Coverage(RoundedDistance(x, y, float(side), float(tall), r, 1)) *
                             (y / float(tall));
                  }),
            "RoundedFade" + std::to_string(radius)));
        // For radius 10 the base's borders meet in its middle (12 + 12 = 24), while the twin keeps
        // its 60 extra rows between them. Both need the same borders and corner radius to trace
        // the same outline.
        const float b = r + 2;
        base->border = fade->border = {b, b, b, b};
        base->cornerRadius = fade->cornerRadius = r + 1;
        base->fade = fade;
        return base;
    });
}

std::shared_ptr<const Sprite> UiSprites::RoundedFrame(int radius, int thickness) {
    radius = std::clamp(radius, 1, 240);
    thickness = std::clamp(thickness, 1, radius);
    return Cached({kFrame, radius, thickness}, [radius, thickness] {
        const int side = 2 * radius + 4;
        const float r = float(radius), t = float(thickness);
        auto s = Editable(FromPixels(side, side,
                                     Paint(side, side,
                                           [&](float x, float y) {
                                               const float d = RoundedDistance(x, y, float(side),
                                                                               float(side), r, 1);
                                               // The outline's coverage less that of the same shape
                                               // shrunk by t. With t = 3, d = -1 gives 1 x (1 - 0)
                                               // = 1 and d = -5 gives 1 x (1 - 1) = 0.
                                               return Coverage(d) * (1 - Coverage(d + t));
                                           }),
                                     "RoundedFrame" + std::to_string(radius)));
        const float b = r + 2;
        s->border = {b, b, b, b};
        s->cornerRadius = r + 1;
        return s;
    });
}

std::shared_ptr<const Sprite> UiSprites::SoftShadow(int radius, int blur) {
    radius = std::clamp(radius, 0, 200);
    blur = std::clamp(blur, 1, 120);
    return Cached({kShadow, radius, blur}, [radius, blur] {
        const int side = 2 * (radius + blur) + 4;
        const float r = float(radius), spread = float(blur);
        auto s = Editable(FromPixels(
            side, side,
            Paint(side, side,
                  [&](float x, float y) {
                      const float d =
                          RoundedDistance(x, y, float(side), float(side), r + spread, 2 + spread) +
                          spread;
                      // A smooth falloff over the blur width, like light
                      // spilling round the panel's edge.
                      const float t = std::clamp(0.5f - d / (2 * spread), 0.0f, 1.0f);
                      // Smoothstep levels off at both ends, so the falloff starts and stops
                      // without a visible line; t = 0.25 gives 0.0625 x 2.5, about 0.16.
                      return t * t * (3 - 2 * t);
                  }),
            "SoftShadow" + std::to_string(radius)));
        const float b = r + spread + 2;
        s->border = {b, b, b, b};
        return s;
    });
}

std::shared_ptr<const Sprite> UiSprites::ShineBand() {
    return Cached({kShine, 0, 0}, [] {
        constexpr int w = 64, h = 4;
        return FromPixels(w, h,
                          Paint(w, h,
                                [](float x, float) {
                                    // t runs from -1 to 1 across the band. Taking off exp(-4),
                                    // about 0.018, brings the bell down to zero at both ends, so
                                    // the band has no hard edge; its peak is about 0.98.
                                    const float t = x / float(w) * 2 - 1;
                                    return std::exp(-t * t * 4.0f) - std::exp(-4.0f);
                                }),
                          "ShineBand");
    });
}

std::shared_ptr<const Sprite> UiSprites::Icon(UiIcon icon, int size) {
    size = std::clamp(size, 8, 256);
    return Cached({kIcon, int(icon), size}, [icon, size] {
        std::vector<std::uint8_t> glyph;
        // The font is asked first; an empty answer falls back to the drawn shape. The choice is
        // cached with the sprite, so it holds for that icon and size from then on.
        if (const std::uint32_t codepoint = IconGlyph(icon))
            glyph = IconFont::Shared().Paint(codepoint, size);
        return FromPixels(size, size,
                          glyph.empty() ? Paint(size, size, Supersampled(IconShape(icon), size))
                                        : std::move(glyph),
                          "Icon" + std::to_string(int(icon)));
    });
}

std::shared_ptr<const Sprite> UiSprites::Glyph(const std::string& name,
                                               const std::function<bool(float, float)>& inside,
                                               int size) {
    // Clamped before it goes in the key, so 4 and 8 share an entry. The shape is not in the key: a
    // second one under the same name and size gets the first one's sprite.
    size = std::clamp(size, 8, 256);
    static std::map<std::pair<std::string, int>, std::shared_ptr<const Sprite>> glyphs;
    auto key = std::make_pair(name, size);
    if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
    auto sprite = FromPixels(size, size, Paint(size, size, Supersampled(inside, size)), name);
    glyphs.emplace(std::move(key), sprite);
    return sprite;
}

std::shared_ptr<const Sprite> UiSprites::Missing() {
    return Cached({kMissing, 0, 0}, [] {
        constexpr int side = 32;
        std::vector<std::uint8_t> rgba(side * side * 4);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
                std::uint8_t* p = &rgba[std::size_t(y * side + x) * 4];
                p[0] = magenta ? 255 : 20;
                p[1] = 0;
                p[2] = magenta ? 255 : 20;
                p[3] = 255;
            }
        return FromPixels(side, side, std::move(rgba), "Missing");
    });
}

std::shared_ptr<const Sprite> UiSprites::Load(std::string_view relativePath) {
    // Each picture is read once: the atlas keeps its pixels for the whole run.
    static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> loaded;
    if (auto it = loaded.find(relativePath); it != loaded.end()) return it->second;
    const std::optional<std::string> path = AssetPaths::Find(relativePath);
    if (!path) {
        Log::Error("UI picture not found: '" + std::string(relativePath) + "'; drawn as a checker");
        return Missing();
    }
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb_image give RGBA whatever the file holds; channels reports the file's
    // own count, so the copy below multiplies by 4 instead.
    stbi_uc* data = stbi_load(path->c_str(), &width, &height, &channels, 4);
    if (!data) {
        Log::Error("UI picture '" + *path + "' cannot be read (" + stbi_failure_reason() +
                   "); drawn as a checker");
        return Missing();
    }
    std::vector<std::uint8_t> rgba(data, data + std::size_t(width) * std::size_t(height) * 4);
    stbi_image_free(data);
    auto sprite = FromPixels(width, height, std::move(rgba), std::string(relativePath));
    loaded.emplace(std::string(relativePath), sprite);
    return sprite;
}

}  // namespace engine
