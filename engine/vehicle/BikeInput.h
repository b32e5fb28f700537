#pragma once

#include "engine/vehicle/BikeControl.h"
#include "engine/vehicle/BikeSettings.h"

namespace engine {

// What the on-screen controls (and a tilt sensor) report this frame; the game's HUD fills it.
// Buttons read 0 or 1 (anything from 0.5 counts as pressed); the steering wheel and the
// joystick read -1..1 (the joystick's throttle and brake are its push up and pull down);
// tilt is the device's sideways tilt, -1..1.
struct OnScreenControls {
    float throttle = 0;
    float brake = 0;
    float steering = 0;
    float handbrake = 0;
    float boost = 0;
    float tilt = 0;

    bool IsFinite() const;
};

// The input-mapping layer: turns the player's devices into a BikeControl once a frame.
// Keyboard (arrows or WASD, Space nitrous, Shift handbrake) and every gamepad (triggers,
// left stick, A or right shoulder nitrous, X or left shoulder handbrake) work whatever the
// control type; with the Mobile type the on-screen controls of the mobile mode join in:
//   TouchScreen    buttons for gas, brake, left, right, nitrous, handbrake
//   SteeringWheel  the on-screen wheel steers; buttons for the rest
//   Gyro           tilting the device steers; buttons for the rest
//   Joystick       a stick (on screen, or the gamepad's left stick) steers and, pushed up or
//                  pulled down, gives throttle or brake
// Digital inputs ramp (steering at 4 per second, pedals at 8) so a tap is a touch, not a
// jolt; analogue ones get a dead zone. Of two sources for one value the stronger wins.
class BikeInput {
public:
    static constexpr float steerRampRate = 4;
    static constexpr float pedalRampRate = 8;
    static constexpr float deadZone = 0.15f;

    // Not finite: refused with a log line, the previous values stay.
    void SetOnScreen(const OnScreenControls& controls);
    const OnScreenControls& onScreen() const { return onScreen_; }

    // One frame of dt seconds.
    BikeControl Read(float dt);
    // Lets go of everything at once (control taken away, so nothing ramps on afterwards).
    void Release();

    static float DeadZone(float value);

private:
    OnScreenControls onScreen_;
    float steer_ = 0;
    float throttle_ = 0;
    float brake_ = 0;
};

}  // namespace engine
