#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Turns its object steadily about an axis of its own (a coin on show).
class Spinner : public engine::Component {
public:
    Spinner(engine::Vector3 axis, float degreesPerSecond)
        : axis_(axis), degreesPerSecond_(degreesPerSecond) {}
    void Update() override;

private:
    engine::Vector3 axis_;
    float degreesPerSecond_;
};
