#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// One pointer (a finger or the mouse) as the event system follows it from press to
// release; handed to every pointer handler. Positions are screen pixels, origin at the
// bottom left.
struct PointerEventData {
    int pointerId = 0;  // fingers 0, 1, ...; the mouse -1
    bool isMouse = false;
    Vector2 position{0, 0};
    Vector2 delta{0, 0};  // movement this frame
    Vector2 pressPosition{0, 0};
    // What the press landed on (the topmost raycast target), and the object that took the
    // press (the nearest one above it that handles presses or clicks).
    Ref<GameObject> pressRaycast;
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;   // the object that takes this pointer's drag
    Ref<GameObject> pointerEnter;  // the topmost object under the pointer
    bool dragging = false;
    bool eligibleForClick = false;
    // False: the drag starts at the first movement (sliders), not after the threshold.
    bool useDragThreshold = true;
    Vector2 scrollDelta{0, 0};
    // Set by a handler that has dealt with the event (a scroll view taking the wheel).
    bool used = false;
};

}  // namespace engine
