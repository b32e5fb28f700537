/*
 * Merges the player's devices into one set of bike inputs. The read functions add their findings
 * to a shared Wanted record, keeping on/off inputs apart from analogue ones. Read then ramps the
 * on/off part through values kept between frames, takes the stronger of ramped and analogue, and
 * clamps the result. Because of those kept values, Read should run once a frame with that frame's
 * time, and Release must clear them when control is taken away.
 */
#include "engine/vehicle/BikeInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/Input.h"

namespace engine {
namespace {

// What the player's hands ask for this frame, before ramping.
struct Wanted {
    float digitalSteer = 0;  // -1, 0 or 1 (and 0 when left and right are both held)
    bool digitalThrottle = false;
    bool digitalBrake = false;
    float steer = 0;  // analogue
    float throttle = 0;
    float brake = 0;
    bool boost = false;
    bool handbrake = false;

    // Compares sizes but keeps the sign, so -0.6 beats 0.4; on a tie the earlier value stays.
    void Steer(float value) {
        if (std::abs(value) > std::abs(steer)) steer = value;
    }
};

bool Pressed(float button) {
    return button >= 0.5f;
}

void ReadKeyboard(Wanted& w) {
    const bool right = Input::GetKey(Key::Right) || Input::GetKey(Key::D);
    const bool left = Input::GetKey(Key::Left) || Input::GetKey(Key::A);
    // Adds to the total instead of replacing it, so opposite directions on keyboard and gamepad
    // cancel. The sum can pass 1, and Read clamps it before ramping.
    w.digitalSteer += float(right) - float(left);
    w.digitalThrottle |= Input::GetKey(Key::Up) || Input::GetKey(Key::W);
    w.digitalBrake |= Input::GetKey(Key::Down) || Input::GetKey(Key::S);
    w.boost |= Input::GetKey(Key::Space);
    w.handbrake |= Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
}

void ReadGamepads(Wanted& w, bool stickPedals) {
    for (const Gamepad& pad : Input::gamepads()) {
        w.throttle = std::max(w.throttle, pad.GetAxis(GamepadAxis::RightTrigger));
        w.brake = std::max(w.brake, pad.GetAxis(GamepadAxis::LeftTrigger));
        w.Steer(BikeInput::DeadZone(pad.GetAxis(GamepadAxis::LeftX)));
        if (stickPedals) {
            const float y = BikeInput::DeadZone(pad.GetAxis(GamepadAxis::LeftY));
            w.throttle = std::max(w.throttle, y);
            // Pulling down makes y negative, so -0.5 brakes at 0.5, while the throttle's max above
            // ignores it.
            w.brake = std::max(w.brake, -y);
        }
        w.digitalSteer += float(pad.GetButton(GamepadButton::DpadRight)) -
                          float(pad.GetButton(GamepadButton::DpadLeft));
        w.boost |= pad.GetButton(GamepadButton::A) || pad.GetButton(GamepadButton::RightShoulder);
        w.handbrake |=
            pad.GetButton(GamepadButton::X) || pad.GetButton(GamepadButton::LeftShoulder);
    }
}

void ReadOnScreen(const OnScreenControls& s, MobileControlMode mode, Wanted& w) {
    w.boost |= Pressed(s.boost);
    w.handbrake |= Pressed(s.handbrake);
    switch (mode) {
        case MobileControlMode::TouchScreen:
            // Turns the value into a full left, a full right or nothing, so it ramps like a key.
            w.digitalSteer +=
                (s.steering >= 0.5f ? 1.0f : 0.0f) - (s.steering <= -0.5f ? 1.0f : 0.0f);
            break;
        case MobileControlMode::SteeringWheel:
            w.Steer(BikeInput::DeadZone(s.steering));
            break;
        case MobileControlMode::Gyro:
            w.Steer(BikeInput::DeadZone(s.tilt));
            break;
        case MobileControlMode::Joystick:
            w.Steer(BikeInput::DeadZone(s.steering));
            w.throttle = std::max(w.throttle, BikeInput::DeadZone(s.throttle));
            w.brake = std::max(w.brake, BikeInput::DeadZone(s.brake));
            // Leaves before the button lines below, which would also count a push of 0.5 or more
            // as a fully pressed pedal and lose the analogue amount.
            return;
    }
    w.digitalThrottle |= Pressed(s.throttle);
    w.digitalBrake |= Pressed(s.brake);
}

}  // namespace

bool OnScreenControls::IsFinite() const {
    return std::isfinite(throttle) && std::isfinite(brake) && std::isfinite(steering) &&
           std::isfinite(handbrake) && std::isfinite(boost) && std::isfinite(tilt);
}

void BikeInput::SetOnScreen(const OnScreenControls& controls) {
    if (!controls.IsFinite()) {
        Log::Error("BikeInput.SetOnScreen: refused on-screen controls that are not finite");
        return;
    }
    onScreen_ = controls;
}

// Rescales what lies beyond the dead zone so the output grows from 0 at its edge instead of
// jumping to 0.15, and still reaches 1. An input of 0.575 gives (0.575 - 0.15) / 0.85 = 0.5, and
// -0.575 gives -0.5.
float BikeInput::DeadZone(float value) {
    value = std::clamp(value, -1.0f, 1.0f);
    if (std::abs(value) < deadZone) return 0;
    return std::copysign((std::abs(value) - deadZone) / (1 - deadZone), value);
}

BikeControl BikeInput::Read(float dt) {
    Wanted w;
    const bool mobile = BikeSettings::controlType() == ControlType::Mobile;
    const MobileControlMode mode = BikeSettings::mobileControlMode();
    ReadKeyboard(w);
    ReadGamepads(w, mobile && mode == MobileControlMode::Joystick);
    if (mobile) ReadOnScreen(onScreen_, mode, w);

    // At dt 0.02 steering moves by 0.08 and a pedal by 0.16, so full lock takes 0.25 s and a full
    // pedal 0.125 s. Letting go ramps back at the same rates.
    steer_ = Math::MoveTowards(steer_, std::clamp(w.digitalSteer, -1.0f, 1.0f), steerRampRate * dt);
    throttle_ = Math::MoveTowards(throttle_, w.digitalThrottle ? 1.0f : 0.0f, pedalRampRate * dt);
    brake_ = Math::MoveTowards(brake_, w.digitalBrake ? 1.0f : 0.0f, pedalRampRate * dt);

    BikeControl control;
    // Analogue steering has to be strictly stronger to win; an equal ramped value keeps its own
    // direction.
    control.steering = std::abs(w.steer) > std::abs(steer_) ? w.steer : steer_;
    control.throttle = std::max(throttle_, w.throttle);
    control.brake = std::max(brake_, w.brake);
    control.boost = w.boost ? 1.0f : 0.0f;
    control.handbrake = w.handbrake ? 1.0f : 0.0f;
    return control.Clamped();
}

// Clears the ramps but not the stored on-screen values, so a control still held builds up again
// from zero at the next Read.
void BikeInput::Release() {
    steer_ = throttle_ = brake_ = 0;
}

}  // namespace engine
