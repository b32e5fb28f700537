#pragma once

#include <string>

namespace engine {
class RectTransform;
class Text;
class UiBuilder;
}  // namespace engine

// The look the splash and the loading screen share: a sky at dawn with drifting clouds,
// the game's title, and a spinning bike wheel. Every animation runs on real time, so it
// keeps moving over a paused game.
class BootArt {
public:
    // Fills parent: a sky gradient, a warm glow at the horizon and slow clouds.
    static void SkyBackdrop(engine::RectTransform& parent);
    // "SkyStunt" in big bold letters, "Sky" in the warm accent.
    static engine::Text& GameTitle(const engine::UiBuilder& ui, engine::RectTransform& parent,
                                   float size);
    // A wheel of size units across (tyre, rim, spokes, hub) that turns clockwise for ever.
    static engine::RectTransform& SpinningWheel(const engine::UiBuilder& ui,
                                                engine::RectTransform& parent, std::string name,
                                                float size);
};
