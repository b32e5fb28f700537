#pragma once

namespace engine {

// Easing curves for tweens: how a value travels from its start (0) to its end (1). The
// Back and Elastic curves overshoot on the way.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
public:
    // The eased progress for a linear progress t; exactly 0 at t <= 0 and 1 at t >= 1.
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
