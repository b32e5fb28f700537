/*
 * Turns linear progress into eased progress with one small polynomial per curve, after clamping
 * the input.
 */
#include "engine/camera/EaseCurve.h"

#include <algorithm>

namespace engine {

float Eased(EaseCurve curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
        case EaseCurve::Linear:
            return t;
        case EaseCurve::EaseIn:
            return t * t;
        case EaseCurve::EaseOut:
            return 1 - (1 - t) * (1 - t);
        case EaseCurve::EaseInOut:
            // At t = 0.25 this gives 0.0625 * 2.5, about 0.156.
            return t * t * (3 - 2 * t);
        case EaseCurve::Step:
            return t < 1 ? 0.0f : 1.0f;
    }
    return t;
}

}  // namespace engine
