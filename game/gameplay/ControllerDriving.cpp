/*
 * Runs the ride frame by frame: the meters, magnet time, boost view, pitch limits and desktop
 * keys, and the stretches where the bike follows a scripted path. AssignRout starts such a stretch
 * by taking control and setting overrideSpeedText; OnPathEnd undoes this when the follower reports
 * its end. In between, Update leaves the speed text alone and FixedUpdate does not clamp the
 * pitch. SetPathSpeed has to come before AssignRout, because the speed is chosen there.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <glm/geometric.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/camera/ChaseCamera.h"
#include "engine/camera/DollyCamera.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"
#include "engine/vehicle/BikeController.h"
#include "engine/vehicle/BikeSettings.h"
#include "engine/vehicle/PathFollower.h"
#include "game/common/SoundManager.h"
#include "game/data/GameSettings.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/ControllerManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/player/PlayerVehicle.h"

using namespace engine;

namespace {

// Nose limits of the pitch clamp, in degrees: a positive pitch lowers the nose.
constexpr float kPitchNoseUp = -85;
constexpr float kPitchNoseDown = 55;
// A scripted path is entered at this share of the bike's speed (below kFastEntry) and run
// at kPathPace of that.
constexpr float kSlowEntryShare = 0.55f;
constexpr float kFastEntry = 200;
constexpr float kPathPace = 0.65f;
// Leaving a path the bike is pressed onto the road, so it lands instead of floating off.
constexpr float kPathExitPressDown = 15;
constexpr float kMetresPerSecondToKmh = 3.6f;

// Brings an angle into one turn, so -85 becomes 275. An angle already from 0 up to 360 comes back
// unchanged to the last bit, which the equality test in FixedUpdate relies on. The clamp catches
// rounding at the ends.
float Wrap360(float degrees) {
    return std::clamp(degrees - std::floor(degrees / 360) * 360, 0.0f, 360.0f);
}

// Angles above 180 are measured from 180, so the two halves of the circle compare alike.
float Half(float degrees) {
    return degrees > 180 ? degrees - 180 : degrees;
}

// Rounds to the nearest whole number and pads to two digits, so 7.4 gives "07" and -3 gives "-03".
std::string WholeNumber(float value) {
    const long rounded = std::lround(value);
    char text[24];
    std::snprintf(text, sizeof text, rounded < 0 ? "-%02ld" : "%02ld", std::labs(rounded));
    return text;
}

void SetFill(const Ref<Image>& image, float amount) {
    if (Image* i = image.TryGet()) i->SetFillAmount(amount);
}

void Stop(const Ref<ParticleSystem>& effect) {
    if (ParticleSystem* p = effect.TryGet()) p->Stop();
}

void Play(const Ref<ParticleSystem>& effect) {
    if (ParticleSystem* p = effect.TryGet()) p->Play();
}

}  // namespace

// Clamps on the circle, where a range may run through 0. The limits -85 and 55 become 275 and 55.
// Angles in the same half of the circle are compared directly; across the halves the comparison
// turns round. A pitch of 350 passes both tests and stays, 80 is cut to 55, and 260 is raised to
// 275. The result is always in the 0 to 360 form, never negative.
float ControllerManager::ClampAngle(float angle, float min, float max) {
    min = Wrap360(min);
    angle = Wrap360(angle);
    const bool aboveMin =
        (min > 180) != (angle > 180) ? Half(angle) < Half(min) : Half(angle) > Half(min);
    const float current = aboveMin ? angle : min;
    max = Wrap360(max);
    const bool belowMax =
        (current > 180) != (max > 180) ? Half(current) > Half(max) : Half(current) < Half(max);
    return belowMax ? current : max;
}

std::string ControllerManager::SpeedText(float speed, std::string_view unitName) {
    return WholeNumber(speed) + " " + std::string(unitName);
}

std::string ControllerManager::PathSpeedText(float metresPerSecond) {
    return WholeNumber(metresPerSecond * kMetresPerSecondToKmh) + "KMH";
}

void ControllerManager::Update() {
    // The keys come before the vehicle check, so pausing works while there is no active bike.
    HandleDesktopKeys();
    PlayerVehicle* vehicle = activePlayerVehicle.TryGet();
    if (!vehicle || !vehicle->gameObject().activeInHierarchy()) return;

    const float speed = vehicle->Speed();
    // On a scripted path the text written by AssignRout stays up.
    if (!overrideSpeedText)
        if (Text* text = ui.text_Speed.TryGet())
            text->SetText(SpeedText(speed, BikeSettings::UnitName(BikeSettings::speedUnit())));
    const float maxSpeed = vehicle->MaxSpeed();
    SetFill(ui.image_SpeedMeter, maxSpeed > 0 ? speed / maxSpeed : 0);
    SetFill(ui.image_NOSMeter, vehicle->RemainingNOS());
    UpdateMagnet(*vehicle);

    // The bars put the lens straight back to its default instead of easing it, even in the middle
    // of a boost.
    if (cinematicBarsActive) {
        if (ChaseCamera* chase = vehicleCamera.TryGet())
            cameraSettings.SetFOV(*chase, cameraSettings.defaultFOV);
        Stop(cameraSettings.speedEffect);
    } else {
        UpdateNOSeffect();
    }

    // The dolly runs its path against the vehicle's percentage: at 0.25 it stands at 0.75. The
    // path is set only while the dolly shot is on.
    if (DollyCamera* dolly = trackedDolly.TryGet(); dolly && dolly->path)
        dolly->pathPosition = 1 - vehicle->pathPercentageForDolly;
}

void ControllerManager::UpdateMagnet(PlayerVehicle& vehicle) {
    // The fill read here is the one left by an earlier frame, since this frame's value is written
    // further down.
    if (Transform* meterObject = ui.magnetUI.TryGet()) {
        const Image* meter = ui.image_MaganetMeter.TryGet();
        meterObject->gameObject().SetActive(meter && meter->fillAmount > 0);
    }
    vehicle.SetActiveMagnet(maganetTime > 0);
    if (maganetTime <= 0) return;

    maganetTime -= Time::deltaTime();
    GameSettings& settings = GameSettings::Instance();
    // The meter shows what is left of all the magnet time collected since it last ran out.
    const float collected = settings.Configuration().playerConfig.maganetTime *
                            float(settings.GameplayVariables().magnets);
    SetFill(ui.image_MaganetMeter, collected > 0 ? maganetTime / collected : 0);
    // SetActiveMagnet has already run in this frame, so the vehicle's magnet goes off with the
    // next Update.
    if (maganetTime <= 0) {
        events.onMaganetConsumed.Invoke();
        maganetTime = 0;
        SetFill(ui.image_MaganetMeter, 0);
    }
}

void ControllerManager::UpdateNOSeffect() {
    ChaseCamera* chase = vehicleCamera.TryGet();
    const PlayerVehicle* vehicle = activePlayerVehicle.TryGet();
    const bool boosting = checkBoostEffect || (vehicle && vehicle->NosActive());
    // The share of the remaining gap closed in this frame. With an effectSpeed of 5 and a frame of
    // 0.02 s it is 0.1, so a lens at 60 heading for 80 goes to 62, then 63.8. Clamping to 1 keeps
    // a long frame from overshooting the target.
    const float t = Math::Clamp01(cameraSettings.effectSpeed * Time::deltaTime());
    // Nothing else narrows the chase camera's lens again after a boost, so it eases back
    // to the default at the rate it widened.
    const float target =
        boosting ? cameraSettings.playerCameraFOVonBoost : cameraSettings.defaultFOV;
    if (chase) {
        const float fov = chase->lens.fieldOfView;
        cameraSettings.SetFOV(*chase, fov + (target - fov) * t);
    }
    if (boosting)
        Play(cameraSettings.speedEffect);
    else
        Stop(cameraSettings.speedEffect);
}

void ControllerManager::FixedUpdate() {
    PlayerVehicle* vehicle = activePlayerVehicle.TryGet();
    // overrideSpeedText also marks a scripted path, where the pitch belongs to the path and not to
    // these limits.
    if (!vehicle || overrideSpeedText) return;
    Transform& t = vehicle->transform();
    Vector3 euler = t.eulerAngles();
    const float pitch = ClampAngle(euler.x, kPitchNoseUp, kPitchNoseDown);
    // Writing the rotation moves the body; leave a bike within the limits untouched.
    if (pitch == euler.x) return;
    euler.x = pitch;
    t.SetEulerAngles(euler);
}

// Keeps the look-at shot turned to the bike while its camera is active. SetActiveCinematicCamera
// only gives the starting rotation.
void ControllerManager::LateUpdate() {
    Camera* lookAt = myLookAtCam.TryGet();
    const PlayerVehicle* vehicle = activePlayerVehicle.TryGet();
    if (lookAt && vehicle && lookAt->gameObject().activeInHierarchy())
        lookAt->transform().LookAt(vehicle->transform());
}

void ControllerManager::HandleDesktopKeys() {
    if (gameOver) return;
    const GameObject* pause = ui.dialogues.pausePanel.TryGet();
    if (pause && pause->activeInHierarchy()) return;  // the panel answers its own keys
    if (Input::GetKeyDown(Key::Escape)) OnClickPauseButton();
    // The R key obeys the button: it is dead before control is handed over and after EndingDrift
    // has locked the button. With no button in the scene only the handover counts.
    const Button* retry = ui.button_Retry.TryGet();
    if (Input::GetKeyDown(Key::R) && controlHandedOver_ && (!retry || retry->interactable()))
        OnClickRetryButton();
}

void ControllerManager::RunParticles(PickableType type) {
    switch (type) {
        case PickableType::BoosterBottle:
            Play(particles.boost);
            break;
        case PickableType::Maganet:
            Play(particles.magnet);
            break;
        case PickableType::Gift:
            Play(particles.gift);
            break;
        case PickableType::CheckPoint:
            Play(particles.checkPoint);
            break;
        case PickableType::Coin:
            break;
    }
}

void ControllerManager::EndingDrift() {
    Stop(cameraSettings.speedEffect);
    if (Button* retry = ui.button_Retry.TryGet()) retry->SetInteractable(false);
    if (BikeController* bike = Bike()) bike->SetPauseMainInput(true);
}

void ControllerManager::AnimateRadioButton() {
    if (TweenAnimation* tween = radioButtonAnim.TryGet()) tween->Play();
}

void ControllerManager::RewindRadioButtonAnim() {
    if (TweenAnimation* tween = radioButtonAnim.TryGet()) tween->Rewind();
}

void ControllerManager::OnClickRadioButton() {
    SoundManager* sound = SoundManager::instance.TryGet();
    if (!sound) return;
    GameSettings& settings = GameSettings::Instance();
    const std::vector<std::string>& tracks =
        settings.SoundClips().GamePlayMusics(settings.Selections().level.ModeNo());
    // The wrap below divides by the number of tracks.
    if (tracks.empty()) return;
    // A current track that is not in this mode's list counts as the first, so the click moves on
    // to the second.
    std::size_t playing = 0;
    if (SoundManager::Clip current = sound->GetCurrentMusicTrack()) {
        auto found = std::find(tracks.begin(), tracks.end(), current->name());
        if (found != tracks.end()) playing = std::size_t(found - tracks.begin());
    }
    // Wraps at the end of the list: with three tracks, index 2 is followed by 0.
    const std::size_t next = (playing + 1) % tracks.size();
    Prefs::SetInt(PrefKeys::MusicTrackId, std::int32_t(next));
    sound->PlayMusic(tracks[next]);
}

void ControllerManager::PlaySound(const std::string& clipName) {
    if (SoundManager* sound = SoundManager::instance.TryGet()) sound->PlaySound(clipName);
}

// Sets the speed for the next path only: OnPathEnd puts back -1, which means that none was set.
void ControllerManager::SetPathSpeed(float speed) {
    pathSpeed = speed;
}

void ControllerManager::AssignRout(WaypointPath& path) {
    PlayerVehicle* vehicle = activePlayerVehicle.TryGet();
    if (!vehicle) return;
    PathFollower* follower = vehicle->PathFollower();
    // A path in progress is never replaced; OnPathEnd has to clear it before another can start.
    if (!follower || follower->hasPath()) return;

    const Rigidbody* body = Body();
    magnitude = body ? glm::length(body->velocity()) : 0;
    overrideSpeedText = true;
    // The speed comes from pathSpeed if set, else from a share of the bike's speed below
    // kFastEntry, else from the body's velocity. A pathSpeed of 40 makes magnitude 40 and the
    // follower's speed 26.
    if (pathSpeed != -1) {
        magnitude = pathSpeed;
    } else if (const float speed = vehicle->Speed(); speed < kFastEntry) {
        magnitude = speed * kSlowEntryShare;
    }
    if (Text* text = ui.text_Speed.TryGet()) text->SetText(PathSpeedText(magnitude));
    if (GamePlayManager* driver = GamePlayManager::instance.TryGet())
        driver->SetActiveRampColliders(false);
    forceStopNOSinput = true;
    vehicle->AssignRout(path);
    follower->SetSpeed(magnitude * kPathPace);
    if (BikeController* bike = Bike()) bike->SetCanControl(false);
    follower->StartMoving();
    // One listener however many paths the run takes: each path's end is handled once.
    follower->onMovementEnd.RemoveListener(*this, "AssignRout");
    follower->onMovementEnd.AddListener(*this, "AssignRout", [this] { OnPathEnd(); });
}

void ControllerManager::OnPathEnd() {
    PlayerVehicle* vehicle = activePlayerVehicle.TryGet();
    if (!vehicle) return;
    PathFollower* follower = vehicle->PathFollower();
    if (follower) follower->StopMoving();
    forceStopNOSinput = false;
    if (Rigidbody* body = Body()) {
        const Transform& t = vehicle->transform();
        // The bike leaves with the full magnitude, not the slower pace it had on the path: 40
        // gives 40 forward and 15 down along its own axes.
        body->SetVelocity(t.forward() * magnitude - t.up() * kPathExitPressDown);
    }
    if (follower) follower->ClearPath();
    if (GamePlayManager* driver = GamePlayManager::instance.TryGet())
        driver->SetActiveRampColliders(true);
    // A run that ended on the path stays without control.
    if (BikeController* bike = Bike(); bike && !gameOver) bike->SetCanControl(true);
    // Gives the speed text back to Update and the pitch clamp back to FixedUpdate.
    overrideSpeedText = false;
    pathSpeed = -1;
}
