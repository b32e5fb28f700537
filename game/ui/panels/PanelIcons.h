#pragma once

#include <memory>

namespace engine {
struct Sprite;
}

// The result and pause panels' own white glyphs (the toolkit's set has no house, no
// spanner, no replay arrow and no clock), drawn once per size into the UI atlas and tinted
// by the image that shows them.
enum class PanelIcon { Home, Garage, Restart, Clock };

class PanelIcons {
public:
    // A square glyph of size pixels; the same request returns the same sprite.
    static std::shared_ptr<const engine::Sprite> Get(PanelIcon icon, int size);
};
