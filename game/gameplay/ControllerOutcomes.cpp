/*
 * Decides how a run goes on or ends. A crash either puts the bike back at its checkpoint or fails
 * the run, and a completed mission stages the finish before the complete panel opens. Both
 * sequences are coroutines, so their waits span frames while other callbacks can still arrive;
 * gameOver and explodingVehicle are the shared flags that keep a second crash from starting on top
 * of them. Handles are looked up when they are used, so a missing panel, effect or sound source
 * drops its own step and the sequence goes on.
 */
#include <string>

#include <glm/geometric.hpp>

#include "engine/camera/DollyCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/BikeController.h"
#include "game/ads/MyAdsManager.h"
#include "game/common/ObjectActive.h"
#include "game/common/SoundManager.h"
#include "game/data/GameSettings.h"
#include "game/gameplay/ControllerManager.h"
#include "game/gameplay/FinishPoint.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/Mission.h"
#include "game/gameplay/Timer.h"
#include "game/player/PlayerVehicle.h"
#include "game/ui/panels/CountDownUI.h"
#include "game/ui/panels/PausePanelUI.h"
#include "game/ui/panels/TriesLeftUI.h"

using namespace engine;

namespace {

// Seconds between the blast and the decision to retry or fail.
constexpr float kExplosionPause = 1;
// Seconds before the bike is put back; they pass even when there is no tries panel to show.
constexpr float kTriesLeftShown = 2;
constexpr float kPauseCountDown = 3.5f;
// Where a bike is put back when the run never had a checkpoint: above the origin.
constexpr Vector3 kFallbackCheckPoint{0, 2, 0};

}  // namespace

void ControllerManager::ExplodeVehicle() {
    // This comes before the guard in the coroutine, so the dolly camera goes off even when the
    // crash itself is then ignored.
    SetObjectActive(dollyCamera, false);
    StartRoutine(C_ExplodeVehicle());
}

Routine ControllerManager::C_ExplodeVehicle() {
    // A crash after the run is decided, or during another crash, is dropped. Without the second
    // test, two hits in quick succession would each run to the end and reset the bike twice.
    if (gameOver || explodingVehicle) co_return;
    explodingVehicle = true;
    PlaySound(GameSettings::Instance().SoundClips().explosion);
    if (PlayerVehicle* vehicle = activePlayerVehicle.TryGet()) {
        if (ParticleSystem* blast = particles.carExplosion.TryGet()) {
            blast->transform().SetPosition(vehicle->transform().position());
            blast->Play();
        }
        vehicle->gameObject().SetActive(false);
    }

    co_await WaitForSeconds(kExplosionPause);
    GameSettings& settings = GameSettings::Instance();
    const std::int32_t tries = settings.Configuration().playerConfig.deathTries;
    const std::int32_t deaths = settings.GameplayVariables().deathTriggerCount;
    // The death count is only read here. With deathTries at 3, a count of 1 shows 3 tries
    // remaining, a count of 3 shows 1, and a count of 4 fails the run.
    if (tries < deaths) {
        MissionFailed();
        // MissionFailed has set gameOver by now, so clearing this flag does not let another crash
        // in.
        explodingVehicle = false;
        co_return;
    }
    TriesLeftUI* triesLeft = ui.dialogues.triesLeftPanel.TryGet();
    if (triesLeft) {
        triesLeft->Init(std::to_string(tries - deaths + 1) + " TRIES REMAINING");
        triesLeft->gameObject().SetActive(true);
    }

    co_await WaitForSeconds(kTriesLeftShown);
    // The bike is put back while the tries panel is still up, and explodingVehicle is cleared
    // last, so a hit during the wait or the move itself does not count as a new crash.
    ResetCar();
    SetObjectActive(ui.dialogues.triesLeftPanel, false);
    explodingVehicle = false;
}

void ControllerManager::ResetCar() {
    GamePlayVariables& run = GameSettings::Instance().GameplayVariables();
    // The fallback is stored as the run's checkpoint, so a later reset finds it again and does not
    // create a second object.
    if (!run.checkPoint) {
        GameObject& fallback = GameObject::Create("CheckPoint");
        fallback.transform().SetPositionAndRotation(kFallbackCheckPoint, Math::Identity());
        run.checkPoint = fallback.transform();
        Log::Error("No Check point found");
    }
    // The cinematic camera triggers keep their live zone in a static of their own; they
    // come with the course's trigger zones, and until then no trigger camera can be live.
    Rigidbody* body = Body();
    // Read before the bike is moved, so the value is the speed of the ride up to the reset,
    // whatever the move does to the body.
    const Vector3 velocity = body ? body->velocity() : Vec3::zero;
    UpdatePlayerTransformation(*run.checkPoint);
    // The direction is read after the move, so it is the forward of the bike as placed. The old
    // speed is scaled by the fixed step: 20 with a step of 0.02 becomes 0.4.
    if (PlayerVehicle* vehicle = activePlayerVehicle.TryGet(); vehicle && body)
        body->SetVelocity(vehicle->transform().forward() * glm::length(velocity) *
                          Time::fixedDeltaTime());
    PlaySound(GameSettings::Instance().SoundClips().checkPoint);
}

