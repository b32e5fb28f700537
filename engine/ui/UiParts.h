#pragma once

namespace engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask;

// The UI components on one object, as they register themselves when they wake and leave
// when they are destroyed, so the layout and drawing passes never search an object's
// component list. One of each kind per object.
struct UiParts {
    Graphic* graphic = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    ContentSizeFitter* sizeFitter = nullptr;
    LayoutElement* layoutElement = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    RectMask* mask = nullptr;
    Canvas* canvas = nullptr;

    // Puts item into slot, or takes it out when it is still the one there.
    template <class T>
    static void Assign(T*& slot, T* item, bool attach) {
        if (attach)
            slot = item;
        else if (slot == item)
            slot = nullptr;
    }
};

}  // namespace engine
