/*
 * Shows and hides an object around its tweens, with hiding_ marking the time between Hide and the
 * end of the reverse animation, which Update polls for.
 */
#include "engine/ui/UiPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Tweens.h"

namespace engine {

bool UiPanel::isShown() const {
    return gameObject().activeSelf() && !hiding_;
}

void UiPanel::SetControlsOn(bool on) {
    CanvasGroup* g = GetComponent<CanvasGroup>();
    if (!g && !on) g = &gameObject().AddComponent<CanvasGroup>();
    if (g) g->interactable = on;
}

void UiPanel::Show() {
    // Read before hiding_ is cleared, so showing a panel that is still closing fires onShown
    // again.
    const bool wasShown = isShown();
    hiding_ = false;
    SetControlsOn(true);
    gameObject().SetActive(true);
    Tweens::PlayAll(gameObject(), true);
    if (!wasShown) onShown.Invoke();
}

void UiPanel::Hide() {
    if (!gameObject().activeSelf() || hiding_) return;
    if (animateHide) Tweens::PlayReverseAll(gameObject(), false);
    // Asked only after the reverse has been started, so a panel with nothing to play closes at
    // once.
    if (!animateHide || !Tweens::AnyPlaying(gameObject(), false)) {
        Tweens::RewindAll(gameObject(), true);
        FinishHide();
        return;
    }
    hiding_ = true;
    SetControlsOn(false);
}

void UiPanel::FinishHide() {
    // State is settled before onHidden, so a listener may call Show.
    hiding_ = false;
    gameObject().SetActive(false);
    onHidden.Invoke();
}

void UiPanel::Update() {
    if (hiding_ && !Tweens::AnyPlaying(gameObject(), false)) FinishHide();
}

}  // namespace engine
