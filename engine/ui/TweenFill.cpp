/*
 * Drives an image's fill amount from the eased progress, with a one-call way to start such a run.
 */
#include "engine/ui/TweenFill.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace engine {

void TweenFill::Apply(float t) {
    if (Image* image = GetComponent<Image>()) image->SetFillAmount(from + (to - from) * t);
}

TweenFill& TweenFill::Run(Image& image, float to, float seconds, Ease ease) {
    TweenFill* tween = image.GetComponent<TweenFill>();
    if (!tween) tween = &image.gameObject().AddComponent<TweenFill>();
    // Starting at the present amount avoids a jump when a run is interrupted.
    tween->from = image.fillAmount;
    tween->to = to;
    tween->duration = seconds;
    tween->delay = 0;
    tween->ease = ease;
    tween->loop = Loop::Once;
    // Comes last, since Play reads the delay and shows from at once.
    tween->Play();
    return *tween;
}

}  // namespace engine
