#pragma once

#include "engine/core/Component.h"

// Keeps its object, and everything under it, alive across scene loads.
class DoNotDestroyOnLoad : public engine::Component {
public:
    void Awake() override;
};
