#include "engine/vehicle/BikeHeadLight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/vehicle/BikeController.h"

namespace engine {

void BikeHeadLight::Awake() {
    light_ = GetComponent<Light>();
    if (!light_) Log::Error("BikeHeadLight on '" + gameObject().name() + "': no Light to switch");
    // Dark from the first frame drawn unless the switch is already on.
    LateUpdate();
}

void BikeHeadLight::LateUpdate() {
    Light* light = light_.TryGet();
    if (!light) return;
    const BikeController* controller = bike.TryGet();
    const bool on = controller && controller->lowBeamHeadlights();
    if (light->enabled() != on) light->SetEnabled(on);
}

}  // namespace engine
