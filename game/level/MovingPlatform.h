#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Glides its object to and fro between two places, easing at each end, once every period
// seconds: a platform of the course. A kinematic body on the object is swept there each
// physics step, so it carries a bike riding on it.
class MovingPlatform : public engine::Component {
public:
    engine::Vector3 from{0, 0, 0};  // world positions of the object at the two ends
    engine::Vector3 to{0, 0, 0};
    float period = 6;  // seconds, there and back
    float phase = 0;   // share of a period already gone at the start

    // Where the object stands after seconds of gliding.
    engine::Vector3 PositionAt(float seconds) const;

    void Start() override;
    void FixedUpdate() override;

private:
    float time_ = 0;
};
