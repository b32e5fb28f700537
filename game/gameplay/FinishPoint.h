#pragma once

#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FreeLookCamera;
class GameObject;
class Transform;
}  // namespace engine

class PlayerVehicle;

// The finish-line set-up: where the bike parks, where the dancers stand, and the camera
// that circles them.
class FinishPoint : public engine::Component {
public:
    bool active = false;
    engine::Ref<engine::Transform> vehicleSpawnPoint;
    engine::Ref<engine::Transform> characterSpawnPoint;  // one child per dancer, in order
    engine::Ref<engine::FreeLookCamera> vCam;
    float speed = 10;

    // The dancers are the finish-line characters' objects; each one's dance starts through
    // its CharacterDance component once riders exist.
    // Takes control away from the bike and parks it, places and shows the dancers (one per
    // place; more dancers than places leaves the rest alone), shows the confetti and starts
    // the camera circling.
    void Init(const std::vector<engine::Ref<engine::GameObject>>& characters,
              PlayerVehicle& vehicle, engine::GameObject* confettiParticles);

    // The dance (1..6) drawn for each dancer placed by the last Init, in order.
    const std::vector<int>& DanceNumbers() const { return danceNumbers_; }

    void Update() override;

private:
    void PlaceDancers(const std::vector<engine::Ref<engine::GameObject>>& characters);

    std::vector<int> danceNumbers_;
    std::mt19937 random_{std::random_device{}()};
};