void ControllerManager::MissionFailed() {
    gameOver = true;
    // A kinematic body does not answer to forces, so physics no longer drives the bike once the
    // fail panel is up.
    if (Rigidbody* body = Body()) body->SetIsKinematic(true);
    SetObjectActive(ui.dialogues.failPanel, true);
    if (Timer* clock = timer.TryGet()) clock->ResetTimer();
    SetActiveVehicleCameraRendering(false);
    Log::Info(MissionLabel() + " failed");
}

void ControllerManager::OnMissionComplete() {
    // Set first, so that a crash reported while the finish is being staged is ignored.
    gameOver = true;
    SetActiveBars(false);
    if (GamePlayManager* driver = GamePlayManager::instance.TryGet()) {
        Mission* mission = driver->activeMission.TryGet();
        FinishPoint* finish = mission ? mission->GetFinishPoint() : nullptr;
        PlayerVehicle* vehicle = activePlayerVehicle.TryGet();
        // Without a finish point or a bike there is no parking, dancing or confetti, but the rest
        // still runs and the complete panel still opens.
        if (finish && vehicle)
            finish->Init(dancingCharacters, *vehicle, particles.confetti.TryGet());
    }
    if (ParticleSystem* lines = cameraSettings.speedEffect.TryGet()) lines->Stop();
    SetObjectActive(ui.image_Drag, false);
    // FinishPoint::Init has already done this when it ran; here it also covers a mission that has
    // no finish point.
    if (BikeController* bike = Bike()) bike->SetCanControl(false);
    SetObjectActive(ui.image_BoxAnimating, false);
    if (Timer* clock = timer.TryGet()) clock->ResetTimer();
    SetObjectActive(ui.controlsContainer, false);
    Log::Info(MissionLabel() + " complete");
    StartRoutine(C_LevelComplete());
}

Routine ControllerManager::C_LevelComplete() {
    GameSettings& settings = GameSettings::Instance();
    if (SoundManager* sound = SoundManager::instance.TryGet())
        sound->PlayMusic(settings.SoundClips().DanceMusic);
    // The camera renders for danceCinematicsTime and is switched off only once the complete panel
    // is open.
    SetActiveVehicleCameraRendering(true);
    const float dance = settings.Configuration().playerConfig.danceCinematicsTime;
    co_await WaitForSeconds(dance);
    SetObjectActive(ui.dialogues.completePanel, true);
    SetActiveVehicleCameraRendering(false);
}

void ControllerManager::OnClickRetryButton() {
    ResetCar();
}

void ControllerManager::OnClickPauseButton() {
    GameObject* pause = ui.dialogues.pausePanel.TryGet();
    if (!pause) return;
    PausePanelUI* panel = PausePanel();
    CountDownUI* countDownOverlay = ui.dialogues.countDownPanel.TryGet();
    // The pause is immediate when ads are removed or there is no overlay to count on. A pause
    // object without the panel component is just switched on, which opens it without a call to
    // PauseGame.
    if (MyAdsManager::AdsRemoved() || !countDownOverlay) {
        if (panel)
            panel->PauseGame();
        else
            pause->SetActive(true);
        return;
    }
    // The game freezes as the count starts and the panel opens when it ends; the panel is
    // asked through its handle, since it may be gone by then.
    Ref<PausePanelUI> handle(panel);
    Ref<GameObject> object(pause);
    // Both callbacks outlive this call, so they hold copies of the handles. The first runs at the
    // end of the count and the second at its start; with no panel component the second does
    // nothing and the first switches the object on.
    countDownOverlay->StartCountDown(
        [handle, object] {
            if (PausePanelUI* p = handle.TryGet())
                p->PauseGame();
            else
                SetObjectActive(object, true);
        },
        [handle] {
            if (PausePanelUI* p = handle.TryGet()) p->PauseTime();
        },
        kPauseCountDown);
}

void ControllerManager::OnClickSettingsButton() {
    SetObjectActive(ui.dialogues.settings, true);
}

void ControllerManager::OnPickablePickedUp(IPickable& pickable, PickableType type) {
    pickable.Process();
    GameSettings& settings = GameSettings::Instance();
    // The gift count is read after Process, so the picture reflects whatever the pickable has just
    // changed.
    SetObjectActive(ui.image_BoxPicked, settings.GameplayVariables().gift > 0);
    // Time is added to what is left, not restarted: 4 left plus a configured 10 gives 14.
    if (type == PickableType::Maganet)
        maganetTime += settings.Configuration().playerConfig.maganetTime;
}

void ControllerManager::OnMagnetConsumed() {
    // The whole count is dropped at once, however many magnets were gathered; maganetTime is not
    // touched here.
    GameSettings::Instance().GameplayVariables().magnets = 0;
}
