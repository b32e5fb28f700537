#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Graphic;

// A control the player can hover, press and reach with the keyboard or a pad: buttons,
// toggles, sliders. It tints its target graphic for its state (fading over a tenth of a
// second of real time, so a paused game's menus still respond), can shrink a little while
// held, and knows how many pointers hold it (two thumbs on one button count as two).
class Selectable : public UiBehaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
    struct ColorBlock {
        Color normal = Colors::white;
        Color highlighted = Colors::Hex(0xf2f2f2);
        Color pressed = Colors::Hex(0xc4c4c4);
        Color selected = Colors::Hex(0xf2f2f2);
        Color disabled = Color(0.62f, 0.62f, 0.62f, 0.6f);
        float fadeDuration = 0.1f;
    };

    // The graphic that shows the state; the one on the same object unless set.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    // The element's scale while held (1: none).
    float pressedScale = 1;
    // Taken into account by keyboard and pad navigation.
    bool navigable = true;
    // Where each direction leads instead of the nearest control that way.
    Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, and no canvas group above it said otherwise at the last layout.
    bool IsInteractable() const;
    State state() const;
    // Held by at least one pointer.
    bool IsPressed() const { return !pressers_.empty(); }
    int pressCount() const { return int(pressers_.size()); }
    bool IsHovered() const { return !hovering_.empty(); }
    bool IsSelected() const { return selected_; }

    // The control a move in this direction selects: the explicit one, or the nearest one
    // roughly that way that a tap could reach now.
    Selectable* FindSelectable(MoveDirection direction);
    // The enabled selectables on active objects.
    static const std::vector<Selectable*>& All();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect() override { selected_ = true; }
    void OnDeselect() override { selected_ = false; }

protected:
    // Shows the pressed state for a moment: a press from the keyboard.
    void Flash();
    // Called when the first pointer comes down on it and when the last one lets go.
    virtual void OnHeldChanged(bool /*held*/) {}

private:
    Color ColorOf(State state) const;
    void ApplyInstantly();

    bool interactable_ = true;
    std::vector<int> pressers_;
    std::vector<int> hovering_;
    bool selected_ = false;
    double flashUntil_ = -1;
    bool snap_ = true;
};

}  // namespace engine
