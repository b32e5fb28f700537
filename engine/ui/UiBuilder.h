#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiStyle.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;

// Builds the usual widgets with the style's look, so a screen is a few lines of code: each
// call makes a named object under parent (sized 100x100 at its parent's centre unless the
// call says otherwise) and returns its main component; place it with its RectTransform.
class UiBuilder {
public:
    enum class Tone { Primary, Secondary, Success, Danger, Panel };

    explicit UiBuilder(const UiStyle& style = UiStyle::Default()) : style_(style) {}
    const UiStyle& style() const { return style_; }

    // A canvas on a new root object of the current scene.
    static Canvas& MakeCanvas(std::string name, int sortingOrder = 0);
    // An empty element.
    static RectTransform& Element(RectTransform& parent, std::string name);

    // A rounded panel with a soft shadow under it and a light-to-dark gradient.
    Image& Panel(RectTransform& parent, std::string name, float radius = -1) const;
    // A flat or gradient rounded rectangle of one colour.
    Image& RoundedImage(RectTransform& parent, std::string name, const Color& color, float radius,
                        const Color& top = Colors::clear) const;
    Image& Icon(RectTransform& parent, std::string name, UiIcon icon, float size,
                const Color& color = Colors::white) const;
    Text& Label(RectTransform& parent, std::string name, std::string_view text, float size = -1,
                const Color& color = Colors::white) const;
    // A pill-shaped button with a caption (child "Text"), a darker rim below it, and press
    // feedback; an icon (child "Icon") before the caption when given.
    Button& MakeButton(RectTransform& parent, std::string name, std::string_view caption,
                       Tone tone = Tone::Primary, const Vector2& size = {360, 110}) const;
    Button& IconButton(RectTransform& parent, std::string name, UiIcon icon, Tone tone,
                       float size = 100) const;
    // A switch: a track that turns green and a knob that slides (check graphic) with a
    // caption on the left.
    Toggle& MakeToggle(RectTransform& parent, std::string name, std::string_view caption, bool on,
                       const Vector2& size = {560, 90}) const;
    // A track, a fill and a round knob, value 0..1.
    Slider& MakeSlider(RectTransform& parent, std::string name, float value,
                       const Vector2& size = {560, 70}) const;
    // A bar whose fill (the returned image, child "Fill") runs from the left.
    Image& ProgressBar(RectTransform& parent, std::string name, float value, const Color& fill,
                       const Vector2& size = {600, 40}) const;
    // A scroll view (masked viewport "Viewport", content "Content" laid out in a row or a
    // column that grows with its children).
    ScrollRect& ScrollView(RectTransform& parent, std::string name, bool horizontal,
                           const Vector2& size, float spacing = 24) const;

    // Sprite pixels per canvas unit for crisp built-in sprites on the current screen.
    static float SpriteScale();

private:
    Color ToneColor(Tone tone, bool top) const;
    UiStyle style_;
};

}  // namespace engine
