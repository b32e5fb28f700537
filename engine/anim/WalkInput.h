#pragma once

#include "engine/core/Math.h"

namespace engine {

// What the player asks of a walking figure this frame: a direction on the ground, relative
// to the view (x right, y away from the camera), and a speed. Keys walk, and run with
// Shift; a stick or an on-screen joystick walks when pushed part of the way and runs when
// pushed all the way (or with a run button held).
struct WalkIntent {
    Vector2 direction{0, 0};  // unit length, or zero
    float speed = 0;          // m/s

    // The faster of two intents (keys and a joystick held at once).
    static WalkIntent Stronger(const WalkIntent& a, const WalkIntent& b) {
        return b.speed > a.speed ? b : a;
    }
};

class WalkInput {
public:
    static constexpr float deadZone = 0.15f;
    // Of a stick's travel past the dead zone, the share that walks; the rest runs.
    static constexpr float walkShare = 0.7f;

    // WASD or the arrow keys, Shift to run.
    static WalkIntent FromKeys(float walkSpeed, float runSpeed);
    // A stick's deflection (length up to 1; longer is cut).
    static WalkIntent FromStick(const Vector2& stick, bool runHeld, float walkSpeed,
                                float runSpeed);
    // The keys and every gamepad's left stick (its left shoulder button runs).
    static WalkIntent FromDevices(float walkSpeed, float runSpeed);
};

}  // namespace engine
