#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/BikeInput.h"
#include "engine/vehicle/BikeSettings.h"
#include "engine/vehicle/TiltSensor.h"

namespace engine {

class BikeController;
class Button;
class GameObject;
class OnScreenStick;
class SteeringWheel;

// The on-screen controls of a bike, for touch screens: it shows the set of widgets the
// mobile control mode asks for, reads them and feeds the bike's BikeInput::SetOnScreen
// once a frame. Nothing shows unless BikeSettings::controlType() is Mobile (keys and pads
// ride the bike in any case); a settings dialogue switching the mode switches the set on
// the next frame.
//
//   TouchScreen    steer left and right buttons, gas, brake, nitrous, handbrake
//   SteeringWheel  the wheel, gas, brake, nitrous, handbrake
//   Gyro           gas, brake, nitrous, handbrake; tilting the device steers (its
//                  accelerometer, when the platform has one)
//   Joystick       the stick (steering, and gas or brake pushed up or pulled down), nitrous,
//                  handbrake; a gamepad's left stick does the same through BikeInput
//
// MobileControlsBuilder makes the widgets; a HUD with its own look may make them itself
// and hand them over with SetParts. The bike is held by a handle: once it is gone the
// controls feed nothing. Hiding or disabling the controls lets go of everything they held.
class MobileControls : public Component {
public:
    struct Parts {
        // The sets, activated by mode (any may be none).
        Ref<GameObject> steerButtons;  // TouchScreen
        Ref<GameObject> wheelSet;      // SteeringWheel
        Ref<GameObject> stickSet;      // Joystick
        Ref<GameObject> pedals;        // gas and brake: every mode but Joystick
        Ref<GameObject> actions;       // nitrous and handbrake: every mode
        Ref<Button> gas, brake, left, right, nitrous, handbrake;
        Ref<SteeringWheel> wheel;
        Ref<OnScreenStick> stick;
    };

    void SetBike(BikeController* bike);
    BikeController* bike() const { return bike_.TryGet(); }
    void SetParts(const Parts& parts);
    const Parts& parts() const { return parts_; }

    // Whether the controls are on screen (the control type is Mobile).
    bool shown() const { return shown_; }
    // The mode whose set is on screen.
    MobileControlMode shownMode() const { return mode_; }
    // What they gave the bike this frame.
    const OnScreenControls& controls() const { return controls_; }
    TiltSensor& tiltSensor() { return tilt_; }

    void Update() override;
    void OnDisable() override;

private:
    void Show(bool shown, MobileControlMode mode);
    OnScreenControls ReadWidgets() const;
    void Feed(const OnScreenControls& controls);

    Ref<BikeController> bike_;
    Parts parts_;
    OnScreenControls controls_;
    TiltSensor tilt_;
    bool shown_ = false;
    bool applied_ = false;  // the sets have been shown or hidden at least once
    MobileControlMode mode_ = MobileControlMode::TouchScreen;
};

}  // namespace engine
