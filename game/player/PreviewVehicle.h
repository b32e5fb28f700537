#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BikeController;
class Light;
class Transform;
}  // namespace engine

// Makes a bike look its best on the garage stand: a soft, low suspension that lets it settle,
// a little down-force, and its head lamps lit, flaring brighter while the garage itself is
// open than behind the main menu. It sets the bike up only in the menu scene (where a UI
// manager exists); in a run the bike keeps its own suspension and lights.
class PreviewVehicle : public engine::Component {
public:
    static constexpr float kStandDownForce = 20;

    engine::Ref<engine::BikeController> vehicleController;
    float suspensionDistance = 0.3f;
    float suspensionSpring = 35000;
    float suspensionDamping = 1400;
    engine::Ref<engine::Transform> wheelModels;
    engine::Ref<engine::Transform> wheelColliders;
    float wheelsModelsPos = 0;  // local height of both wheel parents on the stand
    float lightIntensityOnMainMenu = 2;
    float lightIntensityOnGarage = 3;
    std::vector<engine::Ref<engine::Light>> headLights;

    // The head lamps' flare at the garage's brightness (true) or the main menu's (false).
    void ManageHeadLightsIntensity(bool val);

    void Start() override;

private:
    void SetUpForStand();
};
