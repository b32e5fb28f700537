#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// What a script (or a test) asks of the UI, in the terms a player's finger understands.
class UiQuery {
public:
    // The screen pixel (origin bottom left) at the centre of a UI object, as of the last
    // layout; none when a tap there would not reach it: the object is inactive, has no
    // rectangle, lies off screen, or something (a dialogue) covers its centre.
    static std::optional<Vector2> TapPoint(GameObject& object);
    // A point of the 1920x1080 reference canvas on the screen, scaled and centred as the
    // topmost canvas is (or as a default canvas would be).
    static Vector2 ReferenceToScreen(const Vector2& reference);
    // The text a label shows with its rich-text tags taken out: the object's own label, or
    // else the first active label under it (a button's caption); none when there is none.
    static std::optional<std::string> PlainText(GameObject& object);
};

}  // namespace engine
