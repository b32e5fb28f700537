#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class BikeController;
class DollyPath;
class GameObject;
class PathFollower;
class Rigidbody;
class Transform;
class WaypointPath;
}  // namespace engine

class PreviewVehicle;
class CharacterEnterExit;
class IkControl;
class BikeTilt;

// The game's side of a rideable bike: it sits beside the bike controller, the rigid body
// and the path follower on the vehicle's root, and is the only way the rest of the game
// touches them. It sets up and exposes the nitrous, carries the rider figures, keeps the
// visible wheels on the simulated ones, plays the whole-vehicle stunt clips, and holds the
// magnet, the particle anchor and the cinematic dolly paths.
class PlayerVehicle : public engine::Component {
public:
    struct Event {
        engine::Event<> onCharacterEnter;  // the rider has got on
    };

    // Scene references (set by the vehicle template).
    std::vector<engine::Ref<engine::GameObject>> characterslist;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::BikeController> vehicleController;
    engine::Ref<engine::PathFollower> pathFollower;
    engine::Ref<PreviewVehicle> previewProperties;
    std::vector<engine::Ref<engine::DollyPath>> cinematicPaths;
    std::string animationIndex;
    bool animatingVehicle = false;
    std::vector<engine::Ref<CharacterEnterExit>> characterEnterExit;
    engine::Ref<engine::Animator> animator;
    bool unParentOnStart = true;
    float maxNos = 100;
    float nosConsumptionRate = 25;
    float nosRegenRate = 0;
    float boostMultiplier = 1.5f;
    engine::Ref<engine::Transform> cinematicPathsContainer;
    engine::Ref<engine::Transform> magnet;
    engine::Ref<engine::Transform> particlePos;
    Event events;
    engine::Ref<engine::Transform> Sim_FrontWheel;
    engine::Ref<engine::Transform> Bike_FrontWheel;
    engine::Ref<engine::Transform> Sim_RareWheel;
    engine::Ref<engine::Transform> Bike_RareWheel;
    engine::Ref<engine::Transform> Bike_Handle;
    int Activated_Character = 0;
    engine::Ref<engine::Animator> activatedcharacter;
    engine::Ref<IkControl> activatedik;
    engine::Ref<BikeTilt> childbike;
    float manualNosMax = 0;
    float totalDistance = 0;
    float coveredDistance = 0;
    int wpIndex = 0;
    std::vector<engine::Ref<engine::Transform>> waypoints;
    float pathPercentageForAnim = 0;
    float pathPercentageForDolly = 0;

    // Read-only views of the controller, at the time of the call.
    float Speed() const;
    float MaxSpeed() const;
    float RemainingNOS() const;  // 0..1, the nitrous meter's fill
    bool NosActive() const;
    bool Grounded() const;
    // One of cinematicPaths at random; none when there are none.
    engine::DollyPath* CinematicPath() const;
    engine::Transform* AudioSourcesContainer() const;  // "All Audio Sources", or none
    Event& Events() { return events; }

    engine::BikeController* VehicleController();  // fetched again when the cache is empty
    void SetVehicleController(engine::BikeController* controller);
    engine::Rigidbody* RigidBody();
    void SetRigidBody(engine::Rigidbody* body);
    engine::PathFollower* PathFollower() const { return pathFollower.TryGet(); }
    engine::Transform* ParticlePos() const { return particlePos.TryGet(); }

    void IncreaseDrag();
    void OnNosComsume(float remainingNoS);
    void AddNOS(float amount);
    void SetActiveMagnet(bool setActive);
    void SetEnterExitCharacters(engine::Transform& enterExitCharacters);
    void PlayEnterAnimation(int characterIndex);
    void OnCharacterEnter();
    void Animate(int animationIndex, int speedLimit);
    // The timed form of a stunt, for low-memory devices: nothing below speedLimit.
    engine::Routine C_Animate(int animationIndex, int speedLimit);
    void AssignRout(engine::WaypointPath& pathManager);
    static void SetLayerForEachTransform(engine::GameObject& go, int layer);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    engine::Routine C_Start();
    void UpdateRider();
    void TrackPath();
    void EndStunt();
    int RandomStunt();
    bool ActiveMissionCompleted() const;

    mutable std::mt19937 random_{std::random_device{}()};
};
