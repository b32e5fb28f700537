/*
 * Turns a steering scheme into its stored name; the views point to string literals, so they stay
 * valid throughout.
 */
#include "game/data/SettingsConfiguration.h"

std::string_view MobileControllerName(MobileController controller) {
    switch (controller) {
        case MobileController::TouchScreen:
            return "TouchScreen";
        case MobileController::Gyro:
            return "Gyro";
        case MobileController::SteeringWheel:
            return "SteeringWheel";
        case MobileController::Joystick:
            return "Joystick";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "";
}
