/*
 * Ties a rideable bike to the rest of the game: nitrous, rider figure, stunts, drag and progress
 * along a waypoint path. Awake fetches the components and listens to the controller's nitrous
 * events, and C_Start fills the tank after a delay. AssignRout stores the waypoints and hands the
 * path to the follower, whose events move wpIndex on and clear the waypoints at the end.
 * LateUpdate turns the wheels, updates the rider and, except on low-memory devices, measures that
 * path, which drives a running stunt's playback and ends the stunt once no waypoints are left.
 */
#include "game/player/PlayerVehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/camera/DollyPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/BikeBuilder.h"
#include "engine/vehicle/BikeController.h"
#include "engine/vehicle/BikeSounds.h"
#include "engine/vehicle/PathFollower.h"
#include "engine/vehicle/WaypointPath.h"
#include "game/common/SoundManager.h"
#include "game/common/Utils.h"
#include "game/data/GameSettings.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/Mission.h"

using namespace engine;

namespace {

// IncreaseDrag compares the body's drag with this exact value, so UpdateRider has to set the same
// constant.
constexpr float kRiddenDrag = BikeBuilder::riddenDrag;
constexpr float kReversingDrag = 1;
constexpr float kStartDelay = 3;
constexpr float kDragDelay = 1;
constexpr float kAlmostEmptyTank = 1.1f;
constexpr float kDollyResponse = 5;
constexpr const char* kPlaybackTime = "PlaybackTime";
constexpr const char* kRiderSpeed = "speed";
// The path listeners are kept under these keys so that a new path replaces them instead of
// piling up one more pair per assignment.
constexpr const char* kPathEndKey = "AssignRout.onMovementEnd";
constexpr const char* kWaypointKey = "AssignRout.onWaypointReached";

// Eases in and out: 0, 0.5 and 1 map to themselves and 0.25 gives 0.15625. t must be clamped to
// 0..1 first, since the curve turns back outside that range.
float SmoothStep01(float t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

// Creation ----------------------------------------------------------------------------------

void PlayerVehicle::Awake() {
    rb = GetComponent<Rigidbody>();
    vehicleController = GetComponent<BikeController>();
    pathFollower = GetComponent<engine::PathFollower>();
    // previewProperties: the garage's PreviewVehicle joins the bike with the garage itself.

    if (Transform* container = cinematicPathsContainer.TryGet()) {
        // Given a container, the list is rebuilt from it and dolly paths set in the scene are
        // dropped; without one they stay.
        cinematicPaths.clear();
        for (DollyPath* path : container->gameObject().GetComponentsInChildren<DollyPath>(true))
            cinematicPaths.emplace_back(path);
    }

    BikeController* controller = vehicleController.TryGet();
    if (!controller) {
        Log::Error("PlayerVehicle on '" + gameObject().name() +
                   "': needs a BikeController on the same object; the nitrous is not set up");
        return;
    }
    controller->onNitrousConsumed().AddListener(*this, [this](float left) { OnNosComsume(left); });
    // The controller knows nothing of this component, so it says when the manual nitrous ran
    // out and the bookkeeping of what boost zones granted is cleared here.
    controller->onManualNitrousEnd().AddListener(*this, [this] { manualNosMax = 0; });
    controller->SetNitrous(0);
    controller->SetNitrousConsumptionRate(nosConsumptionRate);
    controller->SetNitrousRegenRate(nosRegenRate);
    controller->SetNitrousSpeedMultiplier(boostMultiplier);
}

void PlayerVehicle::Start() {
    StartRoutine(C_Start());
}

Routine PlayerVehicle::C_Start() {
    if (unParentOnStart) transform().SetParent(nullptr);
    gameObject().SetTag("Player");
    if (Transform* m = magnet.TryGet()) {
        const float radius = GameSettings::Instance().Configuration().playerConfig.maganetRadius;
        m->SetLocalScale(Vector3(radius));
        m->gameObject().SetTag("Magnet");
    }
    // The controller may be destroyed during the wait, so it is fetched afterwards rather than
    // held across it.
    co_await WaitForSeconds(kStartDelay);
    if (BikeController* controller = VehicleController()) {
        controller->SetExternalInput(false);
        controller->SetNitrous(maxNos);
    }
}

// Properties --------------------------------------------------------------------------------

float PlayerVehicle::Speed() const {
    const BikeController* controller = vehicleController.TryGet();
    return controller ? controller->currentSpeed() : 0;
}

float PlayerVehicle::MaxSpeed() const {
    const BikeController* controller = vehicleController.TryGet();
    return controller ? controller->maxSpeed() : 0;
}

float PlayerVehicle::RemainingNOS() const {
    const BikeController* controller = vehicleController.TryGet();
    // At 1 or less the tank reads as empty, and the maxNos check prevents a division by 0. With
    // maxNos 100, 50 left gives 0.5.
    if (!controller || controller->nitrous() <= 1 || maxNos <= 0) return 0;
    return controller->nitrous() / maxNos;
}

bool PlayerVehicle::NosActive() const {
    const BikeController* controller = vehicleController.TryGet();
    return controller && controller->inputs().boost != 0;
}

bool PlayerVehicle::Grounded() const {
    const BikeController* controller = vehicleController.TryGet();
    return controller && controller->isGrounded();
}

DollyPath* PlayerVehicle::CinematicPath() const {
    // Destroyed paths are left out before the draw, so each living one has the same chance. The
    // empty check has to come before it: live.size() - 1 would wrap on an empty list.
    std::vector<DollyPath*> live;
    for (const Ref<DollyPath>& path : cinematicPaths)
        if (DollyPath* p = path.TryGet()) live.push_back(p);
    if (live.empty()) return nullptr;
    std::uniform_int_distribution<std::size_t> pick(0, live.size() - 1);
    return live[pick(random_)];
}

Transform* PlayerVehicle::AudioSourcesContainer() const {
    return transform().Find(BikeSounds::containerName);
}

BikeController* PlayerVehicle::VehicleController() {
    if (!vehicleController) vehicleController = GetComponent<BikeController>();
    return vehicleController.TryGet();
}

void PlayerVehicle::SetVehicleController(BikeController* controller) {
    vehicleController = controller;
}

Rigidbody* PlayerVehicle::RigidBody() {
    if (!rb) rb = GetComponent<Rigidbody>();
    return rb.TryGet();
}

void PlayerVehicle::SetRigidBody(Rigidbody* body) {
    rb = body;
}

// Operations --------------------------------------------------------------------------------

void PlayerVehicle::IncreaseDrag() {
    Rigidbody* body = RigidBody();
    // Only the ridden drag is raised, so a repeated call changes nothing and a different drag set
    // elsewhere is left alone.
    if (body && body->drag() == kRiddenDrag) body->SetDrag(kReversingDrag);
}

void PlayerVehicle::OnNosComsume(float remainingNoS) {
    // An almost empty tank is emptied, so the meter and the boost stop together.
    if (remainingNoS < kAlmostEmptyTank)
        if (BikeController* controller = VehicleController()) controller->SetNitrous(0);
}

void PlayerVehicle::AddNOS(float amount) {
    // NaN fails the amount > 0 test and would fall through to the refill; infinity would be added
    // to manualNosMax.
    if (!std::isfinite(amount)) {
        Log::Error("PlayerVehicle.AddNOS on '" + gameObject().name() +
                   "': refused an amount that is not a number");
        return;
    }
    BikeController* controller = VehicleController();
    if (!controller) return;
    // A positive amount is manual nitrous, kept apart from the tank; zero or less means refill the
    // tank to maxNos. manualNosMax sums the grants, so 20 and then 30 make 50, until
    // onManualNitrousEnd sets it to 0.
    if (amount > 0) {
        manualNosMax += amount;
        controller->SetManualNitrous(controller->manualNitrous() + amount);
        return;
    }
    if (controller->nitrous() >= maxNos) return;
    controller->SetNitrous(maxNos);
    if (SoundManager* sounds = SoundManager::instance.TryGet())
        sounds->PlaySound(GameSettings::Instance().SoundClips().nosCollection);
}

void PlayerVehicle::SetActiveMagnet(bool setActive) {
    if (Transform* m = magnet.TryGet()) m->gameObject().SetActive(setActive);
}

void PlayerVehicle::SetEnterExitCharacters(Transform& enterExitCharacters) {
    enterExitCharacters.SetParent(&transform());
    // Collecting the CharacterEnterExit figures under it, and listening to their onEnter,
    // comes with the on-foot riders; until then characterEnterExit stays empty.
}

void PlayerVehicle::PlayEnterAnimation([[maybe_unused]] int characterIndex) {
    // Activating entry characterIndex of characterEnterExit (its own start plays the get-on
    // clip) comes with CharacterEnterExit; until then no figure can be listed.
}

void PlayerVehicle::OnCharacterEnter() {
    events.onCharacterEnter.Invoke();
    // Character ids count from 1 and the list from 0: id 1 shows entry 0, while id 0 gives -1 and
    // is refused below, as is an id past the end.
    const int index = GameSettings::Instance().Selections().character.Id() - 1;
    if (index < 0 || std::size_t(index) >= characterslist.size()) return;
    GameObject* figure = characterslist[std::size_t(index)].TryGet();
    if (!figure) return;
    figure->SetActive(true);
    activatedcharacter = figure->GetComponent<Animator>();
    // The figure's IkControl (activatedik) and handing both to childbike (BikeTilt) come
    // with those components.
    Activated_Character = index;
}

int PlayerVehicle::RandomStunt() {
    return std::uniform_int_distribution<int>(0, 1)(random_);
}

// This form of a stunt has no clock of its own: the bool named by the stunt number stays on,
// TrackPath feeds in the path's progress as playback time, and EndStunt follows when the path is
// gone. speedLimit counts in the timed form alone.
void PlayerVehicle::Animate(int requested, int speedLimit) {
    if (Utils::Device::IsLowMemory()) {
        StartRoutine(C_Animate(requested, speedLimit));
        return;
    }
    animatingVehicle = true;
    // Zero or less asks for a random stunt, 0 or 1. The name is kept so that EndStunt can clear
    // the same bool.
    animationIndex = std::to_string(requested <= 0 ? RandomStunt() : requested);
    if (Animator* a = animator.TryGet()) a->SetBool(animationIndex, true);
    // The controller stays off until EndStunt, so a started stunt has to reach it or the bike is
    // left without its controller.
    if (BikeController* controller = VehicleController()) controller->SetEnabled(false);
}

Routine PlayerVehicle::C_Animate(int requested, int speedLimit) {
    // Leaves before anything has changed, so there is no stunt to end. With a limit of 30, a speed
    // of 29.9 is refused and 30 goes on.
    if (Speed() < float(speedLimit)) co_return;
    animatingVehicle = true;
    animationIndex = std::to_string(requested <= 0 ? RandomStunt() : requested);
    const std::string once = std::to_string(requested);
    if (Animator* a = animator.TryGet()) a->SetTrigger(once + once);
    if (BikeController* controller = VehicleController()) controller->SetEnabled(false);
    co_await NextFrame();
    const Animator* a = animator.TryGet();
    const int clips = a ? a->PlayingClipCount(0) : 0;
    co_await WaitForSeconds(float(clips) + 0.5f);
    // TrackPath does not run on low-memory devices, so the routine ends the stunt itself.
    EndStunt();
}

void PlayerVehicle::EndStunt() {
    if (Animator* a = animator.TryGet()) {
        a->SetBool(animationIndex, false);
        a->SetFloat(kPlaybackTime, 0);
    }
    animatingVehicle = false;
    if (BikeController* controller = VehicleController()) controller->SetEnabled(true);
}

void PlayerVehicle::AssignRout(WaypointPath& pathManager) {
    const std::vector<Transform*> points = pathManager.waypoints();
    waypoints.assign(points.begin(), points.end());
    totalDistance = 0;
    // Sums the straight legs between neighbours: waypoints at 0, 10 and 30 on a line give 30, and
    // a single waypoint gives 0.
    for (std::size_t i = 1; i < points.size(); ++i)
        totalDistance += glm::distance(points[i - 1]->position(), points[i]->position());
    // A new path starts from its first waypoint: the index the last path ended on would
    // otherwise count most of this one as covered until its first waypoint is reached.
    wpIndex = 0;
    coveredDistance = 0;

    engine::PathFollower* follower = PathFollower();
    if (!follower) {
        Log::Error("PlayerVehicle.AssignRout on '" + gameObject().name() +
                   "': there is no PathFollower to ride the path");
        return;
    }
    follower->SetPath(&pathManager);
    follower->onMovementEnd.RemoveListener(*this, kPathEndKey);
    // The emptied waypoints are what makes TrackPath end a running stunt; -1 sets a finished path
    // apart from one of length 0.
    follower->onMovementEnd.AddListener(*this, kPathEndKey, [this] {
        totalDistance = -1;
        coveredDistance = -1;
        waypoints.clear();
        pathPercentageForDolly = 0;
    });
    follower->onWaypointReached.RemoveListener(*this, kWaypointKey);
    follower->onWaypointReached.AddListener(*this, kWaypointKey,
                                            [this](int index) { wpIndex = index; });
}

void PlayerVehicle::SetLayerForEachTransform(GameObject& go, int layer) {
    go.SetLayer(layer);
    for (Transform* child : go.transform().children())
        SetLayerForEachTransform(child->gameObject(), layer);
}

// The late frame -------------------------------------------------------------------------

void PlayerVehicle::LateUpdate() {
    // The front wheel copies a world rotation and the rear a local one, each from the parent of
    // the simulated wheel. A missing reference or parent leaves that wheel as it is.
    const Transform* simFront = Sim_FrontWheel.TryGet();
    if (Transform* front = Bike_FrontWheel.TryGet(); front && simFront && simFront->parent())
        front->SetRotation(simFront->parent()->rotation());
    const Transform* simRear = Sim_RareWheel.TryGet();
    if (Transform* rear = Bike_RareWheel.TryGet(); rear && simRear && simRear->parent())
        rear->SetLocalRotation(simRear->parent()->localRotation());

    UpdateRider();
    if (Utils::Device::IsLowMemory()) return;
    TrackPath();
}

bool PlayerVehicle::ActiveMissionCompleted() const {
    // The Controller scene loaded on its own has no driver and so no mission: it rides as a
    // mission under way does, at the ridden drag.
    const GamePlayManager* driver = GamePlayManager::instance.TryGet();
    const Mission* mission = driver ? driver->activeMission.TryGet() : nullptr;
    return mission && mission->Completed();
}

void PlayerVehicle::UpdateRider() {
    Animator* rider = activatedcharacter.TryGet();
    if (!rider) return;
    const BikeController* controller = VehicleController();
    const bool reversing = controller && controller->isReversing();
    const float speed = Speed();
    if (reversing) {
        // Requested on each late frame spent reversing. Once one call has raised the drag, the
        // later ones find nothing to do.
        Invoke("IncreaseDrag", kDragDelay, [this] { IncreaseDrag(); });
        rider->SetFloat(kRiderSpeed, -speed);
    } else {
        // After the mission is completed the drag is left alone, so a value set elsewhere is not
        // overwritten every frame.
        if (!ActiveMissionCompleted())
            if (Rigidbody* body = RigidBody()) body->SetDrag(kRiddenDrag);
        rider->SetFloat(kRiderSpeed, speed);
    }
    // The rider's left foot lets go of its peg when slow or backing up: activatedik's
    // weightvalue is 1 above a speed of 2 going forward, else 0. That goes in here with IkControl;
    // until then no figure carries one and activatedik stays none.
}

void PlayerVehicle::TrackPath() {
    std::vector<Vector3> points;
    points.reserve(waypoints.size());
    for (const Ref<Transform>& w : waypoints) {
        const Transform* t = w.TryGet();
        // A path whose waypoints were destroyed is no path any more.
        if (!t) {
            waypoints.clear();
            points.clear();
            break;
        }
        points.push_back(t->position());
    }
    // With no path left a running stunt ends here; the percentages keep their last values.
    if (points.empty()) {
        if (animatingVehicle) EndStunt();
        return;
    }

    const Vector3 here = transform().position();
    const int last = int(points.size()) - 1;
    // The index comes from the follower, so it is capped to keep the lookups below inside the
    // list.
    const int reached = std::min(wpIndex, last);
    coveredDistance = 0;
    // Adds the full legs up to the reached waypoint, then the straight distance from there to the
    // bike. Waypoints at 0, 10, 20 and 30 on a line, index 2 and the bike at 25 give 10 + 10 + 5 =
    // 25.
    for (int i = 0; i <= reached; ++i) {
        if (i == reached || reached == 0)
            coveredDistance += glm::distance(points[std::size_t(i)], here);
        else
            coveredDistance += glm::distance(points[std::size_t(i)], points[std::size_t(i) + 1]);
    }
    // A bike far off the path could measure more than the total. The inner max keeps the upper
    // bound from falling below 0, which std::clamp does not allow, should totalDistance be -1.
    coveredDistance = std::clamp(coveredDistance, 0.0f, std::max(totalDistance, 0.0f));
    pathPercentageForAnim =
        totalDistance > 0 ? std::clamp(coveredDistance / totalDistance, 0.0f, 1.0f) : 0.0f;
    // The dolly's share eases towards the animation's instead of jumping to it. A frame of 0.02 s
    // gives 0.1 and so s = 0.028, closing 2.8% of the gap; from 0.2 s on it closes whole.
    const float s = SmoothStep01(std::clamp(kDollyResponse * Time::deltaTime(), 0.0f, 1.0f));
    pathPercentageForDolly = pathPercentageForDolly * (1 - s) + pathPercentageForAnim * s;
    if (animatingVehicle)
        if (Animator* a = animator.TryGet()) a->SetFloat(kPlaybackTime, pathPercentageForAnim);
}
