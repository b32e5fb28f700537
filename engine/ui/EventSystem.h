#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Dispatch.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Selectable;
class UiSystem;
struct Pointer;

// Turns the frame's input into UI events. Every finger and the mouse is followed on its
// own: press, release and click go to the topmost raycast target under it (and up its
// parents to the first object that handles them), so two thumbs hold two buttons at once;
// a drag past the threshold goes to the nearest drag handler (a scroll view) and cancels
// the click of the button it started on; the mouse also hovers and scrolls. Arrow keys,
// the d-pad and the left stick move a selection between controls, Enter/Space or pad A
// presses it, and Escape or pad B presses the topmost back button on screen (or raises
// back when there is none).
class EventSystem {
public:
    explicit EventSystem(UiSystem& ui) : ui_(ui) {}

    // Phase 1 of the frame, after the platform's input and any script feeding it.
    void Process();

    // Pixels a pointer must move before a press becomes a drag.
    float dragThreshold = 12;
    // Keyboard and pad navigation; off during play, where the arrows drive the bike.
    bool sendNavigationEvents = true;
    float repeatDelay = 0.4f;  // seconds held before a direction repeats
    float repeatInterval = 0.12f;
    // Escape or pad B with no back button on screen to take it.
    Event<> back;

    GameObject* currentSelected() const { return selected_.TryGet(); }
    void SetSelected(GameObject* object);
    // The state of a pointer (finger id or -1 for the mouse) while the system follows it.
    const PointerEventData* pointer(int id) const;
    // True when this pointer is over a UI raycast target: a tap there is the UI's, not the
    // game's.
    bool IsPointerOverUi(int id) const;

    // The nearest object from `from` up through its parents with an active, enabled
    // component implementing H; null when none.
    template <class H>
    static GameObject* FindHandler(GameObject* from) {
        for (GameObject* o = from; o; o = o->parentObject())
            if (HandlerOn<H>(*o)) return o;
        return nullptr;
    }
    // Calls fn on every handler H of the nearest object that has one; returns that object.
    template <class H, class F>
    static GameObject* Execute(GameObject* from, F&& fn) {
        GameObject* target = FindHandler<H>(from);
        if (target) ExecuteOn<H>(*target, fn);
        return target;
    }
    template <class H, class F>
    static void ExecuteOn(GameObject& object, F&& fn) {
        // The list can change inside a handler; index it afresh each step.
        for (std::size_t i = 0; i < object.components().size(); ++i) {
            Component* c = object.components()[i].get();
            if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
            if (H* h = dynamic_cast<H*>(c)) SafeCall(c, "UI event", [&] { fn(*h); });
        }
    }

private:
    template <class H>
    static bool HandlerOn(const GameObject& o) {
        for (const auto& c : o.components())
            if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
        return false;
    }

    PointerEventData& StateFor(int id);
    void Press(PointerEventData& e, GameObject* hit);
    void Release(PointerEventData& e, GameObject* hit);
    void Drag(PointerEventData& e);
    void Hover(PointerEventData& e, GameObject* hit);
    void Forget(PointerEventData& e);
    void Navigate();
    void Move(MoveDirection direction);
    void Back();

    UiSystem& ui_;
    std::vector<PointerEventData> pointers_;
    std::vector<GameObject*> chain_;  // scratch for enter and exit
    Ref<GameObject> selected_;
    int heldDirection_ = -1;
    double nextRepeat_ = 0;
};

}  // namespace engine
