/*
 * Sets up a run and carries it to the moment the player gets control. Start subscribes the
 * handlers, loads the chosen bike and announces it, then either begins the run itself or waits for
 * the mission driver's cut scene to end. Both ways lead to the count-down, or past it if disabled,
 * and OnCountDownFinish unlocks the bike, the controls and the clock. The bike may be absent at
 * any point, so the methods look it up afresh through activePlayerVehicle and check for null.
 */
#include "game/gameplay/ControllerManager.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/camera/ChaseCamera.h"
#include "engine/camera/DollyCamera.h"
#include "engine/camera/Letterbox.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"
#include "engine/vehicle/BikeChaseCamera.h"
#include "engine/vehicle/BikeController.h"
#include "game/ads/PellarisSDK.h"
#include "game/common/ObjectActive.h"
#include "game/data/GameSettings.h"
#include "game/data/PrefKeys.h"
#include "game/data/VirtualCurrency.h"
#include "game/gameplay/CountDown.h"
#include "game/gameplay/CutScene.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/Mission.h"
#include "game/gameplay/StartingPoint.h"
#include "game/gameplay/Timer.h"
#include "game/player/PlayerVehicle.h"
#include "game/ui/panels/PausePanelUI.h"

using namespace engine;

namespace {

// The on-foot riders gather this far behind the spawn point, out of the bike's way.
constexpr float kCharactersBehindSpawn = 7;
// Seconds from loading until the waiting bike's body is made kinematic.
constexpr float kKinematicAfterLoading = 2;
constexpr int kFallbackVehicleId = 1;

PlayerConfiguration& Config() {
    return GameSettings::Instance().Configuration().playerConfig;
}

// Gives the first entry with this id, or null when there is none; LoadPlayer then tries the
// fallback id.
const VehicleProperties::VehicleData* FindVehicle(std::int32_t id) {
    for (const VehicleProperties::VehicleData& data :
         GameSettings::Instance().VehicleProperties().VehiclesData())
        if (data.id == id) return &data;
    return nullptr;
}

}  // namespace

void ControllerManager::CameraSettings::Init(VirtualCamera& playerCamera) const {
    playerCamera.lens.nearClipPlane = near;
    playerCamera.lens.farClipPlane = far;
    // These settings are the one rule of the field of view: a chase hook on the shot keeps
    // following the bike but leaves the boost to them.
    if (auto* hook = playerCamera.GetComponent<BikeChaseCamera>()) hook->boostWidening = 0;
}

void ControllerManager::CameraSettings::SetFOV(VirtualCamera& playerCamera, float fov) const {
    playerCamera.lens.fieldOfView = fov;
    // The hook writes the lens again late in the frame, from its base.
    if (auto* hook = playerCamera.GetComponent<BikeChaseCamera>()) hook->SetBaseFieldOfView(fov);
}

// Without a player nothing here changes, not even the cameras, so switching to the vehicle with a
// null player leaves the on-foot objects as they were.
void ControllerManager::TPSReferences::SetActive(bool setActive, GameObject* activePlayer) {
    if (!activePlayer) return;
    SetObjectActive(tpsCamera, setActive);
    SetObjectActive(tpsVCam, setActive);
    SetObjectActive(controlsPanel, setActive);
    activePlayer->SetActive(setActive);
    // The camera's target is set on the way out too, so it still points at the last player.
    if (VirtualCamera* follow = tpsVCam.TryGet()) follow->follow = activePlayer->transform();
}

void ControllerManager::SetCharacterIsNearTheCar(bool value) {
    characterIsNearTheCar = value;
    SetObjectActive(ui.button_EnterCar, value);
}

void ControllerManager::Awake() {
    if (PellarisSDK* ads = PellarisSDK::instance.TryGet()) ads->CloseNative();
    instance = this;
    // The dolly camera is its own track-follow component.
    trackedDolly = dollyCamera;
}

