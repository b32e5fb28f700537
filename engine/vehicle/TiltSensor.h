#pragma once

#include "engine/core/Math.h"

namespace engine {

// The device's sideways tilt from its accelerometer, for steering by tilting: turning the
// device clockwise, like a wheel, steers right. Desktops have no accelerometer; there it
// reads 0 and the keyboard and pads steer as always.
class TiltSensor {
public:
    // How the screen is turned relative to the device held upright (its portrait way up).
    enum class Orientation { Landscape, LandscapeFlipped, Portrait, PortraitFlipped };

    // Degrees of tilt that steer fully.
    float maxDegrees = 30;

    TiltSensor() = default;
    TiltSensor(const TiltSensor&) = delete;
    TiltSensor& operator=(const TiltSensor&) = delete;
    ~TiltSensor();

    // Opens the first accelerometer the platform reports; false, once logged, when there
    // is none. Opening again after a failure tries again.
    bool Open();
    void Close();
    bool isOpen() const { return sensor_ != nullptr; }

    // -1..1, 0 when closed.
    float Read() const;

    // The tilt from one reading (m/s², the device's axes: +x right, +y up, +z out of the
    // screen, pointing away from the ground at rest), -1..1 at maxDegrees. A device lying
    // flat or falling reads 0.
    static float TiltFromReading(const Vector3& reading, Orientation orientation, float maxDegrees);

private:
    void* sensor_ = nullptr;  // the platform's sensor handle
    bool subsystem_ = false;
    bool reportedMissing_ = false;
};

}  // namespace engine
