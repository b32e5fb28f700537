#pragma once

#include "engine/core/Math.h"

namespace engine {

// One live particle. Position and velocity are in the system's space (the emitter's local
// space or the world).
struct Particle {
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 0, 0};
    // Where the last collision check left it (its birth place at first): the next check
    // casts from here to position, so a particle looked at only every few steps still
    // cannot pass through a wall unseen.
    Vector3 checkedPosition{0, 0, 0};
    Vector4 startColor{1, 1, 1, 1};
    Vector4 color{1, 1, 1, 1};
    float startSize = 0.1f;
    float size = 0.1f;
    float rotation = 0;         // degrees, about the view direction
    float angularVelocity = 0;  // degrees per second
    float age = 0;
    float lifetime = 1;
};

}  // namespace engine