// The order matters. The handlers are added before the bike is loaded, because the loaded events
// are invoked right here and a later listener would miss them. The bike is stored before those
// events, because OnPlayerLoaded reads it from activePlayerVehicle.
void ControllerManager::Start() {
    Prefs::SetInt(PrefKeys::Character(1), 1);
    if (Button* radio = ui.button_Radio.TryGet())
        radioButtonAnim = radio->gameObject().GetComponent<TweenAnimation>();

    events.onPlayerLoaded.AddListener(*this, [this] { OnPlayerLoaded(); });
    events.onPlayerTransformationUpdated.AddListener(*this,
                                                     [this] { OnPlayerTransformationUpdated(); });
    events.onControllerLoaded.AddListener(*this, [this] { OnControllerLoaded(); });
    events.onPickablePickedUp.AddListener(*this, [this](IPickable& pickable, PickableType type) {
        OnPickablePickedUp(pickable, type);
    });
    events.onMaganetConsumed.AddListener(*this, [this] { OnMagnetConsumed(); });

    auto bind = [this](const Ref<Button>& button, void (ControllerManager::*handler)()) {
        if (Button* b = button.TryGet())
            b->onClick.AddListener(*this, [this, handler] { (this->*handler)(); });
    };
    bind(ui.button_Pause, &ControllerManager::OnClickPauseButton);
    bind(ui.button_Retry, &ControllerManager::OnClickRetryButton);
    bind(ui.button_Radio, &ControllerManager::OnClickRadioButton);
    bind(ui.button_Settings, &ControllerManager::OnClickSettingsButton);
    bind(ui.button_SkipCutScene, &ControllerManager::OnClickSkipCutScene);

    GamePlayManager* driver = GamePlayManager::instance.TryGet();
    // With a mission driver the bike starts inactive and UpdatePlayerTransformation wakes it once
    // it has been placed. Without one it is active at once, where its template puts it.
    activePlayerVehicle = LoadPlayer(driver == nullptr);
    events.onPlayerLoaded.Invoke();
    events.onControllerLoaded.Invoke();

    if (driver) {
        GamePlayManager::Event& relays = driver->Events();
        relays.onMissionStart.AddListener(*this, [this] { OnMissionStart(); });
        relays.onMissionComplete.AddListener(*this, [this] { OnMissionComplete(); });
        relays.onCutSceneStarted.AddListener(*this, [this] { OnCutSceneStarted(); });
        relays.onCutSceneEnded.AddListener(*this, [this] { OnCutSceneEnded(); });
    }
    // The end of the count-down's own scene is what hands over control.
    if (CountDown* count = countDown.TryGet())
        if (CutScene* scene = count->GetCutScene())
            scene->Events().onCutSceneEnded.AddListener(*this, [this] { OnCountDownFinish(); });

    const PlayerConfiguration& config = Config();
    // With a driver and cut scenes enabled nothing starts here; OnCutSceneEnded makes the same
    // choice later.
    if (!driver || config.disableCutScenes) {
        if (config.disableCharSelection) {
            // Selecting the vehicle takes control away, so it has to come before
            // OnCountDownFinish, which gives it.
            SetActiveController(Controller::Vehicle, nullptr);
            if (config.disableCountDown)
                OnCountDownFinish();
            else
                StartCountDown();
        } else {
            StartCharacterSelection();
        }
    }

    if (PlayerVehicle* vehicle = activePlayerVehicle.TryGet()) {
        vehicle->Events().onCharacterEnter.AddListener(*this, [this] {
            ShowPauseButton();
            if (GamePlayManager* d = GamePlayManager::instance.TryGet())
                if (Mission* mission = d->activeMission.TryGet())
                    if (StartingPoint* start = mission->GetStartingPoint())
                        SetObjectActive(start->colliderForCharacter, false);
            CheckCountDownConditionsAndEnableControllsAccordingly();
        });
    }

    // The balance is read once as the base to which UpdateCoinsText adds the coins of the run.
    if (VirtualCurrency::instance) {
        storedCoins = VirtualCurrency::GetCurrency(CurrencyType::Coin);
        if (Text* coins = ui.text_Coins.TryGet()) coins->SetText(std::to_string(storedCoins));
    }
    ListenToPausePanel();
    if (ChaseCamera* chase = vehicleCamera.TryGet()) cameraSettings.Init(*chase);
    deathTimer = deathTime;
    InvokeRepeating("AnimateRadioButton", 0, 3, [this] { AnimateRadioButton(); });
    InvokeRepeating("RewindRadioButtonAnim", 4, 4, [this] { RewindRadioButtonAnim(); });
}

