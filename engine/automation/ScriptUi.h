#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// What the script driver asks of the UI toolkit: where to tap a widget, where a point of
// the reference canvas lands on the screen, and what a text widget says.
class ScriptUi {
public:
    virtual ~ScriptUi() = default;
    // Screen pixels (origin bottom left) at the centre of a UI object, or none when it
    // cannot be tapped now (not a UI object, hidden, off screen).
    virtual std::optional<Vector2> TapPoint(GameObject& object) = 0;
    // A point of the 1920x1080 reference canvas, in screen pixels.
    virtual Vector2 ReferenceToScreen(const Vector2& reference) = 0;
    // The text a text widget shows, rich-text tags stripped; none when it has no text.
    virtual std::optional<std::string> PlainText(GameObject& object) = 0;
};

}  // namespace engine
