#include "game/scenes/ControllerCameras.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ChaseCamera.h"
#include "engine/camera/DollyCamera.h"
#include "engine/camera/Letterbox.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/BikeChaseCamera.h"
#include "game/gameplay/ControllerManager.h"
#include "game/player/PlayerVehicle.h"

using namespace engine;

namespace {

constexpr float kFieldOfView = 60;
constexpr float kBoostFieldOfView = 74;
// Cinematic shots win over the chase while they are switched on.
constexpr int kChasePriority = 10;
constexpr int kCinematicPriority = 20;
constexpr float kBlendSeconds = 1.2f;

void Lens(VirtualCamera& shot) {
    shot.lens = {kFieldOfView, ControllerCameras::kNear, ControllerCameras::kFar};
}

template <class T>
T& Shot(const std::string& name, int priority) {
    GameObject& object = GameObject::Create(name);
    T& shot = object.AddComponent<T>();
    shot.priority = priority;
    Lens(shot);
    return shot;
}

}  // namespace

Transform& ControllerCameras::Build(ControllerManager& controller) {
    ControllerManager::CameraSettings& settings = controller.cameraSettings;
    settings.near = kNear;
    settings.far = kFar;
    settings.defaultFOV = kFieldOfView;
    settings.playerCameraFOVonBoost = kBoostFieldOfView;

    GameObject& player = GameObject::Create("Player Camera");
    // Timelines' camera shots drive the main camera's brain.
    player.SetTag("MainCamera");
    Camera& camera = player.AddComponent<Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.nearClipPlane = kNear;
    camera.farClipPlane = kFar;
    CameraBrain& brain = player.AddComponent<CameraBrain>();
    brain.defaultBlend.duration = kBlendSeconds;
    // The bike is heard from where the picture is taken.
    player.AddComponent<AudioListener>();
    controller.playerCamera = camera;

    // The chase shot sits behind and above the rider; its hook keeps it on the bike.
    ChaseCamera& chase = Shot<ChaseCamera>("Vehicle Camera", kChasePriority);
    chase.distance = 5.5f;
    chase.height = 1.9f;
    chase.lookHeight = 0.5f;
    chase.gameObject().AddComponent<BikeChaseCamera>().SetBaseFieldOfView(kFieldOfView);
    // Switched on with control of the bike.
    chase.gameObject().SetActive(false);
    controller.vehicleCamera = chase;
    settings.vCam_PlayerCamera = chase;

    // Beside the bike, level with the rider, for the slow-motion stretches.
    VirtualCamera& side = Shot<VirtualCamera>("Side View Camera", kCinematicPriority);
    side.followOffset = {4.5f, 1.1f, 0.5f};
    side.followSpace = VirtualCamera::FollowSpace::TargetHeading;
    side.positionDamping = 0.15f;
    side.lookAtOffset = {0, 0.7f, 0};
    side.gameObject().SetActive(false);
    controller.vehicleVCam = side;

    DollyCamera& dolly = Shot<DollyCamera>("Dolly Camera", kCinematicPriority);
    dolly.lookAtOffset = {0, 0.7f, 0};
    dolly.gameObject().SetActive(false);
    controller.dollyCamera = dolly;

    // A plain camera of its own: it takes over the picture from where a trigger puts it.
    GameObject& lookAt = GameObject::Create("Look At Camera");
    Camera& fixed = lookAt.AddComponent<Camera>();
    fixed.nearClipPlane = kNear;
    fixed.farClipPlane = kFar;
    fixed.depth = camera.depth + 1;
    lookAt.SetActive(false);
    controller.myLookAtCam = fixed;

    controller.blackBarsAnim = GameObject::Create("Cinematic Bars").AddComponent<Letterbox>();

    // The side view follows the bike the controller loads, as the chase does.
    controller.Events().onPlayerLoaded.AddListener(controller, [&controller] {
        VirtualCamera* view = controller.vehicleVCam.TryGet();
        PlayerVehicle* vehicle = controller.activePlayerVehicle.TryGet();
        if (!view || !vehicle) return;
        view->follow = vehicle->transform();
        view->lookAt = vehicle->transform();
    });
    return player.transform();
}
