/*
 * Names and converts speeds in whichever unit the caller passes, not the stored one: 10 m/s
 * becomes 36 km/h or about 22.4 mph.
 */
#include "engine/vehicle/BikeSettings.h"

namespace engine {

const char* BikeSettings::UnitName(SpeedUnit unit) {
    return unit == SpeedUnit::MPH ? "MPH" : "KMH";
}

float BikeSettings::FromMetresPerSecond(float metresPerSecond, SpeedUnit unit) {
    // 1 mile is exactly 1609.344 m.
    return metresPerSecond * (unit == SpeedUnit::MPH ? 3600.0f / 1609.344f : 3.6f);
}

void BikeSettings::Reset() {
    speedUnit_ = SpeedUnit::KMH;
    controlType_ = ControlType::Keyboard;
    mobileControlMode_ = MobileControlMode::TouchScreen;
}

}  // namespace engine
