/*
 * Sets the whole local rotation, replacing tilt about other axes.
 */
#include "engine/ui/TweenRotate.h"

#include "engine/core/Transform.h"

namespace engine {

void TweenRotate::Apply(float t) {
    transform().SetLocalRotation(Math::AngleAxis(from + (to - from) * t, Vec3::forward));
}

}  // namespace engine
