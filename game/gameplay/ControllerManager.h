#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/level/IPickable.h"

namespace engine {
class BikeController;
class Button;
class Camera;
class ChaseCamera;
class DollyCamera;
class GameObject;
class Image;
class Letterbox;
class ParticleSystem;
class Rigidbody;
class Text;
class Transform;
class TweenAnimation;
class VirtualCamera;
class WaypointPath;
}  // namespace engine

class CountDown;
class CountDownUI;
class PausePanelUI;
class PlayerVehicle;
class RewardAdWait;
class Timer;
class TriesLeftUI;

// The in-game controller of the "Controller" scene, loaded over every gameplay scene. It
// owns what every level shares: the player's bike, the chase and cinematic cameras, the
// HUD and its buttons, the effects, the in-game dialogues, the timer and the count-down.
// Its operations are spread over a few source files by concern: set-up and loading,
// the driving loop, the outcomes of a run, and the cinematics.
//
// Components that later parts of the game bring (the on-foot riders, the finish-line
// dancers) are reached through their objects, and so are the in-game dialogues: while one
// does not exist the handle is none and the step that needs it does nothing.
class ControllerManager : public engine::Component {
public:
    enum class Controller { TPS = 0, Vehicle = 1 };

    struct Particles {
        engine::Ref<engine::GameObject> confetti;
        engine::Ref<engine::ParticleSystem> boost;
        engine::Ref<engine::ParticleSystem> checkPoint;
        engine::Ref<engine::ParticleSystem> magnet;
        engine::Ref<engine::ParticleSystem> gift;
        engine::Ref<engine::ParticleSystem> carExplosion;
    };

    // The in-game dialogues, by their objects (activating one opens it).
    struct Dialogues {
        engine::Ref<engine::GameObject> settings;
        engine::Ref<engine::GameObject> pausePanel;
        engine::Ref<engine::GameObject> completePanel;
        engine::Ref<engine::GameObject> failPanel;
        engine::Ref<engine::GameObject> getFreePrizePanel;
        engine::Ref<engine::GameObject> adNotAvailablePanel;
        engine::Ref<TriesLeftUI> triesLeftPanel;
        engine::Ref<CountDownUI> countDownPanel;
    };

    struct UI {
        engine::Ref<engine::GameObject> vehicleCanvas;
        engine::Ref<engine::GameObject> image_Drag;
        engine::Ref<engine::Transform> controlsContainer;
        engine::Ref<engine::Text> text_Coins;
        engine::Ref<engine::Text> text_Speed;
        engine::Ref<engine::Image> image_SpeedMeter;
        engine::Ref<engine::Image> image_MaganetMeter;
        engine::Ref<engine::Image> image_NOSMeter;
        engine::Ref<engine::Image> image_ManualNOS;
        engine::Ref<engine::Image> image_BoxPicked;
        engine::Ref<engine::Image> image_BoxAnimating;
        engine::Ref<engine::Transform> magnetUI;
        engine::Ref<engine::Transform> boostUI;
        engine::Ref<engine::Button> button_Pause;
        engine::Ref<engine::Button> button_Retry;
        engine::Ref<engine::Button> button_Radio;
        engine::Ref<engine::Button> button_Settings;
        engine::Ref<engine::Button> button_EnterCar;
        engine::Ref<engine::Button> button_PreviousCharacter;
        engine::Ref<engine::Button> button_NextCharacter;
        engine::Ref<engine::Button> button_SelectCharacter;
        engine::Ref<engine::Button> button_SkipCutScene;
        engine::Ref<engine::GameObject> joystick;
        Dialogues dialogues;
        engine::Ref<RewardAdWait> reward;
        engine::Ref<engine::GameObject> watchAdButton;
        engine::Ref<engine::GameObject> rewardAd;
    };

    struct Event {
        engine::Event<> onPlayerLoaded;
        engine::Event<> onPlayerTransformationUpdated;
        engine::Event<> onControllerLoaded;
        engine::Event<IPickable&, PickableType> onPickablePickedUp;
        engine::Event<> onMaganetConsumed;
    };

    struct CameraSettings {
        float near = 0.1f;
        float far = 500;
        engine::Ref<engine::VirtualCamera> vCam_PlayerCamera;
        int singleCameraMask = 0;
        float defaultFOV = 45;
        float playerCameraFOVonBoost = 70;
        float effectSpeed = 10;
        engine::Ref<engine::ParticleSystem> speedEffect;

        // The camera brain copies a live shot's lens into the real camera every frame, so
        // clip planes and field of view go on the chase camera's lens, not on the Camera.
        void Init(engine::VirtualCamera& playerCamera) const;
        void SetFOV(engine::VirtualCamera& playerCamera, float fov) const;
    };

    struct TPSReferences {
        engine::Ref<engine::Camera> tpsCamera;
        engine::Ref<engine::VirtualCamera> tpsVCam;
        engine::Ref<engine::VirtualCamera> charSelecVCam;
        engine::Ref<engine::Transform> tpsCanvas;
        engine::Ref<engine::Transform> controlsPanel;
        engine::Ref<engine::Transform> characterControllersContainer;
        engine::Ref<engine::Transform> enterExitCharacters;

        // The on-foot riders come with a later part of the game; with none chosen this
        // does nothing, as written for an empty activePlayer.
        void SetActive(bool setActive, engine::GameObject* activePlayer);
    };

    static inline engine::Ref<ControllerManager> instance;

