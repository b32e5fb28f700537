/*
 * Turns keys and sticks into a WalkIntent, a unit direction with a separate speed. FromDevices
 * starts from the keys and lets each gamepad compete through Stronger, so devices are never added
 * together.
 */
#include "engine/anim/WalkInput.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/platform/Input.h"

namespace engine {

WalkIntent WalkInput::FromKeys(float walkSpeed, float runSpeed) {
    auto held = [](Key a, Key b) { return Input::GetKey(a) || Input::GetKey(b); };
    Vector2 v{0, 0};
    if (held(Key::D, Key::Right)) v.x += 1;
    if (held(Key::A, Key::Left)) v.x -= 1;
    if (held(Key::W, Key::Up)) v.y += 1;
    if (held(Key::S, Key::Down)) v.y -= 1;
    // Opposite keys cancel to no intent. W with D has length 1.41 and is normalised below, so
    // diagonals are no faster.
    if (glm::length(v) < 0.5f) return {};
    const bool run = held(Key::LeftShift, Key::RightShift);
    return {glm::normalize(v), run ? runSpeed : walkSpeed};
}

WalkIntent WalkInput::FromStick(const Vector2& stick, bool runHeld, float walkSpeed,
                                float runSpeed) {
    const float length = glm::length(stick);
    if (!std::isfinite(length) || length <= deadZone) return {};
    // Rescaled to start from 0 at the dead zone's edge: a dead zone of 0.2 would turn 0.6 into
    // 0.5.
    const float push = (std::min(length, 1.0f) - deadZone) / (1 - deadZone);
    // Both branches give walkSpeed at walkShare, so the speed does not jump there.
    float speed = push <= walkShare
                      ? walkSpeed * push / walkShare
                      : walkSpeed + (runSpeed - walkSpeed) * (push - walkShare) / (1 - walkShare);
    // The maximum means holding run never slows the figure.
    if (runHeld) speed = std::max(speed, runSpeed * push);
    return {stick / length, speed};
}

WalkIntent WalkInput::FromDevices(float walkSpeed, float runSpeed) {
    WalkIntent intent = FromKeys(walkSpeed, runSpeed);
    for (const Gamepad& pad : Input::gamepads()) {
        const Vector2 stick{pad.GetAxis(GamepadAxis::LeftX), pad.GetAxis(GamepadAxis::LeftY)};
        intent = WalkIntent::Stronger(
            intent,
            FromStick(stick, pad.GetButton(GamepadButton::LeftShoulder), walkSpeed, runSpeed));
    }
    return intent;
}

}  // namespace engine
