/*
 * Passes one command to the tween animations found under a root, searching afresh on each call and
 * keeping no state.
 */
#include "engine/ui/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TweenAnimation.h"

namespace engine {

void Tweens::PlayAll(GameObject& root, bool includeInactive) {
    for (TweenAnimation* t : root.GetComponentsInChildren<TweenAnimation>(includeInactive))
        t->Play();
}

// Delays are skipped in reverse, so tweens staggered on the way in start back together.
void Tweens::PlayReverseAll(GameObject& root, bool includeInactive) {
    for (TweenAnimation* t : root.GetComponentsInChildren<TweenAnimation>(includeInactive))
        t->PlayReverse();
}

void Tweens::RewindAll(GameObject& root, bool includeInactive) {
    for (TweenAnimation* t : root.GetComponentsInChildren<TweenAnimation>(includeInactive))
        t->Rewind();
}

// A tween still waiting out its delay counts as playing.
bool Tweens::AnyPlaying(GameObject& root, bool includeInactive) {
    for (TweenAnimation* t : root.GetComponentsInChildren<TweenAnimation>(includeInactive))
        if (t->isPlaying()) return true;
    return false;
}

}  // namespace engine