// Builds the selected bike from its template, or the fallback bike if the id is unknown. It
// returns null when the fallback is missing too, when the template yields no object or when that
// object has no PlayerVehicle. Start goes on without a bike in those cases.
PlayerVehicle* ControllerManager::LoadPlayer(bool setActiveAfterLoading) {
    const std::int32_t selected = GameSettings::Instance().Selections().vehicle.Id();
    const VehicleProperties::VehicleData* data = FindVehicle(selected);
    if (!data) {
        Log::Error("Invalid Vehicle id passed.");
        // A selection the catalogue no longer knows (an older save, a hand-edited store)
        // rides the first bike instead of leaving the run without one.
        data = FindVehicle(kFallbackVehicleId);
        if (!data) return nullptr;
        Log::Warning("ControllerManager: vehicle " + std::to_string(selected) +
                     " is not in the catalogue; riding vehicle " +
                     std::to_string(kFallbackVehicleId));
    }
    GameObject* object = Templates::Instantiate(data->playerVehicle);
    if (!object) return nullptr;
    PlayerVehicle* vehicle = object->GetComponent<PlayerVehicle>();
    if (!vehicle) {
        Log::Error("ControllerManager: the vehicle template \"" + data->playerVehicle +
                   "\" has no PlayerVehicle");
        // The object already exists at this point and would otherwise stay behind in the scene
        // with nobody holding it.
        Destroy(*object);
        return nullptr;
    }
    object->SetActive(setActiveAfterLoading);
    // OnCountDownFinish cancels this call by its name, so the two strings must stay the same.
    // Otherwise the freeze could still strike after the player has control.
    Invoke("Kinematic", kKinematicAfterLoading, [this] { Kinematic(); });
    if (Transform* riders = tpsReferences.enterExitCharacters.TryGet())
        vehicle->SetEnterExitCharacters(*riders);
    return vehicle;
}

// Ties the camera and the pickup effects to the new bike. A chase hook is given the bike itself;
// without a hook or a BikeController the camera follows the bike's camera target, or the vehicle's
// own transform if there is none.
void ControllerManager::OnPlayerLoaded() {
    PlayerVehicle* vehicle = activePlayerVehicle.TryGet();
    if (!vehicle) return;
    BikeController* bike = vehicle->VehicleController();
    if (ChaseCamera* chase = vehicleCamera.TryGet()) {
        if (auto* hook = chase->GetComponent<BikeChaseCamera>(); hook && bike) {
            hook->SetBike(bike);
        } else {
            Transform* target = bike ? bike->cameraTarget() : nullptr;
            chase->follow = target ? target : &vehicle->transform();
        }
    }
    if (bike) bike->SetLowBeamHeadlights(true);
    Transform* anchor = vehicle->ParticlePos();
    // Without an anchor the effects stay where the scene has them.
    if (!anchor) return;
    for (const Ref<ParticleSystem>* effect :
         {&particles.gift, &particles.boost, &particles.magnet, &particles.checkPoint}) {
        ParticleSystem* system = effect->TryGet();
        if (!system) continue;
        Transform& t = system->transform();
        // The parent is set first, because the local position and rotation below are measured from
        // it.
        t.SetParent(anchor);
        t.SetLocalPosition(Vec3::zero);
        t.SetLocalRotation(Math::Identity());
    }
}

