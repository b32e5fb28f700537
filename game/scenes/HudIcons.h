#pragma once

#include <memory>

namespace engine {
struct Sprite;
}

// The HUD's own white glyphs, drawn once per size into the UI atlas and tinted by the
// image that shows them. They complete the toolkit's icon set with what a ride needs.
enum class HudIcon { Retry, Music, Magnet, Gift, Flame, Stopwatch, Gauge, FastForward };

class HudIcons {
public:
    // A square glyph of size pixels; the same request returns the same sprite.
    static std::shared_ptr<const engine::Sprite> Get(HudIcon icon, int size);
};
