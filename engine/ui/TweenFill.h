#pragma once

#include "engine/ui/TweenAnimation.h"

namespace engine {

class Image;

// Runs an image's fill amount: a bar filling, a radial timer.
class TweenFill : public TweenAnimation {
public:
    float from = 0;
    float to = 1;

    // Fills the image from its current amount to `to` over seconds, reusing the image's
    // fill tween when it has one.
    static TweenFill& Run(Image& image, float to, float seconds, Ease ease = Ease::Linear);

protected:
    void Apply(float t) override;
};

}  // namespace engine
