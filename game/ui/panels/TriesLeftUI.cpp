/*
 * Plays the banner's tweens on showing and rewinds the same ones on hiding, holding them by
 * reference in between.
 */
#include "game/ui/panels/TriesLeftUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"

using namespace engine;

void TriesLeftUI::Init(std::string_view msg) {
    if (Text* text = text_TriesLeft.TryGet()) text->SetText(msg);
}

void TriesLeftUI::OnEnable() {
    played_.clear();
    GameObject& banner = gameObject();
    for (TweenAnimation* tween : banner.GetComponentsInChildren<TweenAnimation>()) {
        tween->Play();
        played_.emplace_back(tween);
    }
}

void TriesLeftUI::OnDisable() {
    // A tween destroyed since the showing gives null from TryGet and is skipped.
    for (const Ref<TweenAnimation>& tween : played_)
        if (TweenAnimation* t = tween.TryGet()) t->Rewind();
    played_.clear();
}
