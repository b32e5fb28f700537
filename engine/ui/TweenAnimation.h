#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Easing.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

// An animation of one property of a UI object (its scale, position, turn, opacity or
// fill), from a start value to an end value over duration seconds after a delay, shaped by
// an easing curve. Play runs it from the start; PlayReverse runs it back from where it is
// to the start (a panel closing); Rewind stops it on the start value. Loops restart or
// swing back and forth, loopCount times (0 or less: for ever). It runs on scaled time, so
// it stops while the game is paused, unless unscaledTime is set. onComplete is raised
// when a run reaches its end (the start, when playing in reverse).
class TweenAnimation : public UiBehaviour {
public:
    enum class Loop { Once, Restart, PingPong };

    float duration = 0.3f;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    Loop loop = Loop::Once;
    int loopCount = 0;
    bool unscaledTime = false;
    bool playOnEnable = false;
    Event<> onComplete;

    void Play();
    void PlayReverse();
    void Rewind();
    // Stops where it is.
    void Stop() { playing_ = false; }
    // Jumps to the end and raises onComplete.
    void Complete();
    bool isPlaying() const { return playing_; }
    // Linear progress of the current cycle, 0 (start) to 1 (end).
    float progress() const { return position_; }

    void OnEnable() override;
    void Update() override;

protected:
    // Shows the property at eased progress t (below 0 or above 1 for overshooting curves).
    virtual void Apply(float t) = 0;

private:
    void Show() { Apply(Easing::Evaluate(ease, position_)); }
    void Finish();

    bool playing_ = false;
    float position_ = 0;
    float direction_ = 1;
    float delayLeft_ = 0;
    int cycles_ = 0;
};

}  // namespace engine
