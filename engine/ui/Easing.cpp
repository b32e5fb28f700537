/*
 * Turns linear progress into eased progress by handing it to the matching curve of the tweeny
 * library. Progress at or outside the two ends is answered first, so the curves see only values
 * strictly between 0 and 1, or NaN. It keeps no state, so calls may come in any order.
 */
#include "engine/ui/Easing.h"

#include <tweeny/easing.h>

namespace engine {

float Easing::Evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    using namespace tweeny;
    // The float bounds make tweeny work in float; integer bounds would give whole-number results.
    switch (ease) {
        case Ease::Linear:
            return easing::linear.run(t, 0.0f, 1.0f);
        // At t = 0.25 the quadratic curves give 0.0625 (in), 0.4375 (out) and 0.125 (in-out).
        case Ease::InQuad:
            return easing::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return easing::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return easing::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return easing::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return easing::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return easing::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuart:
            return easing::quarticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuart:
            return easing::quarticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuart:
            return easing::quarticInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuint:
            return easing::quinticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuint:
            return easing::quinticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuint:
            return easing::quinticInOut.run(t, 0.0f, 1.0f);
        case Ease::InSine:
            return easing::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return easing::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return easing::sinusoidalInOut.run(t, 0.0f, 1.0f);
        // The usual 2^(10(t - 1)) is about 0.001 at t = 0, so the early returns keep the ends
        // exact.
        case Ease::InExpo:
            return easing::exponentialIn.run(t, 0.0f, 1.0f);
        case Ease::OutExpo:
            return easing::exponentialOut.run(t, 0.0f, 1.0f);
        case Ease::InOutExpo:
            return easing::exponentialInOut.run(t, 0.0f, 1.0f);
        case Ease::InCirc:
            return easing::circularIn.run(t, 0.0f, 1.0f);
        case Ease::OutCirc:
            return easing::circularOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCirc:
            return easing::circularInOut.run(t, 0.0f, 1.0f);
        // Results are not clamped: InBack dips below 0 early and OutBack passes 1 before settling.
        case Ease::InBack:
            return easing::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return easing::backOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBack:
            return easing::backInOut.run(t, 0.0f, 1.0f);
        case Ease::InElastic:
            return easing::elasticIn.run(t, 0.0f, 1.0f);
        case Ease::OutElastic:
            return easing::elasticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutElastic:
            return easing::elasticInOut.run(t, 0.0f, 1.0f);
        case Ease::InBounce:
            return easing::bounceIn.run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            // Touches 1 first near t = 0.364 and falls back, so a result of 1 does not mean the
            // tween is over.
            return easing::bounceOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBounce:
            return easing::bounceInOut.run(t, 0.0f, 1.0f);
    }
    // Reached only by a value outside the enumerators, which then moves linearly.
    return t;
}

}  // namespace engine