// Chooses the view, not the control: both cases leave the bike uncontrolled, and for the vehicle
// OnCountDownFinish grants it later. TPS needs a player, since without one the vehicle view goes
// off and nothing on foot comes on.
void ControllerManager::SetActiveController(Controller controller, GameObject* activePlayer) {
    switch (controller) {
        case Controller::Vehicle:
            tpsReferences.SetActive(false, activePlayer);
            SetActiveVehicleControl(true, false);
            break;
        case Controller::TPS:
            tpsReferences.SetActive(true, activePlayer);
            SetActiveVehicleControl(false, false);
            break;
    }
}

// The two flags are separate so that the bike can be in view while the player still has to wait.
void ControllerManager::SetActiveVehicleControl(bool setActive, bool canControl) {
    SetObjectActive(vehicleCamera, setActive);
    SetActiveVehicleCameraRendering(setActive);
    SetObjectActive(ui.controlsContainer, canControl);
    if (BikeController* bike = Bike()) bike->SetCanControl(canControl);
}

void ControllerManager::SetActiveVehicleCameraRendering(bool setActive) {
    if (Camera* camera = playerCamera.TryGet()) camera->SetEnabled(setActive);
}

// Puts the bike, the count-down and the on-foot riders at a spawn point and makes that point the
// run's respawn point.
void ControllerManager::UpdatePlayerTransformation(Transform& spawnPoint) {
    // The pose is copied before anything moves, so a spawn point attached to one of the moved
    // objects still gives them all the same place.
    const Vector3 position = spawnPoint.position();
    const Quaternion rotation = spawnPoint.rotation();
    PlayerVehicle* vehicle = activePlayerVehicle.TryGet();
    if (vehicle) vehicle->transform().SetPositionAndRotation(position, rotation);
    // CheckPoint compares with this value, so a marker that shares this spawn point stays silent
    // when the bike enters it.
    GameSettings::Instance().GameplayVariables().checkPoint = spawnPoint;
    if (vehicle) {
        vehicle->gameObject().SetActive(true);
        // The camera is told of the jump, so that it does not treat it as ordinary movement to
        // catch up with.
        if (ChaseCamera* chase = vehicleCamera.TryGet()) chase->OnTargetObjectWarped();
    }
    if (CountDown* count = countDown.TryGet())
        count->transform().SetPositionAndRotation(position, rotation);
    if (Transform* riders = tpsReferences.characterControllersContainer.TryGet()) {
        Vector3 forward = spawnPoint.forward();
        // A spawn point without a usable direction puts the riders right on it.
        if (glm::length(forward) <= 1e-5f) forward = Vec3::zero;
        // With the spawn point at z = 10 and facing along +z, the riders stand at z = 3.
        riders->SetPositionAndRotation(position - kCharactersBehindSpawn * forward, rotation);
    }
    events.onPlayerTransformationUpdated.Invoke();
}

void ControllerManager::StartCountDown() {
    CountDown* count = countDown.TryGet();
    if (!count) return;
    // The count-down gets its vehicle before its object is switched on.
    if (PlayerVehicle* vehicle = activePlayerVehicle.TryGet()) count->InitCountDown(*vehicle);
    count->gameObject().SetActive(true);
    if (Config().barsOnCinematics) SetBarsOff(false);
}

// Hands the bike to the player. It is reached from the end of the count-down's scene, or directly
// when the count-down is disabled.
void ControllerManager::OnCountDownFinish() {
    SetObjectActive(ui.controlsContainer, true);
    if (BikeController* bike = Bike()) bike->SetCanControl(true);
    // Without the rider getting on, nothing else would wake the body from its kinematic
    // wait: the run would start on a bike frozen in place, or freeze under the player two
    // seconds after loading when the count-down is shorter than that.
    CancelInvoke("Kinematic");
    if (Rigidbody* body = Body()) body->SetIsKinematic(false);
    ShowPauseButton();
    if (Timer* clock = timer.TryGet()) clock->StartTimer();
    if (Config().barsOnCinematics) SetBarsOff(true);
    // From here on HandleDesktopKeys accepts the R key.
    controlHandedOver_ = true;
}

