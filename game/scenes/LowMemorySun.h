#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
}

// Lights a course on devices too small for the shadow light: the gameplay driver switches
// the shadow light's object off there, and this light, the same sun without shadows, shines
// only while it is off.
class LowMemorySun : public engine::Component {
public:
    engine::Ref<engine::Light> shadowLight;

    void Update() override;
};
