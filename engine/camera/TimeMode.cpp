/*
 * Picks the scaled or unscaled frame delta for the given mode.
 */
#include "engine/camera/TimeMode.h"

#include "engine/core/Time.h"

namespace engine {

float FrameDelta(TimeMode mode) {
    return mode == TimeMode::Scaled ? Time::deltaTime() : Time::unscaledDeltaTime();
}

}  // namespace engine
