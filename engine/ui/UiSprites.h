#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {

enum class UiIcon { Check, Cross, ChevronLeft, ChevronRight, Play, Pause, Star, Lock, Gear, Coin };

// The UI's own pictures, drawn procedurally into the shared atlas on first use and kept:
// rounded panels and pills (nine-sliced), frames, soft shadows, the shine band and a set
// of white icons to tint (the star, lock and gear from the icon font when it is installed,
// drawn like the rest when not). Sizes are in pixels; the same request returns the same
// sprite.
// Also loads pictures from the asset folders.
class UiSprites {
public:
    // Plain white, for flat colour.
    static std::shared_ptr<const Sprite> White();
    // Corners of radius pixels, nine-sliced; its fade twin makes two-colour gradients.
    // Sliced on an element half as tall as twice the radius, it draws a pill.
    static std::shared_ptr<const Sprite> RoundedRect(int radius);
    // The outline only, thickness pixels wide (selection frames).
    static std::shared_ptr<const Sprite> RoundedFrame(int radius, int thickness);
    // A blurred rounded rectangle to lay under a panel as its shadow.
    static std::shared_ptr<const Sprite> SoftShadow(int radius, int blur);
    // Opaque at the top, clear at the bottom: a plain image's gradient.
    static std::shared_ptr<const Sprite> VerticalFade();
    // The band a shine material sweeps across an image: clear, white, clear.
    static std::shared_ptr<const Sprite> ShineBand();
    static std::shared_ptr<const Sprite> Icon(UiIcon icon, int size);
    // A white glyph of size pixels (8 to 256) from a shape in the unit square, u and v from
    // the bottom-left, true inside; smoothed by 4x4 samples a pixel. The same name and size
    // return the same sprite, so a set of glyphs of its own names each one once.
    static std::shared_ptr<const Sprite> Glyph(const std::string& name,
                                               const std::function<bool(float u, float v)>& inside,
                                               int size);
    // The visible stand-in for a picture that could not be loaded: a magenta checker.
    static std::shared_ptr<const Sprite> Missing();

    // A picture (PNG, JPEG) from the asset folders, read once and kept; the checker, with
    // a logged error, when it is missing or unreadable (asked again, it is looked for again).
    static std::shared_ptr<const Sprite> Load(std::string_view relativePath);
    // RGBA pixels, rows top first, as a sprite: small ones go into the atlas so they draw
    // with the rest of the UI, large ones get a texture of their own.
    static std::shared_ptr<const Sprite> FromPixels(int width, int height,
                                                    std::vector<std::uint8_t> rgba,
                                                    std::string name);
};

}  // namespace engine
