/*
 * Turns raw pointer, keyboard and gamepad input into calls on UI components. Process runs once per
 * frame: it drops pointers that are gone, takes each remaining one through press, hover, drag,
 * release and scroll, then handles navigation. A PointerEventData per pointer id carries the
 * press, drag and hover targets from frame to frame. Navigation works on a single selected object,
 * which a press elsewhere clears. Targets are held as references that are looked up again before
 * use, since an object can vanish between events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

bool PadHeld(GamepadButton b) {
    for (const Gamepad& p : Input::gamepads())
        if (p.GetButton(b)) return true;
    return false;
}

bool PadDown(GamepadButton b) {
    for (const Gamepad& p : Input::gamepads())
        if (p.GetButtonDown(b)) return true;
    return false;
}

float PadAxis(GamepadAxis a) {
    float best = 0;
    // Takes the stick pushed furthest from centre on any pad and keeps its sign, so an idle pad
    // does not mask an active one.
    for (const Gamepad& p : Input::gamepads())
        if (std::fabs(p.GetAxis(a)) > std::fabs(best)) best = p.GetAxis(a);
    return best;
}

// The direction held this frame, or -1.
int HeldDirection() {
    constexpr float kStick = 0.5f;
    // Left and right are tested first, so a diagonal counts as horizontal.
    if (Input::GetKey(Key::Left) || PadHeld(GamepadButton::DpadLeft) ||
        PadAxis(GamepadAxis::LeftX) < -kStick)
        return int(MoveDirection::Left);
    if (Input::GetKey(Key::Right) || PadHeld(GamepadButton::DpadRight) ||
        PadAxis(GamepadAxis::LeftX) > kStick)
        return int(MoveDirection::Right);
    if (Input::GetKey(Key::Up) || PadHeld(GamepadButton::DpadUp) ||
        PadAxis(GamepadAxis::LeftY) > kStick)
        return int(MoveDirection::Up);
    if (Input::GetKey(Key::Down) || PadHeld(GamepadButton::DpadDown) ||
        PadAxis(GamepadAxis::LeftY) < -kStick)
        return int(MoveDirection::Down);
    return -1;
}

GameObject* HitObject(Graphic* g) {
    return g ? &g->gameObject() : nullptr;
}

}  // namespace

PointerEventData& EventSystem::StateFor(int id) {
    for (PointerEventData& e : pointers_)
        if (e.pointerId == id) return e;
    PointerEventData& e = pointers_.emplace_back();
    e.pointerId = id;
    return e;
}

const PointerEventData* EventSystem::pointer(int id) const {
    for (const PointerEventData& e : pointers_)
        if (e.pointerId == id) return &e;
    return nullptr;
}

bool EventSystem::IsPointerOverUi(int id) const {
    const PointerEventData* e = pointer(id);
    return e && e->pointerEnter;
}

void EventSystem::Process() {
    const std::vector<Pointer>& pointers = Input::pointers();
    // Pointers the input no longer lists (a reset, a lost focus) are let go of.
    for (std::size_t i = 0; i < pointers_.size();) {
        const int id = pointers_[i].pointerId;
        const bool listed = std::any_of(pointers.begin(), pointers.end(),
                                        [&](const Pointer& p) { return p.id == id; });
        if (listed) {
            ++i;
        } else {
            // Forget has to come before the erase, as it still needs the stored targets to send
            // their closing events. After the erase, i already points at the next entry and is not
            // advanced.
            Forget(pointers_[i]);
            pointers_.erase(pointers_.begin() + std::ptrdiff_t(i));
        }
    }
    for (std::size_t i = 0; i < pointers.size(); ++i) {
        const Pointer p = pointers[i];
        PointerEventData& e = StateFor(p.id);
        e.isMouse = p.isMouse;
        e.position = p.position;
        e.delta = p.delta;
        GameObject* hit = HitObject(ui_.Raycast(p.position));
        // The order matters: a press and release reported in the same frame still run Press and
        // then Release, and so can click. One raycast result serves all of the pointer's steps
        // this frame.
        if (p.pressed) Press(e, hit);
        // Fingers are only over something while they touch; the mouse always is.
        if (p.isMouse || p.held || p.pressed) Hover(e, hit);
        if (p.held && !p.released) Drag(e);
        if (p.released) {
            Release(e, hit);
            // Comes after Release, so a lifted finger sends its up and click before the exit.
            if (!p.isMouse) Hover(e, nullptr);
        }
        const Vector2 wheel = Input::mouseScrollDelta();
        if (p.isMouse && (wheel.x != 0 || wheel.y != 0) && hit) {
            e.scrollDelta = wheel;
            e.used = false;
            Execute<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(e); });
        }
    }
    Navigate();
}

void EventSystem::Press(PointerEventData& e, GameObject* hit) {
    e.pressPosition = e.position;
    // Movement that led up to the press is not part of a drag.
    e.delta = {0, 0};
    e.eligibleForClick = true;
    e.dragging = false;
    // Reset before any handler runs, so a handler can turn the threshold off for this press and
    // have the drag begin at once.
    e.useDragThreshold = true;
    e.used = false;
    e.pressRaycast = hit;
    // A tap elsewhere ends the keyboard's highlight.
    if (GameObject* s = selected_.TryGet();
        s && (!hit || !hit->transform().IsChildOf(s->transform())) && hit != s)
        SetSelected(nullptr);
    GameObject* press =
        Execute<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // With no down handler, the click handler becomes the press target, so an object that only
    // handles clicks can still be clicked.
    if (!press) press = FindHandler<IPointerClickHandler>(hit);
    e.pointerPress = press;
    // The drag target is found separately from the press target, so a card can take the press
    // while the list around it takes the drag.
    GameObject* drag = FindHandler<IDragHandler>(hit);
    e.pointerDrag = drag;
    if (drag)
        ExecuteOn<IInitializePotentialDragHandler>(
            *drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::Drag(PointerEventData& e) {
    GameObject* drag = e.pointerDrag.TryGet();
    if (!drag) return;
    if (!e.dragging) {
        // Measured from where the press began, not per frame, so slow movement adds up until it
        // crosses the threshold.
        const bool far = glm::length(e.position - e.pressPosition) >= dragThreshold;
        if (e.useDragThreshold && !far) return;
        e.dragging = true;
        ExecuteOn<IBeginDragHandler>(*drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        // A drag that another object takes (a list scrolled from one of its cards) is no
        // longer a press of the card: it lets go and will not click.
        if (GameObject* press = e.pointerPress.TryGet(); press && press != drag) {
            ExecuteOn<IPointerUpHandler>(*press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            e.pointerPress.Reset();
            e.eligibleForClick = false;
        }
    }
    // A pointer at rest sends no OnDrag unless the threshold was turned off, in which case the
    // handler is called every frame.
    if (e.delta.x != 0 || e.delta.y != 0 || !e.useDragThreshold)
        ExecuteOn<IDragHandler>(*drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(PointerEventData& e, GameObject* hit) {
    GameObject* press = e.pointerPress.TryGet();
    if (press)
        ExecuteOn<IPointerUpHandler>(*press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // The click handler is looked up again under the release point. Pressing a button's label and
    // releasing on its icon still clicks, since both lead up to the same button; releasing outside
    // it does not.
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
    if (press && press == clickTarget && e.eligibleForClick)
        ExecuteOn<IPointerClickHandler>(*press,
                                        [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (GameObject* drag = e.pointerDrag.TryGet(); drag && e.dragging)
        ExecuteOn<IEndDragHandler>(*drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    // Cleared only after the handlers have run, so they can still read the press and drag state
    // from e.
    e.pointerPress.Reset();
    e.pointerDrag.Reset();
    e.pressRaycast.Reset();
    e.dragging = false;
    e.eligibleForClick = false;
}

// Ends a pointer that vanished without a release: press, drag and hover targets get their closing
// events, but no click is sent.
void EventSystem::Forget(PointerEventData& e) {
    if (GameObject* press = e.pointerPress.TryGet())
        ExecuteOn<IPointerUpHandler>(*press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (GameObject* drag = e.pointerDrag.TryGet(); drag && e.dragging)
        ExecuteOn<IEndDragHandler>(*drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.eligibleForClick = false;
    e.pointerPress.Reset();
    e.pointerDrag.Reset();
    Hover(e, nullptr);
}

void EventSystem::Hover(PointerEventData& e, GameObject* hit) {
    GameObject* old = e.pointerEnter.TryGet();
    if (old == hit) return;
    // Objects above both stay entered; only the branches that differ hear about it.
    GameObject* common = nullptr;
    // Finds the nearest shared ancestor. Moving from Panel/A/Icon to Panel/B gives Panel, so Icon
    // and A get an exit, B gets an enter, and Panel hears nothing. With no shared ancestor, common
    // stays null and both chains run to the root.
    for (GameObject* a = old; a && !common; a = a->parentObject())
        for (GameObject* b = hit; b; b = b->parentObject())
            if (a == b) {
                common = a;
                break;
            }
    chain_.clear();
    for (GameObject* a = old; a && a != common; a = a->parentObject()) chain_.push_back(a);
    // Updated before the callbacks, so exit handlers already see the new target.
    e.pointerEnter = hit;
    for (GameObject* a : chain_)
        ExecuteOn<IPointerExitHandler>(*a, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    chain_.clear();
    for (GameObject* b = hit; b && b != common; b = b->parentObject()) chain_.push_back(b);
    for (GameObject* b : chain_)
        ExecuteOn<IPointerEnterHandler>(*b, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* old = selected_.TryGet();
    if (old == object) return;
    // Stored before the callbacks, so a handler that selects the same object again returns early
    // instead of recursing.
    selected_ = object;
    if (old) ExecuteOn<IDeselectHandler>(*old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (object) ExecuteOn<ISelectHandler>(*object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Navigate() {
    if (!sendNavigationEvents) {
        // Forgetting the direction makes one that is still held count as a new press once
        // navigation is back on.
        heldDirection_ = -1;
        return;
    }
    const int direction = HeldDirection();
    const double now = Time::unscaledTime();
    if (direction < 0) {
        heldDirection_ = -1;
    } else if (direction != heldDirection_) {
        heldDirection_ = direction;
        // The first move is immediate, the second waits for repeatDelay and later ones for
        // repeatInterval. With 0.5 and 0.1, moves come at about 0, 0.5, 0.6 and 0.7 seconds.
        // Changing direction starts over with the delay.
        nextRepeat_ = now + repeatDelay;
        Move(MoveDirection(direction));
    } else if (now >= nextRepeat_) {
        nextRepeat_ = now + repeatInterval;
        Move(MoveDirection(direction));
    }
    // The selected object is submitted only while reachable, so a control covered after it was
    // selected does not react.
    if (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Space) ||
        PadDown(GamepadButton::A))
        if (GameObject* s = selected_.TryGet(); s && ui_.Reachable(*s))
            ExecuteOn<ISubmitHandler>(*s, [](ISubmitHandler& h) { h.OnSubmit(); });
    if (Input::GetKeyDown(Key::Escape) || PadDown(GamepadButton::B)) Back();
}

// The first move with no usable selection only picks a starting control; its direction is ignored.
void EventSystem::Move(MoveDirection direction) {
    GameObject* current = selected_.TryGet();
    Selectable* s = current ? current->GetComponent<Selectable>() : nullptr;
    if (!s || !s->isActiveAndEnabled() || !ui_.Reachable(*current)) {
        // Nothing (reachable) selected yet: start at the top-left control on screen.
        Selectable* first = nullptr;
        Vector2 firstAt{0, 0};
        for (Selectable* c : Selectable::All()) {
            if (!c->navigable || !c->IsInteractable() || !ui_.Reachable(c->gameObject())) continue;
            const Rect b = c->rectTransform().ScreenBounds();
            // The top-left corner, with y growing upwards.
            const Vector2 at{b.x, b.y + b.height};
            // Corners within 1 unit in height count as one row, where the leftmost wins. After
            // (300, 900), a control at (100, 899.5) takes over, but one at (100, 890) does not.
            if (!first || at.y > firstAt.y + 1 ||
                (std::fabs(at.y - firstAt.y) <= 1 && at.x < firstAt.x)) {
                first = c;
                firstAt = at;
            }
        }
        SetSelected(first ? &first->gameObject() : nullptr);
        return;
    }
    bool used = false;
    // OnMove stands before the || so that it is called even when an earlier handler has already
    // used the move.
    ExecuteOn<IMoveHandler>(*current, [&](IMoveHandler& h) { used = h.OnMove(direction) || used; });
    if (used) return;
    // With no neighbour in that direction the selection stays where it is.
    if (Selectable* next = s->FindSelectable(direction)) SetSelected(&next->gameObject());
}

void EventSystem::Back() {
    Button* best = nullptr;
    // Starts below 0, so a button with draw order 0 can win. The comparison is strict, so the
    // first one found wins a tie.
    long bestOrder = -1;
    for (Selectable* s : Selectable::All()) {
        auto* b = dynamic_cast<Button*>(s);
        if (!b || !b->isBackButton || !b->IsInteractable() || !ui_.Reachable(b->gameObject()))
            continue;
        const long order = ui_.DrawOrder(b->gameObject());
        if (order > bestOrder) {
            bestOrder = order;
            best = b;
        }
    }
    // A reachable back button takes the key; the general back event fires only when there is none.
    if (best)
        best->Press();
    else
        back.Invoke();
}

}  // namespace engine
