/*
 * Runs the quit question: the buttons are bound in Awake, while each showing starts the tweens and
 * the native advert and each hiding undoes both. Cancel and the cross only deactivate the object,
 * so the undoing happens on one path, in OnDisable.
 */
#include "game/ui/menus/QuitGameUI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TweenAnimation.h"
#include "game/ads/PellarisSDK.h"

using namespace engine;

void QuitGameUI::Awake() {
    for (const Ref<Button>& cancel : {button_cross, button_Cancel})
        if (Button* b = cancel.TryGet())
            b->onClick.AddListener(*this, [this] { OnClickCancelButton(); });
    if (Button* okay = button_Okay.TryGet())
        okay->onClick.AddListener(*this, [this] { OnClickOkayButton(); });
}

void QuitGameUI::OnEnable() {
    if (PellarisSDK* ads = PellarisSDK::instance.TryGet()) ads->ShowNative();
    played_.clear();
    for (TweenAnimation* tween : gameObject().GetComponentsInChildren<TweenAnimation>(true)) {
        tween->Play();
        played_.emplace_back(tween);
    }
}

void QuitGameUI::OnDisable() {
    if (PellarisSDK* ads = PellarisSDK::instance.TryGet()) ads->CloseNative();
    // Held as Refs, so a tween destroyed while the dialogue was open is skipped.
    for (const Ref<TweenAnimation>& tween : played_)
        if (TweenAnimation* t = tween.TryGet()) t->Rewind();
    played_.clear();
}

void QuitGameUI::OnClickCancelButton() {
    gameObject().SetActive(false);
}

void QuitGameUI::OnClickOkayButton() {
    Application::Quit();
}
