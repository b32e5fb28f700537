/*
 * Computes the platform's place from elapsed time alone, so no error builds up from step to step.
 * Start puts it at its phase's place, and FixedUpdate advances the clock and moves the body, or
 * the bare transform without one.
 */
#include "game/level/MovingPlatform.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

engine::Vector3 MovingPlatform::PositionAt(float seconds) const {
    // Also keeps the division below from a zero period.
    if (!(period > 0)) return from;
    const float turn = (seconds / period + phase) * 2 * 3.14159265f;
    // With period 6 and phase 0, the share is 0 at 0 s, 0.5 at 1.5 s, 1 at 3 s and 0 again at 6 s.
    const float share = 0.5f - 0.5f * std::cos(turn);
    return from + (to - from) * share;
}

void MovingPlatform::Start() {
    time_ = 0;
    const engine::Vector3 at = PositionAt(0);
    if (auto* body = GetComponent<engine::Rigidbody>())
        body->SetPosition(at);
    else
        transform().SetPosition(at);
}

void MovingPlatform::FixedUpdate() {
    time_ += engine::Time::fixedDeltaTime();
    const engine::Vector3 at = PositionAt(time_);
    if (auto* body = GetComponent<engine::Rigidbody>())
        body->MovePosition(at);
    else
        transform().SetPosition(at);
}
