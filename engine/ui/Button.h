#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that does something when clicked. It plays no sound of its own: the game plays
// its click where it wants one. While pointers hold it, it reads as held (a gas pedal),
// and onDown / onUp report the first pointer coming down and the last one letting go.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<> onClick;
    Event<> onDown;
    Event<> onUp;
    // Escape or pad B presses the topmost back button a tap could reach.
    bool isBackButton = false;

    // Acts as a click would: onClick, when the button is interactable.
    void Press();
    bool IsHeld() const { return IsPressed(); }

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;

protected:
    void OnHeldChanged(bool held) override;
};

}  // namespace engine
