#pragma once

#include <string_view>

// The on-screen steering schemes of the vehicle controller's mobile controls. The game
// offers TouchScreen (buttons) and SteeringWheel.
enum class MobileController { TouchScreen = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };

// The scheme's name as the settings file and the "Controls" preference write it.
std::string_view MobileControllerName(MobileController controller);

// Defaults of the player's own settings.
struct SettingsConfiguration {
    float sound = 1;  // effects volume 0..1
    float music = 1;  // music volume 0..1
    MobileController mobileController = MobileController::TouchScreen;
    float scoreCalculationSpeed = 0;  // coin count-up speed of the result panels
    float adLoadingDuration = 3;      // seconds of the advert-loading dialogue
};
