/*
 * Turns clicks, submits and hold changes into the button's events; a click and a submit both reach
 * onClick through Press.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::OnSubmit() {
    if (!IsInteractable()) return;
    Flash();
    Press();
}

void Button::OnHeldChanged(bool held) {
    if (held)
        onDown.Invoke();
    else
        onUp.Invoke();
}

}  // namespace engine
