/*
 * Prepares a bike for show in the menu scene and sets the flare of its head lamps. Start does the
 * setup when a UIManager exists: first the controller's down-force, lights and suspension, then
 * the height of the wheels. ManageHeadLightsIntensity works on the lamps alone and needs no
 * controller.
 */
#include "game/player/PreviewVehicle.h"

#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/vehicle/BikeController.h"
#include "engine/vehicle/BikeHeadLight.h"
#include "game/ui/menus/UIManager.h"

using namespace engine;

void PreviewVehicle::Start() {
    if (UIManager::instance) SetUpForStand();
}

void PreviewVehicle::SetUpForStand() {
    if (BikeController* controller = vehicleController.TryGet()) {
        controller->SetAutomaticDampingUpdate(false);
        controller->SetDownForce(kStandDownForce);
        controller->SetLowBeamHeadlights(true);
        for (const Ref<Light>& lamp : headLights)
            if (Light* light = lamp.TryGet())
                if (auto* follower = light->gameObject().GetComponent<BikeHeadLight>())
                    follower->SetEnabled(true);
        for (int i = 0; i < BikeController::wheelCount; ++i) {
            // Read, changed and written back, so the wheel settings not named here keep their
            // values.
            WheelSuspension wheel = controller->wheel(i);
            wheel.suspensionDistance = suspensionDistance;
            wheel.suspensionSpring.spring = suspensionSpring;
            wheel.suspensionSpring.damper = suspensionDamping;
            controller->SetWheel(i, wheel);
        }
    }
    if (Transform* colliders = wheelColliders.TryGet()) {
        const Vector3 p = colliders->localPosition();
        // Models and colliders get the same local position, with the colliders' x and z, so both
        // sit at the stand height together.
        const Vector3 stand{p.x, wheelsModelsPos, p.z};
        if (Transform* models = wheelModels.TryGet()) models->SetLocalPosition(stand);
        colliders->SetLocalPosition(stand);
    }
}

void PreviewVehicle::ManageHeadLightsIntensity(bool val) {
    const float brightness = val ? lightIntensityOnGarage : lightIntensityOnMainMenu;
    for (const Ref<Light>& lamp : headLights)
        if (Light* light = lamp.TryGet()) light->flareBrightness = brightness;
}
