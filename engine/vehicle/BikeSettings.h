#pragma once

namespace engine {

// The unit of every speed the bike reports (the speed read-out shows its name).
enum class SpeedUnit { KMH, MPH };

// Keyboard: the player's keys and gamepads only. Mobile: the on-screen controls of the
// mobile control mode as well (keys and gamepads keep working).
enum class ControlType { Keyboard, Mobile };

// The on-screen steering scheme. The numbers are the ones stored in settings.
enum class MobileControlMode { TouchScreen = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };

// Settings shared by every bike of the process: the speed unit, the control type and the
// mobile control mode. The game's settings dialogue switches them at run time.
class BikeSettings {
public:
    static SpeedUnit speedUnit() { return speedUnit_; }
    static void SetSpeedUnit(SpeedUnit unit) { speedUnit_ = unit; }
    static const char* UnitName(SpeedUnit unit);
    // metres per second in the given unit.
    static float FromMetresPerSecond(float metresPerSecond, SpeedUnit unit);

    static ControlType controlType() { return controlType_; }
    static void SetControlType(ControlType type) { controlType_ = type; }
    static MobileControlMode mobileControlMode() { return mobileControlMode_; }
    static void SetMobileControlMode(MobileControlMode mode) { mobileControlMode_ = mode; }

    // Back to the defaults (km/h, keyboard, touch-screen buttons): a new engine, a test.
    static void Reset();

private:
    static inline SpeedUnit speedUnit_ = SpeedUnit::KMH;
    static inline ControlType controlType_ = ControlType::Keyboard;
    static inline MobileControlMode mobileControlMode_ = MobileControlMode::TouchScreen;
};

}  // namespace engine
