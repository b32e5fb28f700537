/*
 * Switches the picture between the bike's own view, a placed look-at camera, a dolly shot and the
 * cut scenes, and moves the run on once a cut scene ends. Cut scenes and the look-at shot turn the
 * playing camera's rendering off, and it comes back when they are over. The dolly shot and the
 * bars also leave state behind that Update reads each frame: the dolly's path and
 * cinematicBarsActive.
 */
#include "engine/camera/DollyCamera.h"
#include "engine/camera/DollyPath.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/common/ObjectActive.h"
#include "game/data/GameSettings.h"
#include "game/gameplay/ControllerManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/player/PlayerVehicle.h"

using namespace engine;

namespace {

// The side view holds the bars this long before letting them go.
constexpr float kSideViewBars = 2.3f;

}  // namespace

void ControllerManager::OnCutSceneStarted() {
    SetActiveVehicleCameraRendering(false);
    SetObjectActive(ui.button_SkipCutScene, true);
}

void ControllerManager::OnCutSceneEnded() {
    if (GameSettings::Instance().Configuration().playerConfig.disableCharSelection) {
        // This goes before the count-down check because it takes control away from the bike. With
        // the count-down disabled the next call gives control at once, and the reverse order would
        // revoke it again.
        SetActiveController(Controller::Vehicle, nullptr);
        CheckCountDownConditionsAndEnableControllsAccordingly();
    } else {
        StartCharacterSelection();
    }
    SetObjectActive(ui.button_SkipCutScene, false);
}

void ControllerManager::OnClickSkipCutScene() {
    if (GamePlayManager* driver = GamePlayManager::instance.TryGet()) driver->SkipCutScene();
}

void ControllerManager::SetActiveCinematicCamera(Transform& transTarget, float fov, float far) {
    Camera* camera = myLookAtCam.TryGet();
    if (!camera) return;
    camera->transform().SetPositionAndRotation(transTarget.position(), transTarget.rotation());
    camera->fieldOfView = fov;
    camera->farClipPlane = far;
    camera->gameObject().SetActive(true);
    SetActiveVehicleCameraRendering(false);
}

void ControllerManager::DisableCinematicCamera() {
    SetActiveVehicleCameraRendering(true);
    SetObjectActive(myLookAtCam, false);
}

void ControllerManager::SetActiveDollyTrackCinematic(bool setActive) {
    DollyCamera* dolly = trackedDolly.TryGet();
    if (dolly) {
        PlayerVehicle* vehicle = activePlayerVehicle.TryGet();
        if (setActive && vehicle) {
            dolly->path = vehicle->CinematicPath();
            dolly->lookAt = vehicle->transform();
            dolly->follow = vehicle->transform();
        } else {
            // Without a path Update stops writing the dolly's position.
            dolly->path.Reset();
            dolly->lookAt.Reset();
            dolly->follow.Reset();
        }
    }
    SetObjectActive(dollyCamera, setActive);
}

void ControllerManager::ActivateSideViewCinematic() {
    SetObjectActive(vehicleVCam, true);
    StartRoutine(C_SetActiveBars(false));
}

Routine ControllerManager::C_SetActiveBars(bool setActive) {
    co_await WaitForSeconds(kSideViewBars);
    SetActiveBars(setActive);
}

// Bars and driving controls exclude each other, so one flag drives both. While it is set, Update
// holds the default field of view and keeps the speed effect stopped.
void ControllerManager::SetActiveBars(bool setActive) {
    SetBarsOff(!setActive);
    SetObjectActive(ui.controlsContainer, !setActive);
    cinematicBarsActive = setActive;
}

void ControllerManager::AnimateVehicle(int animationIndex, int speedLimit) {
    if (PlayerVehicle* vehicle = activePlayerVehicle.TryGet())
        vehicle->Animate(animationIndex, speedLimit);
}
