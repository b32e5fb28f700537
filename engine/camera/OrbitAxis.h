#pragma once

namespace engine {

// One axis of an orbiting camera, driven by an input the game feeds every frame (a stick,
// a drag, a constant drift): the value moves at input × maxSpeed a second, easing into and
// out of that speed, and stays within its limits (or wraps round them).
class OrbitAxis {
public:
    float value = 0;
    float minValue = -180;
    float maxValue = 180;
    bool wrap = true;
    float maxSpeed = 300;      // units a second at an input of 1
    float accelTime = 0.1f;    // seconds from rest to full speed
    float decelTime = 0.1f;    // seconds from full speed to rest
    float inputAxisValue = 0;  // fed each frame; it is not cleared

    OrbitAxis() = default;
    OrbitAxis(float value, float minValue, float maxValue, bool wrap, float maxSpeed)
        : value(value), minValue(minValue), maxValue(maxValue), wrap(wrap), maxSpeed(maxSpeed) {}

    // Moves the value on by deltaTime seconds of input.
    void Update(float deltaTime);
    // The value kept within the limits, without moving it.
    float Clamped(float v) const;
    float speed() const { return speed_; }

private:
    float speed_ = 0;
};

}  // namespace engine
