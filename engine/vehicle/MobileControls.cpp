/*
 * Each frame Update compares the settings with what is on screen, lets Show switch the widget sets
 * and the tilt sensor when they differ, then has ReadWidgets gather the input and Feed pass it to
 * the bike. Hiding, disabling and changing bikes each feed an empty set, so that a held throttle
 * is let go.
 */
#include "engine/vehicle/MobileControls.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/BikeController.h"
#include "engine/vehicle/OnScreenStick.h"
#include "engine/vehicle/SteeringWheel.h"

namespace engine {
namespace {

float Held(const Ref<Button>& button) {
    const Button* b = button.TryGet();
    return b && b->isActiveAndEnabled() && b->IsHeld() ? 1.0f : 0.0f;
}

void Activate(const Ref<GameObject>& set, bool on) {
    if (GameObject* o = set.TryGet(); o && o->activeSelf() != on) o->SetActive(on);
}

}  // namespace

void MobileControls::SetBike(BikeController* bike) {
    // The bike left behind keeps nothing held from these controls.
    if (bike_.TryGet() != bike) Feed({});
    bike_ = bike;
}

void MobileControls::SetParts(const Parts& parts) {
    parts_ = parts;
    // Makes the next Update call Show for the new widgets even if neither the control type nor the
    // mode has changed.
    applied_ = false;
}

void MobileControls::Update() {
    const bool mobile = BikeSettings::controlType() == ControlType::Mobile;
    const MobileControlMode mode = BikeSettings::mobileControlMode();
    // Show must come before the read, as ReadWidgets picks its widgets by mode_.
    if (!applied_ || mobile != shown_ || mode != mode_) Show(mobile, mode);
    if (!shown_) return;
    controls_ = ReadWidgets();
    Feed(controls_);
}

void MobileControls::OnDisable() {
    controls_ = {};
    Feed(controls_);
    tilt_.Close();
    // Once enabled again, Update then runs Show afresh, which reopens the tilt sensor in Gyro
    // mode.
    applied_ = false;
}

void MobileControls::Show(bool shown, MobileControlMode mode) {
    Activate(parts_.steerButtons, shown && mode == MobileControlMode::TouchScreen);
    Activate(parts_.wheelSet, shown && mode == MobileControlMode::SteeringWheel);
    Activate(parts_.stickSet, shown && mode == MobileControlMode::Joystick);
    Activate(parts_.pedals, shown && mode != MobileControlMode::Joystick);
    Activate(parts_.actions, shown);
    // The sensor runs only while it steers.
    if (shown && mode == MobileControlMode::Gyro)
        tilt_.Open();
    else
        tilt_.Close();
    // Needs the old shown_, so it must stand before the assignment below. The release is fed once,
    // as Update returns early while hidden.
    if (shown_ && !shown) {
        controls_ = {};
        Feed(controls_);
    }
    shown_ = shown;
    mode_ = mode;
    applied_ = true;
}

OnScreenControls MobileControls::ReadWidgets() const {
    OnScreenControls c;
    c.boost = Held(parts_.nitrous);
    c.handbrake = Held(parts_.handbrake);
    if (mode_ == MobileControlMode::Joystick) {
        const OnScreenStick* stick = parts_.stick.TryGet();
        const Vector2 v = stick && stick->isActiveAndEnabled() ? stick->value() : Vector2(0, 0);
        c.steering = v.x;
        // The stick's height splits in two: y 0.6 gives throttle 0.6 and brake 0, y -0.6 gives
        // throttle 0 and brake 0.6.
        c.throttle = std::max(0.0f, v.y);
        c.brake = std::max(0.0f, -v.y);
        return c;
    }
    c.throttle = Held(parts_.gas);
    c.brake = Held(parts_.brake);
    if (mode_ == MobileControlMode::TouchScreen) {
        // Both held cancel out: 1 - 1 = 0.
        c.steering = Held(parts_.right) - Held(parts_.left);
    } else if (mode_ == MobileControlMode::SteeringWheel) {
        const SteeringWheel* wheel = parts_.wheel.TryGet();
        c.steering = wheel && wheel->isActiveAndEnabled() ? wheel->steering() : 0.0f;
    } else {
        c.tilt = tilt_.Read();
    }
    return c;
}

void MobileControls::Feed(const OnScreenControls& controls) {
    if (BikeController* b = bike_.TryGet()) b->playerInput().SetOnScreen(controls);
}

}  // namespace engine
