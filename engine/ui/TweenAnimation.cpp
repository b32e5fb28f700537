#include "engine/ui/TweenAnimation.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void TweenAnimation::Play() {
    position_ = 0;
    direction_ = 1;
    delayLeft_ = delay;
    cycles_ = 0;
    playing_ = true;
    // The start value shows at once, through the delay too (a panel waits at scale 0).
    Show();
}

void TweenAnimation::PlayReverse() {
    // Reversing an animation that has not run yet starts from its end.
    if (!playing_ && position_ <= 0) position_ = 1;
    direction_ = -1;
    delayLeft_ = 0;
    cycles_ = 0;
    playing_ = true;
    Show();
}

void TweenAnimation::Rewind() {
    playing_ = false;
    position_ = 0;
    direction_ = 1;
    Show();
}

void TweenAnimation::Complete() {
    position_ = direction_ > 0 ? 1.0f : 0.0f;
    Finish();
}

void TweenAnimation::Finish() {
    playing_ = false;
    Show();
    onComplete.Invoke();
}

void TweenAnimation::OnEnable() {
    if (playOnEnable) Play();
}

void TweenAnimation::Update() {
    if (!playing_) return;
    float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    if (duration <= 0) {
        Complete();
        return;
    }
    position_ += direction_ * dt / duration;
    // A long frame may carry over several cycles.
    while (position_ > 1 || position_ < 0 || (direction_ > 0 ? position_ >= 1 : position_ <= 0)) {
        const bool last = loop == Loop::Once || (loopCount > 0 && cycles_ + 1 >= loopCount);
        if (last) {
            position_ = std::clamp(position_, 0.0f, 1.0f);
            Finish();
            return;
        }
        ++cycles_;
        if (loop == Loop::Restart) {
            position_ += direction_ > 0 ? -1.0f : 1.0f;
        } else {
            position_ = direction_ > 0 ? 2 - position_ : -position_;
            direction_ = -direction_;
        }
    }
    Show();
}

}  // namespace engine
