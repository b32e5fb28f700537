#pragma once

#include "engine/ui/TweenAnimation.h"

namespace engine {

// Turns the element about the screen's axis, in degrees (positive: counter-clockwise): a
// spinning prize wheel, a wobbling badge.
class TweenRotate : public TweenAnimation {
public:
    float from = 0;
    float to = 360;

protected:
    void Apply(float t) override;
};

}  // namespace engine
