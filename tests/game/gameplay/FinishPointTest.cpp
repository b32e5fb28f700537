/*
 * Checks what a finish line does when the run ends: it takes the bike out of the player's hands,
 * parks it, puts the dancers on their places with a dance each, and turns on the confetti and an
 * orbiting camera. The fixture builds the bike and the line by hand, and Init() does the staging
 * in one call. After that the camera is driven frame by frame, which the last test looks at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/camera/FreeLookCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/BikeController.h"
#include "game/gameplay/FinishPoint.h"
#include "game/player/PlayerVehicle.h"
#include "tests/game/gameplay/MissionFixture.h"

using namespace engine;

namespace {

// A parked-to-be bike (body, controller, PlayerVehicle; never woken, as the finish only
// steers it) and a finish line with places for three dancers.
class FinishPointTest : public MissionTest {
protected:
    FinishPointTest() {
        GameObject& bike = GameObject::Create("Bike");
        // Inactive before its components are added, so none of them wakes.
        bike.SetActive(false);
        body = &bike.AddComponent<Rigidbody>();
        controller = &bike.AddComponent<BikeController>();
        vehicle = &bike.AddComponent<PlayerVehicle>();

        GameObject& line = GameObject::Create("Finish Point");
        finish = &line.AddComponent<FinishPoint>();
        GameObject& park = GameObject::Create("Vehicle Spawn", &line.transform());
        // Away from the origin, where the bike starts, and turned by 90 degrees, so a missed move
        // or turn would show.
        park.transform().SetPosition({40, 2, 300});
        park.transform().SetEulerAngles({0, 90, 0});
        finish->vehicleSpawnPoint = park.transform();
        GameObject& places = GameObject::Create("Character Spawn", &line.transform());
        // Places stand two units apart, at x 0, 2 and 4, so a dancer on the wrong one fails the
        // position check.
        for (int i = 0; i < 3; ++i)
            GameObject::Create("Place " + std::to_string(i), &places.transform())
                .transform()
                .SetPosition({float(i) * 2, 0, 305});
        finish->characterSpawnPoint = places.transform();
        GameObject& orbit = GameObject::Create("Finish Camera", &line.transform());
        camera = &orbit.AddComponent<FreeLookCamera>();
        // The camera and the confetti start hidden, so finding them active later proves that
        // Init() showed them.
        orbit.SetActive(false);
        finish->vCam = camera;
        confetti = &GameObject::Create("Confetti");
        confetti->SetActive(false);
    }

    // Makes n hidden dancers, which Init() is expected to show once they have a place.
    std::vector<Ref<GameObject>> Dancers(int n) {
        std::vector<Ref<GameObject>> dancers;
        for (int i = 0; i < n; ++i) {
            GameObject& d = GameObject::Create("Dancer " + std::to_string(i));
            d.SetActive(false);
            dancers.emplace_back(d);
        }
        return dancers;
    }

    Rigidbody* body = nullptr;
    BikeController* controller = nullptr;
    PlayerVehicle* vehicle = nullptr;
    FinishPoint* finish = nullptr;
    FreeLookCamera* camera = nullptr;
    GameObject* confetti = nullptr;
};

TEST_F(FinishPointTest, InitParksTheBikeAndShowsTheDance) {
    std::vector<Ref<GameObject>> dancers = Dancers(3);
    // A leftover input value, so the zero checked below has to come from Init().
    camera->xAxis.inputAxisValue = 0.7f;
    finish->Init(dancers, *vehicle, confetti);

    EXPECT_FALSE(controller->canControl());
    // A kinematic body is no longer moved by forces or gravity, so the bike stays where it is
    // parked.
    EXPECT_TRUE(body->isKinematic());
    const Vector3 parked = vehicle->transform().position();
    EXPECT_FLOAT_EQ(parked.x, 40);
    EXPECT_FLOAT_EQ(parked.z, 300);
    EXPECT_NEAR(vehicle->transform().eulerAngles().y, 90, 1e-3);

    Transform& places = *finish->characterSpawnPoint;
    // Dancer i belongs on child i of the container, so the order of the places matters.
    for (std::size_t i = 0; i < dancers.size(); ++i) {
        EXPECT_TRUE(dancers[i]->activeSelf());
        EXPECT_EQ(dancers[i]->transform().position(), places.GetChild(i).position());
    }
    ASSERT_EQ(finish->DanceNumbers().size(), 3u);
    for (int dance : finish->DanceNumbers()) {
        EXPECT_GE(dance, 1);
        EXPECT_LE(dance, 6);
    }
    EXPECT_TRUE(confetti->activeSelf());
    EXPECT_TRUE(camera->gameObject().activeSelf());
    EXPECT_EQ(camera->xAxis.inputAxisValue, 0);
    EXPECT_TRUE(finish->active);
}

TEST_F(FinishPointTest, EachDancerDrawsItsOwnDance) {
    Transform& places = *finish->characterSpawnPoint;
    while (places.childCount() < 40) GameObject::Create("Place", &places);
    // There are now forty places too, so no dancer is left out and forty numbers are drawn.
    finish->Init(Dancers(40), *vehicle, confetti);
    const std::vector<int>& dances = finish->DanceNumbers();
    ASSERT_EQ(dances.size(), 40u);
    EXPECT_TRUE(std::all_of(dances.begin(), dances.end(), [](int d) { return d >= 1 && d <= 6; }));
    // Forty draws of one number for all would be a shared draw, not forty.
    EXPECT_GT(std::set<int>(dances.begin(), dances.end()).size(), 1u);
}

TEST_F(FinishPointTest, MoreDancersThanPlacesLeavesTheRestAndStillFinishes) {
    std::vector<Ref<GameObject>> dancers = Dancers(5);
    // An empty reference in the middle of the list must be passed over without stopping the
    // dancers after it.
    dancers[1].Reset();  // a rider that is gone
    finish->Init(dancers, *vehicle, confetti);
    EXPECT_TRUE(dancers[0]->activeSelf());
    EXPECT_TRUE(dancers[2]->activeSelf());
    EXPECT_FALSE(dancers[3]->activeSelf());
    EXPECT_FALSE(dancers[4]->activeSelf());
    // Five dancers less two without a place and one that is gone leaves two draws. The list is
    // therefore shorter than the dancers' and its indexes need not match theirs.
    EXPECT_EQ(finish->DanceNumbers().size(), 2u);
    EXPECT_TRUE(Logged("has places for 3 dancers, not 5"));
    EXPECT_TRUE(confetti->activeSelf());
    EXPECT_TRUE(camera->gameObject().activeSelf());
}

TEST_F(FinishPointTest, TheCameraCirclesAtMidHeightBySpeedTimesFrameTime) {
    finish->speed = 12;
    // Off the middle on purpose, so that the 0.5 below must have been set by the finish.
    camera->yAxis.value = 0.1f;
    // No dancers and no confetti is valid input; the camera must still run.
    finish->Init({}, *vehicle, nullptr);
    Frames(1);
    EXPECT_FLOAT_EQ(camera->yAxis.value, 0.5f);
    // At speed 12 and a frame of 1/60 s the input is 0.2, so the turn per second does not depend
    // on the frame rate.
    EXPECT_FLOAT_EQ(camera->xAxis.inputAxisValue, 12 * Time::deltaTime());
    Time::SetTimeScale(0);
    // A time scale of 0 makes the frame time 0, so the camera stands still while the game is
    // paused.
    Frames(1);
    EXPECT_EQ(camera->xAxis.inputAxisValue, 0);
}

}  // namespace
