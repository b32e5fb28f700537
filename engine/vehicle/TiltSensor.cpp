#include "engine/vehicle/TiltSensor.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Below this (m/s²) the reading is a device in free fall or a broken sample, not a tilt.
constexpr float kLeastGravity = 2;

TiltSensor::Orientation CurrentOrientation() {
    // Only a window knows which way the screen is turned; the game runs in landscape.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return TiltSensor::Orientation::Landscape;
    switch (SDL_GetDisplayOrientation(0)) {
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
            return TiltSensor::Orientation::LandscapeFlipped;
        case SDL_ORIENTATION_PORTRAIT:
            return TiltSensor::Orientation::Portrait;
        case SDL_ORIENTATION_PORTRAIT_FLIPPED:
            return TiltSensor::Orientation::PortraitFlipped;
        default:
            return TiltSensor::Orientation::Landscape;
    }
}

}  // namespace

TiltSensor::~TiltSensor() {
    Close();
}

bool TiltSensor::Open() {
    if (sensor_) return true;
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
            if (!reportedMissing_)
                Log::Warning(std::string("TiltSensor: no sensors: ") + SDL_GetError());
            reportedMissing_ = true;
            return false;
        }
        subsystem_ = true;
    }
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        if (SDL_Sensor* s = SDL_SensorOpen(i)) {
            sensor_ = s;
            Log::Info(std::string("TiltSensor: steering by ") + SDL_SensorGetDeviceName(i));
            return true;
        }
    }
    if (!reportedMissing_)
        Log::Info("TiltSensor: no accelerometer; tilting steers nothing on this device");
    reportedMissing_ = true;
    return false;
}

void TiltSensor::Close() {
    if (sensor_) SDL_SensorClose(static_cast<SDL_Sensor*>(sensor_));
    sensor_ = nullptr;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
    subsystem_ = false;
}

float TiltSensor::Read() const {
    if (!sensor_) return 0;
    SDL_SensorUpdate();
    float values[3] = {0, 0, 0};
    if (SDL_SensorGetData(static_cast<SDL_Sensor*>(sensor_), values, 3) != 0) return 0;
    return TiltFromReading({values[0], values[1], values[2]}, CurrentOrientation(), maxDegrees);
}

float TiltSensor::TiltFromReading(const Vector3& reading, Orientation orientation,
                                  float maxDegrees) {
    const float g = glm::length(reading);
    if (!std::isfinite(g) || g < kLeastGravity || !(maxDegrees > 0)) return 0;
    // The screen's right in the device's axes.
    Vector3 right(1, 0, 0);
    switch (orientation) {
        case Orientation::Portrait:
            break;
        case Orientation::PortraitFlipped:
            right = {-1, 0, 0};
            break;
        case Orientation::Landscape:  // the device's right side up
            right = {0, -1, 0};
            break;
        case Orientation::LandscapeFlipped:
            right = {0, 1, 0};
            break;
    }
    // Turned clockwise, "up" as the sensor feels it leans towards the screen's left.
    const float sideways = -glm::dot(reading, right) / g;
    const float degrees = std::asin(std::clamp(sideways, -1.0f, 1.0f)) * Math::Rad2Deg;
    return std::clamp(degrees / maxDegrees, -1.0f, 1.0f);
}

}  // namespace engine
