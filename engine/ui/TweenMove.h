#pragma once

#include "engine/core/Math.h"
#include "engine/ui/TweenAnimation.h"

namespace engine {

// Moves the element's anchored position: a card sliding in. With relative set, from and
// to are offsets from where the element was laid out when the tween woke.
class TweenMove : public TweenAnimation {
public:
    Vector2 from{0, 0};
    Vector2 to{0, 0};
    bool relative = false;

    void Awake() override;

protected:
    void Apply(float t) override;

private:
    Vector2 rest_{0, 0};
};

}  // namespace engine
