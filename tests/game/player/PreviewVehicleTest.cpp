/*
 * Spawns bikes through the player fixture and checks what the preview part does to them in two
 * settings: on the garage stand, brought about by a UI manager in the scene, and in a run, where
 * no UI manager is made. After a few frames the tests read back the controller's wheels, down
 * force and low beam, and the lamp held in previewProperties. The UI manager has to exist before
 * the bike runs its first frames.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/vehicle/BikeController.h"
#include "game/data/GameSettings.h"
#include "game/player/PreviewVehicle.h"
#include "game/ui/menus/UIManager.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

// A bike template set up the way the garage stand wants it only where a UI manager exists.
class PreviewVehicleTest : public PlayerTest {
protected:
    PlayerVehicle& SpawnInMenu() {
        engine::GameObject::Create("[UI Manager]").AddComponent<UIManager>();
        return SpawnAndStart();
    }
    // A bare Spawn leaves the bike as its template built it. The two frames let it start, so the
    // callers see the values it settles on.
    PlayerVehicle& SpawnAndStart() {
        PlayerVehicle& bike = Spawn();
        Frames(2);
        return bike;
    }
    // The caller must have a bike whose previewProperties is set. An empty lamp list makes at()
    // throw instead of reading past the end.
    static engine::Light& HeadLight(PlayerVehicle& bike) {
        return *bike.previewProperties->headLights.at(0);
    }
};

TEST_F(PreviewVehicleTest, EveryTemplateCarriesItsPreviewWithALamp) {
    ASSERT_GT(registered, 0);
    for (const auto& entry : GameSettings::Instance().VehicleProperties().vehiclesData) {
        PlayerVehicle& bike = Spawn(entry.playerVehicle);
        SCOPED_TRACE(entry.playerVehicle);
        ASSERT_TRUE(bike.previewProperties);
        EXPECT_EQ(bike.previewProperties->vehicleController.TryGet(), bike.VehicleController());
        // An assertion, because HeadLight reads element 0 on the next line.
        ASSERT_EQ(bike.previewProperties->headLights.size(), 1u);
        EXPECT_EQ(HeadLight(bike).type, engine::LightType::Spot);
    }
}

TEST_F(PreviewVehicleTest, OnTheStandTheSuspensionIsSoftAndLowAndTheLampsAreLit) {
    PlayerVehicle& bike = SpawnInMenu();
    const PreviewVehicle& preview = *bike.previewProperties;
    engine::BikeController& controller = *bike.VehicleController();
    EXPECT_FALSE(controller.automaticDampingUpdate());
    EXPECT_EQ(controller.downForce(), PreviewVehicle::kStandDownForce);
    EXPECT_TRUE(controller.lowBeamHeadlights());
    for (int i = 0; i < engine::BikeController::wheelCount; ++i) {
        SCOPED_TRACE("wheel " + std::to_string(i));
        EXPECT_EQ(controller.wheel(i).suspensionDistance, preview.suspensionDistance);
        EXPECT_EQ(controller.wheel(i).suspensionSpring.spring, preview.suspensionSpring);
        EXPECT_EQ(controller.wheel(i).suspensionSpring.damper, preview.suspensionDamping);
    }
    EXPECT_TRUE(HeadLight(bike).enabled());
}

TEST_F(PreviewVehicleTest, InARunTheBikeKeepsItsOwnSuspensionAndLights) {
    // No frame runs between this spawn and the reads below, so they give the template's own
    // numbers to hold the started bike against.
    PlayerVehicle& reference = Spawn();
    // Held by value, so the frames run later cannot change the numbers compared.
    const engine::WheelSuspension own = reference.VehicleController()->wheel(0);
    const float ownDownForce = reference.VehicleController()->downForce();
    PlayerVehicle& bike = SpawnAndStart();
    engine::BikeController& controller = *bike.VehicleController();
    EXPECT_TRUE(controller.automaticDampingUpdate());
    EXPECT_EQ(controller.downForce(), ownDownForce);
    EXPECT_FALSE(controller.lowBeamHeadlights());
    EXPECT_EQ(controller.wheel(0).suspensionDistance, own.suspensionDistance);
    EXPECT_EQ(controller.wheel(0).suspensionSpring.spring, own.suspensionSpring.spring);
    EXPECT_FALSE(HeadLight(bike).enabled());
}

// On the stand the lamp follows the low-beam switch; in a run it stays dark whatever the
// switch says, so the road's meshes never pay for its light.
TEST_F(PreviewVehicleTest, OnTheStandTheLampFollowsTheLowBeamSwitch) {
    PlayerVehicle& shown = SpawnInMenu();
    shown.VehicleController()->SetLowBeamHeadlights(false);
    // The switch is set on the controller, and the lamp is read after a frame has passed, which
    // gives the preview its chance to follow.
    Frames(1);
    EXPECT_FALSE(HeadLight(shown).enabled());
    shown.VehicleController()->SetLowBeamHeadlights(true);
    Frames(1);
    EXPECT_TRUE(HeadLight(shown).enabled());
}

TEST_F(PreviewVehicleTest, InARunTheLampStaysDarkWithTheLowBeamOn) {
    PlayerVehicle& ridden = SpawnAndStart();
    ridden.VehicleController()->SetLowBeamHeadlights(true);
    Frames(1);
    EXPECT_FALSE(HeadLight(ridden).enabled());
}

TEST_F(PreviewVehicleTest, LampsFlareBrighterInTheGarageThanBehindTheMainMenu) {
    PlayerVehicle& bike = SpawnInMenu();
    PreviewVehicle& preview = *bike.previewProperties;
    // The argument picks the brightness, true giving 3 and false 2. No frame runs in between, so
    // the call itself has to set the lamp.
    preview.ManageHeadLightsIntensity(true);
    EXPECT_EQ(HeadLight(bike).flareBrightness, 3);
    preview.ManageHeadLightsIntensity(false);
    EXPECT_EQ(HeadLight(bike).flareBrightness, 2);
}

}  // namespace
