#pragma once

#include <memory>

#include "engine/render/Color.h"

namespace engine {

class Font;

// The look the builder gives new widgets: a dark navy panel, warm orange for the main
// action, green for go, red for danger, white text with a soft shadow, generous rounding,
// and the display family whose heavy face carries every bold title, caption and number.
// Screens may copy it and change what they need.
struct UiStyle {
    // None: the engine's default font. The default style sets the game's Font::Display().
    std::shared_ptr<Font> font;
    Color panel = Colors::Hex(0x16213d);
    Color panelTop = Colors::Hex(0x253a66);
    Color panelEdge = Colors::Hex(0x3f5c99);
    Color primary = Colors::Hex(0xff8a00);
    Color primaryTop = Colors::Hex(0xffc640);
    Color secondary = Colors::Hex(0x2f7de1);
    Color secondaryTop = Colors::Hex(0x5fb4ff);
    Color success = Colors::Hex(0x1fae5b);
    Color successTop = Colors::Hex(0x6ee08f);
    Color danger = Colors::Hex(0xd8344a);
    Color dangerTop = Colors::Hex(0xff6b7d);
    Color track = Colors::Hex(0x0c1328);
    Color text = Colors::white;
    Color mutedText = Colors::Hex(0xa9b8d8);
    Color shadow = Color(0, 0, 0, 0.45f);
    Color textShadow = Color(0, 0, 0, 0.45f);
    float radius = 28;  // canvas units
    float buttonRadius = 24;
    float fontSize = 40;

    static const UiStyle& Default();
};

}  // namespace engine
