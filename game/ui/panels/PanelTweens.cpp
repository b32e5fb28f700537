/*
 * Starts or rewinds all of a panel's TweenAnimations together; the pause panel plays them when
 * enabled and rewinds them when disabled.
 */
#include "game/ui/panels/PanelTweens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TweenAnimation.h"

using namespace engine;

void PlayPanelTweens(GameObject& panel) {
    for (TweenAnimation* tween : panel.GetComponentsInChildren<TweenAnimation>(true)) tween->Play();
}

void RewindPanelTweens(GameObject& panel) {
    for (TweenAnimation* tween : panel.GetComponentsInChildren<TweenAnimation>(true))
        tween->Rewind();
}