    bool gameOver = false;
    bool isCharacterSelected = false;
    bool forceStopNOSinput = false;
    float vehicleCamFOV = 0;
    float pathSpeed = -1;
    engine::Ref<engine::TweenAnimation> radioButtonAnim;
    bool endingDriftIsActive = false;
    bool endingDriftIsDone = false;
    int storedCoins = 0;
    float levelCompleteDelay = 0;
    float magnitude = 0;
    std::vector<engine::Ref<engine::GameObject>> dancingCharacters;
    engine::Ref<engine::DollyCamera> trackedDolly;
    std::vector<engine::Ref<engine::GameObject>> playerCharacters;
    float deathTimer = 0;
    float deathTime = 5;
    bool HorizontalInput = false;
    engine::Ref<Timer> timer;
    engine::Ref<engine::ChaseCamera> vehicleCamera;  // its brain's camera renders the run
    engine::Ref<engine::Camera> playerCamera;        // the camera the chase camera drives
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Camera> myLookAtCam;
    engine::Ref<engine::DollyCamera> dollyCamera;
    engine::Ref<engine::VirtualCamera> vehicleVCam;
    engine::Ref<engine::Transform> characterContainer;
    engine::Ref<CountDown> countDown;
    // The cinematic bars; shown is the opposite of the "OFF" switch the game speaks of.
    engine::Ref<engine::Letterbox> blackBarsAnim;
    TPSReferences tpsReferences;
    CameraSettings cameraSettings;
    Particles particles;
    UI ui;
    Event events;
    engine::Ref<PlayerVehicle> activePlayerVehicle;
    engine::Ref<engine::GameObject> lastSelectedCharacter;
    float maganetTime = 0;
    bool cinematicBarsActive = false;
    bool checkBoostEffect = false;
    bool characterIsNearTheCar = false;
    bool overrideSpeedText = false;
    bool explodingVehicle = false;
    engine::Ref<engine::GameObject> adConfirmationPanel;
    engine::Ref<engine::Button> adYesButton;
    engine::Ref<engine::Text> adText;

    Event& Events() { return events; }
    UI& Ui() { return ui; }
    engine::Camera* TPSCamera() const { return tpsReferences.tpsCamera.TryGet(); }
    bool CharacterIsNearTheCar() const { return characterIsNearTheCar; }
    void SetCharacterIsNearTheCar(bool value);

    // Set-up and loading.
    PlayerVehicle* LoadPlayer(bool setActiveAfterLoading);
    void SetActiveController(Controller controller, engine::GameObject* activePlayer);
    void SetActiveVehicleControl(bool setActive, bool canControl);
    void SetActiveVehicleCameraRendering(bool setActive);
    void UpdatePlayerTransformation(engine::Transform& spawnPoint);
    void StartCountDown();
    void OnCountDownFinish();
    void CheckCountDownConditionsAndEnableControllsAccordingly();
    void UpdateCoinsText(bool updateFromStorage);
    void Kinematic();
    void OnPlayerLoaded();
    void OnControllerLoaded() {}
    void OnMissionStart();
    void OnPlayerTransformationUpdated() {}
    // The player has had control since the end of the count-down.
    bool ControlHandedOver() const { return controlHandedOver_; }

    // The driving loop.
    void UpdateNOSeffect();
    static float ClampAngle(float angle, float min, float max);
    // The HUD's read-outs: a whole number of at least two digits, a space and the unit
    // ("87 KMH"), and the frozen read-out of a scripted path, glued to "KMH" ("198KMH").
    static std::string SpeedText(float speed, std::string_view unitName);
    static std::string PathSpeedText(float metresPerSecond);
    void RunParticles(PickableType type);
    void EndingDrift();
    void AnimateRadioButton();
    void RewindRadioButtonAnim();
    void OnClickRadioButton();
    void PlaySound(const std::string& clipName);
    void SetPathSpeed(float speed);
    void AssignRout(engine::WaypointPath& path);

    // Outcomes.
    void ExplodeVehicle();
    void ResetCar();
    void MissionFailed();
    void OnMissionComplete();
    void OnClickRetryButton();
    void OnClickPauseButton();
    void OnClickSettingsButton();
    void OnPickablePickedUp(IPickable& pickable, PickableType type);
    void OnMagnetConsumed();

    // Cinematics.
    void OnCutSceneStarted();
    void OnCutSceneEnded();
    void OnClickSkipCutScene();
    void SetActiveCinematicCamera(engine::Transform& transTarget, float fov, float far);
    void DisableCinematicCamera();
    void SetActiveDollyTrackCinematic(bool setActive);
    void ActivateSideViewCinematic();
    void SetActiveBars(bool setActive);
    engine::Routine C_SetActiveBars(bool setActive);
    void AnimateVehicle(int animationIndex, int speedLimit);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    engine::BikeController* Bike() const;
    engine::Rigidbody* Body() const;
    void SetBarsOff(bool off);
    // The pause button is worth showing only once there is a pause panel to open.
    void ShowPauseButton();
    // The pause panel's component, when the pause panel's object has one.
    PausePanelUI* PausePanel() const;
    // The bike's sounds go quiet while the game is paused.
    void ListenToPausePanel();
    void HandleDesktopKeys();
    void StartCharacterSelection();
    void UpdateMagnet(PlayerVehicle& vehicle);
    void OnPathEnd();
    engine::Routine C_ExplodeVehicle();
    engine::Routine C_LevelComplete();
    // "Mission <mode>-<level>", for the log lines of the run's start and end.
    static std::string MissionLabel();

    bool controlHandedOver_ = false;
};
