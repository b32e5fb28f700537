#include "engine/ui/Toggle.h"

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.TryGet()) old->Remove(*this);
    group_ = group;
    if (group) {
        group->Add(*this);
        // Joining a group that already has a toggle on: this one gives way.
        if (isOn_ && group->ActiveToggles().size() > 1) Set(false, false);
    }
}

void Toggle::Set(bool on, bool notify) {
    const bool before = isOn_;
    isOn_ = on;
    ToggleGroup* g = group_.TryGet();
    if (g && g->isActiveAndEnabled()) {
        if (isOn_) {
            g->NotifyToggleOn(*this, notify);
        } else if (!g->allowSwitchOff && !g->AnyTogglesOn()) {
            // The group must keep one on, and this was the last.
            isOn_ = true;
        }
    }
    // Until the fade runs, the check mark shows the value at once.
    if (snapGraphic_)
        if (Graphic* check = graphic.TryGet())
            check->SetTint(Color(Vector3(check->tint()), isOn_ ? 1.0f : 0.0f));
    if (isOn_ != before && notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnSubmit() {
    if (!IsInteractable()) return;
    Flash();
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    snapGraphic_ = true;
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.TryGet()) g->Remove(*this);
    Selectable::OnDestroy();
}

void Toggle::Update() {
    Selectable::Update();
    Graphic* check = graphic.TryGet();
    if (!check) return;
    const float want = isOn_ ? 1.0f : 0.0f;
    Color tint = check->tint();
    tint.a = snapGraphic_ || colors.fadeDuration <= 0
                 ? want
                 : Math::MoveTowards(tint.a, want, Time::unscaledDeltaTime() / colors.fadeDuration);
    snapGraphic_ = false;
    check->SetTint(tint);
}

}  // namespace engine
