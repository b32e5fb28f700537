/*
 * Ties the dialogue's effects to its object's activity: enabling plays the tweens beneath it and
 * fires onOpen, disabling rewinds them and fires onClose. The cross only deactivates the object
 * and leaves the rest to OnDisable, so closing takes the same path whoever hides it.
 */
#include "game/ui/menus/UnlockDialogueUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TweenAnimation.h"
#include "game/ui/menus/ButtonClick.h"

using namespace engine;

void UnlockDialogueUI::Start() {
    if (Button* cross = button_Cross.TryGet())
        cross->onClick.AddListener(*this, [this] { OnClickCancelButton(); });
    for (const Ref<Button>& buy : {button_BuyNow1, button_BuyNow2})
        if (Button* b = buy.TryGet()) b->onClick.AddListener(*this, [this] { OnClickBuyButton(); });
}

void UnlockDialogueUI::OnEnable() {
    played_.clear();
    for (TweenAnimation* tween : gameObject().GetComponentsInChildren<TweenAnimation>(true)) {
        tween->Play();
        played_.emplace_back(tween);
    }
    events.onOpen.Invoke();
}

void UnlockDialogueUI::OnDisable() {
    // Rewinds just the tweens that the last OnEnable started, skipping those destroyed since.
    for (const Ref<TweenAnimation>& tween : played_)
        if (TweenAnimation* t = tween.TryGet()) t->Rewind();
    played_.clear();
    events.onClose.Invoke();
}

void UnlockDialogueUI::OnClickCancelButton() {
    PlayButtonClick();
    gameObject().SetActive(false);
}

void UnlockDialogueUI::OnClickBuyButton() {
    PlayButtonClick();
}
