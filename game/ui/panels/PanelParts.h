#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiBuilder.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
struct Sprite;
class Text;
}  // namespace engine

// The pieces the result and pause panels are made of, over the dialogue parts: their big
// title ribbon, bold captions, glyphs, pill buttons with an icon before the caption, and
// the entrances, all in real time (the panels open over a frozen game too).

// Sprite pixels for a glyph of that many canvas units.
int PanelPixels(float units);
// A tinted white glyph that keeps its aspect and takes no taps.
engine::Image& PanelGlyph(engine::RectTransform& parent, const std::string& name,
                          std::shared_ptr<const engine::Sprite> sprite, float size,
                          const engine::Color& color);
// A bold one-line label with a soft shadow.
engine::Text& PanelCaption(const engine::UiBuilder& ui, engine::RectTransform& parent,
                           const std::string& name, std::string_view text, float size,
                           const engine::Color& color, engine::TextAnchor alignment);
// A pill button with the icon on its left and the caption after it.
engine::Button& PanelIconButton(const engine::UiBuilder& ui, engine::RectTransform& parent,
                                const std::string& name, std::string_view caption,
                                std::shared_ptr<const engine::Sprite> icon,
                                engine::UiBuilder::Tone tone, const engine::Vector2& size);
// The full-height column on the right of root, width wide, that holds a panel's ribbon and
// card: the native advert the panels ask for takes the left of the screen.
engine::RectTransform& RightColumn(engine::RectTransform& root, float width);
// The panel's title on a wide ribbon across the top of its column, dropping in from above.
engine::RectTransform& TitleRibbon(const engine::UiBuilder& ui, engine::RectTransform& root,
                                   std::string_view title, const engine::Color& color,
                                   const engine::Color& top);
// A gold star at each end of the ribbon, popping in after it.
std::vector<engine::Image*> TitleStars(const engine::UiBuilder& ui, engine::RectTransform& root);
// Comes in from offset (canvas units from where it is laid out) after delay seconds, each
// time it shows.
void SlideIn(engine::GameObject& object, const engine::Vector2& offset, float delay);
