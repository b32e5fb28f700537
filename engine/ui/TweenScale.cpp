/*
 * Blends the scale unclamped, so overshooting curves pass the end.
 */
#include "engine/ui/TweenScale.h"

#include "engine/core/Transform.h"

namespace engine {

void TweenScale::Apply(float t) {
    transform().SetLocalScale(from + (to - from) * t);
}

}  // namespace engine