void ControllerManager::CheckCountDownConditionsAndEnableControllsAccordingly() {
    if (Config().disableCountDown)
        OnCountDownFinish();
    else
        StartCountDown();
    // The riders on foot are put away whichever way the run goes on.
    SetObjectActive(tpsReferences.characterControllersContainer, false);
}

// Shows either the saved balance or the balance from the start of the run plus what the run has
// collected: 120 stored and 15 picked up show 135. The base is not read again, so saving the coins
// during the run does not count them twice here.
void ControllerManager::UpdateCoinsText(bool updateFromStorage) {
    Text* coins = ui.text_Coins.TryGet();
    if (!coins) return;
    const std::int32_t shown =
        updateFromStorage ? VirtualCurrency::GetCurrency(CurrencyType::Coin)
                          : storedCoins + GameSettings::Instance().GameplayVariables().coins;
    coins->SetText(std::to_string(shown));
}

// Forces and gravity no longer move the body while it waits; OnCountDownFinish lifts this again.
void ControllerManager::Kinematic() {
    if (Rigidbody* body = Body()) body->SetIsKinematic(true);
}

void ControllerManager::StartCharacterSelection() {
    // The preview cameras, the on-foot riders and the get-on animation come with the riders
    // themselves; until then the run waits here, so say why.
    Log::Warning(
        "ControllerManager: there are no riders to choose from yet; the run needs "
        "disableCharSelection");
}

void ControllerManager::OnMissionStart() {
    Log::Info(MissionLabel() + " started");
}

// Null without a vehicle or when the vehicle has no controller, so callers test the result.
BikeController* ControllerManager::Bike() const {
    PlayerVehicle* vehicle = activePlayerVehicle.TryGet();
    return vehicle ? vehicle->VehicleController() : nullptr;
}

Rigidbody* ControllerManager::Body() const {
    PlayerVehicle* vehicle = activePlayerVehicle.TryGet();
    return vehicle ? vehicle->RigidBody() : nullptr;
}

// The flag is the reverse of the letterbox's own: true hides the bars.
void ControllerManager::SetBarsOff(bool off) {
    if (Letterbox* bars = blackBarsAnim.TryGet()) bars->SetShown(!off);
}

// The button appears only if there is a pause panel for it to open.
void ControllerManager::ShowPauseButton() {
    SetObjectActive(ui.button_Pause, bool(ui.dialogues.pausePanel));
}

PausePanelUI* ControllerManager::PausePanel() const {
    GameObject* pause = ui.dialogues.pausePanel.TryGet();
    return pause ? pause->GetComponent<PausePanelUI>() : nullptr;
}

void ControllerManager::ListenToPausePanel() {
    PausePanelUI* panel = PausePanel();
    if (!panel) return;
    // The vehicle is looked up when the event fires and not captured, so the handlers act on the
    // bike active at that time.
    auto silence = [this](bool quiet) {
        PlayerVehicle* vehicle = activePlayerVehicle.TryGet();
        Transform* sounds = vehicle ? vehicle->AudioSourcesContainer() : nullptr;
        if (sounds) sounds->gameObject().SetActive(!quiet);
    };
    panel->Events().onPause.AddListener(*this, [silence] { silence(true); });
    panel->Events().onResume.AddListener(*this, [silence] { silence(false); });
}

// Names the mission by mode and level, so mode 2 and level 5 give "Mission 2-5". The driver's
// level wins if it is 0 or more; a negative one, or no driver, falls back to the selected level.
std::string ControllerManager::MissionLabel() {
    GameSettings& settings = GameSettings::Instance();
    const GamePlayManager* driver = GamePlayManager::instance.TryGet();
    const std::int32_t level = driver && driver->LevelNo() >= 0
                                   ? driver->LevelNo()
                                   : settings.Selections().level.LevelNo();
    return "Mission " + std::to_string(settings.Selections().level.ModeNo()) + "-" +
           std::to_string(level);
}
