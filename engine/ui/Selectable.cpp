/*
 * Reduces pointer, selection and interactability facts to one state, which Update turns into a
 * tint and a scale each frame. Pointer ids are kept in lists, so the held callback fires only when
 * the first pointer presses and the last one goes. Enabled controls also enter themselves in a
 * shared list, which FindSelectable searches for the best neighbour in a direction.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Holds plain pointers without owning them: OnEnable adds a control and OnDisable must remove it.
// A static inside the function exists from its first use, whatever the order of static
// initialisation.
std::vector<Selectable*>& Registry() {
    static std::vector<Selectable*> all;
    return all;
}

// Up is positive y, matching the screen coordinates FindSelectable compares.
Vector2 DirectionVector(MoveDirection d) {
    switch (d) {
        case MoveDirection::Left:
            return {-1, 0};
        case MoveDirection::Right:
            return {1, 0};
        case MoveDirection::Up:
            return {0, 1};
        case MoveDirection::Down:
            return {0, -1};
    }
    return {0, 0};
}

Color MoveTowards(const Color& from, const Color& to, float step) {
    Color c;
    for (int i = 0; i < 4; ++i) c[i] = Math::MoveTowards(from[i], to[i], step);
    return c;
}

}  // namespace

const std::vector<Selectable*>& Selectable::All() {
    return Registry();
}

void Selectable::Awake() {
    UiBehaviour::Awake();
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    Registry().push_back(this);
    // Makes the next Update jump to the state's colour instead of fading from an old one.
    snap_ = true;
}

void Selectable::OnDisable() {
    std::erase(Registry(), this);
    // Read before the lists are emptied, since it decides whether the release is reported. The
    // callback comes after the reset, so an override already sees the control as not pressed.
    const bool wasHeld = IsPressed();
    pressers_.clear();
    hovering_.clear();
    selected_ = false;
    flashUntil_ = -1;
    if (wasHeld) OnHeldChanged(false);
    ApplyInstantly();
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    // Dropping the pointers reports the release now; when they lift later, OnPointerUp finds an
    // empty list and does not report it twice.
    if (!interactable && IsPressed()) {
        pressers_.clear();
        OnHeldChanged(false);
    }
}

bool Selectable::IsInteractable() const {
    // A control whose rect transform is not known yet counts as allowed by its groups.
    const RectTransform* r = knownRectTransform();
    return interactable_ && (!r || r->groupsInteractable());
}

// The order of the tests is the priority: disabled hides everything, and a held control shows
// Pressed even while selected and hovered.
Selectable::State Selectable::state() const {
    if (!IsInteractable()) return State::Disabled;
    if (IsPressed() || Time::unscaledTime() < flashUntil_) return State::Pressed;
    if (selected_) return State::Selected;
    if (IsHovered()) return State::Highlighted;
    return State::Normal;
}

Color Selectable::ColorOf(State state) const {
    switch (state) {
        case State::Normal:
            return colors.normal;
        case State::Highlighted:
            return colors.highlighted;
        case State::Pressed:
            return colors.pressed;
        case State::Selected:
            return colors.selected;
        case State::Disabled:
            return colors.disabled;
    }
    return colors.normal;
}

void Selectable::ApplyInstantly() {
    if (Graphic* g = targetGraphic.TryGet()) g->SetTint(ColorOf(state()));
    if (pressedScale != 1) rectTransform().SetVisualScale(1);
}

void Selectable::Update() {
    const float dt = Time::unscaledDeltaTime();
    // The step is per colour channel, on a scale of 1. With a fade of 0.1 s, a channel that is
    // 0.25 away arrives after 0.025 s. A fade of zero gives a full step and avoids the division.
    const float step = snap_ || colors.fadeDuration <= 0 ? 1.0f : dt / colors.fadeDuration;
    snap_ = false;
    const State now = state();
    if (Graphic* g = targetGraphic.TryGet()) g->SetTint(MoveTowards(g->tint(), ColorOf(now), step));
    if (pressedScale != 1) {
        RectTransform& r = rectTransform();
        // The scale step is a share of the whole shrink, so going from 1 to 0.9 takes the full
        // fade time: at dt 0.02 and a fade of 0.1 it moves 0.02 a frame.
        const float want = now == State::Pressed ? pressedScale : 1.0f;
        r.SetVisualScale(
            Math::MoveTowards(r.visualScale(), want, std::fabs(1 - pressedScale) * step));
    }
}

void Selectable::Flash() {
    // At least a tenth of a second, so the press is visible even when fading is off.
    flashUntil_ = Time::unscaledTime() + std::max(colors.fadeDuration, 0.1f);
}

void Selectable::OnPointerEnter(PointerEventData& e) {
    // Each id is stored once, so a repeated enter is undone by a single exit.
    if (std::find(hovering_.begin(), hovering_.end(), e.pointerId) == hovering_.end())
        hovering_.push_back(e.pointerId);
}

void Selectable::OnPointerExit(PointerEventData& e) {
    std::erase(hovering_, e.pointerId);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable()) return;
    // A second press by the same pointer must not count as another finger.
    if (std::find(pressers_.begin(), pressers_.end(), e.pointerId) != pressers_.end()) return;
    pressers_.push_back(e.pointerId);
    if (pressers_.size() == 1) OnHeldChanged(true);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    const std::size_t before = pressers_.size();
    std::erase(pressers_, e.pointerId);
    // The earlier count keeps a release from being reported when no press was recorded here.
    if (before > 0 && pressers_.empty()) OnHeldChanged(false);
}

Selectable* Selectable::FindSelectable(MoveDirection direction) {
    const Ref<Selectable>* explicitTarget = direction == MoveDirection::Up     ? &selectOnUp
                                            : direction == MoveDirection::Down ? &selectOnDown
                                            : direction == MoveDirection::Left ? &selectOnLeft
                                                                               : &selectOnRight;
    // An explicit target that is unset, inactive or disabled falls through to the search.
    if (Selectable* s = explicitTarget->TryGet(); s && s->isActiveAndEnabled()) return s;
    const UiSystem* ui = UiSystem::Current();
    const Vector2 d = DirectionVector(direction);
    RectTransform& me = rectTransform();
    const Rect bounds = me.ScreenBounds();
    const Vector2 centre = me.ScreenCenter();
    // From the edge it leaves by, so a long neighbour beside it is not skipped over.
    const Vector2 from{centre.x + d.x * bounds.width * 0.5f, centre.y + d.y * bounds.height * 0.5f};
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : All()) {
        if (s == this || !s->navigable || !s->IsInteractable()) continue;
        if (ui && !ui->Reachable(s->gameObject())) continue;
        const Vector2 v = s->rectTransform().ScreenCenter() - from;
        const float along = glm::dot(d, v);
        // Drops controls behind or exactly level with the edge. It also rules out a zero distance,
        // so the division below is sound.
        if (along <= 0) continue;
        // Straight ahead and near beats far or off to the side.
        const float score = along / glm::dot(v, v);
        // A control 100 straight ahead scores 0.01; one 200 ahead, or 100 ahead and 100 aside,
        // scores 0.005. On a tie the one enabled earlier stays.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

}  // namespace engine
