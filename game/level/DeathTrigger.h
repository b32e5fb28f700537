#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

// A zone below the course. Loose objects that fall in disappear; a bike still in the air
// 1.5 s after touching it counts a death and the controller explodes it.
class DeathTrigger : public engine::Component {
public:
    bool playerDetected = false;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine C_CheckDeath();
};
