#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class BikeController;
class Light;

// A head lamp of a bike: the light on the same object shines exactly while the bike's
// low-beam switch is on (BikeController::SetLowBeamHeadlights), checked every frame. A lamp
// whose bike is gone stays dark.
class BikeHeadLight : public Component {
public:
    Ref<BikeController> bike;

    void Awake() override;
    void LateUpdate() override;

private:
    Ref<Light> light_;
};

}  // namespace engine
