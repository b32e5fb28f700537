/*
 * Stages the end of a run: Init parks the bike, sets out the dancers, shows the confetti and
 * switches the camera on, and Update then turns that camera every frame. The active flag links the
 * two, so Update does nothing until Init has run.
 */
#include "game/gameplay/FinishPoint.h"

#include <string>

#include "engine/camera/FreeLookCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/BikeController.h"
#include "game/player/PlayerVehicle.h"

using namespace engine;

void FinishPoint::Init(const std::vector<Ref<GameObject>>& characters, PlayerVehicle& vehicle,
                       GameObject* confettiParticles) {
    if (BikeController* controller = vehicle.VehicleController()) controller->SetCanControl(false);
    // Made kinematic before it is moved, so forces do not push the bike off its parking place.
    if (Rigidbody* body = vehicle.RigidBody()) body->SetIsKinematic(true);
    if (Transform* park = vehicleSpawnPoint.TryGet())
        vehicle.transform().SetPositionAndRotation(park->position(), park->rotation());

    PlaceDancers(characters);

    if (confettiParticles) confettiParticles->SetActive(true);
    if (FreeLookCamera* camera = vCam.TryGet()) {
        camera->xAxis.inputAxisValue = 0;
        camera->gameObject().SetActive(true);
    }
    active = true;
}

void FinishPoint::PlaceDancers(const std::vector<Ref<GameObject>>& characters) {
    danceNumbers_.clear();
    Transform* places = characterSpawnPoint.TryGet();
    const std::size_t placeCount = places ? places->childCount() : 0;
    if (characters.size() > placeCount)
        Log::Warning("FinishPoint '" + gameObject().name() + "' has places for " +
                     std::to_string(placeCount) + " dancers, not " +
                     std::to_string(characters.size()) + "; the others stay where they are");
    std::uniform_int_distribution<int> dance(1, 6);
    for (std::size_t i = 0; i < characters.size() && i < placeCount; ++i) {
        GameObject* dancer = characters[i].TryGet();
        // A dancer that no longer exists leaves its place empty and adds no number. If the second
        // of three is gone, the third still takes child 2, but its dance is entry 1 of
        // danceNumbers_.
        if (!dancer) continue;
        const Transform& place = places->GetChild(i);
        dancer->transform().SetPositionAndRotation(place.position(), place.rotation());
        dancer->SetActive(true);
        // The dance itself belongs to the dancer's CharacterDance, which comes with the
        // riders; until then the number is only drawn and kept.
        danceNumbers_.push_back(dance(random_));
    }
}

void FinishPoint::Update() {
    if (!active) return;
    FreeLookCamera* camera = vCam.TryGet();
    if (!camera) return;
    // The height is written every frame and so stays at 0.5. The turn follows the frame time:
    // speed 10 over a frame of 0.02 seconds gives an input of 0.2.
    camera->yAxis.value = 0.5f;
    camera->xAxis.inputAxisValue = speed * Time::deltaTime();
}
