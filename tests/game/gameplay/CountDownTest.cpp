/*
 * Checks how a count-down finds the cut scene on its own object and points that scene's cameras at
 * the bike. The fixture leaves the camera list empty and sets only the container, so each test
 * decides whether InitCountDown() must collect the cameras or use a list it was given. Everything
 * runs inside that one call, with no frames in between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/CountDown.h"
#include "game/gameplay/CutScene.h"
#include "game/player/PlayerVehicle.h"
#include "tests/game/gameplay/MissionFixture.h"

using namespace engine;

namespace {

// The count-down object as the Controller scene holds it before the run: inactive, its cut
// scene's cameras under a container; and a bike to aim them at (never woken).
class CountDownTest : public MissionTest {
protected:
    CountDownTest() {
        GameObject& bike = GameObject::Create("Bike");
        bike.SetActive(false);
        vehicle = &bike.AddComponent<PlayerVehicle>();
        GameObject& o = GameObject::Create("CountDown");
        o.SetActive(false);
        cut = &o.AddComponent<CutScene>();
        countDown = &o.AddComponent<CountDown>();
        GameObject& cameras = GameObject::Create("Cameras", &o.transform());
        for (const char* name : {"Front", "Side", "Top"})
            shots.push_back(
                &GameObject::Create(name, &cameras.transform()).AddComponent<VirtualCamera>());
        // One camera is off, so a search that passes over inactive objects would find two, not
        // three.
        shots[1]->gameObject().SetActive(false);
        cut->vCamsContainer = cameras.transform();
    }

    PlayerVehicle* vehicle = nullptr;
    CutScene* cut = nullptr;
    CountDown* countDown = nullptr;
    std::vector<VirtualCamera*> shots;
};

TEST_F(CountDownTest, AnEmptyCameraListIsFilledBeforeAiming) {
    // Guards the premise: with a list already filled, the test would not show that InitCountDown()
    // collects.
    ASSERT_TRUE(cut->vCams.empty());
    countDown->InitCountDown(*vehicle);
    EXPECT_EQ(countDown->GetCutScene(), cut) << "the cut scene of the same object";
    EXPECT_EQ(cut->vCams.size(), 3u) << "inactive cameras too";
    for (VirtualCamera* shot : shots) EXPECT_EQ(shot->lookAt.TryGet(), &vehicle->transform());
}

TEST_F(CountDownTest, AGivenCameraListIsAimedAsItIs) {
    cut->SetVCams({shots[2]});
    countDown->InitCountDown(*vehicle);
    EXPECT_EQ(shots[2]->lookAt.TryGet(), &vehicle->transform());
    // The container still holds this camera, so its empty target shows that a given list is not
    // topped up from there.
    EXPECT_FALSE(shots[0]->lookAt);
}

TEST_F(CountDownTest, WithoutACutSceneItSaysSo) {
    GameObject& o = GameObject::Create("Bare CountDown");
    o.SetActive(false);
    CountDown& bare = o.AddComponent<CountDown>();
    // Must return normally with no cut scene to aim, leaving a log entry and a null GetCutScene().
    bare.InitCountDown(*vehicle);
    EXPECT_EQ(bare.GetCutScene(), nullptr);
    EXPECT_TRUE(Logged("has no cut scene"));
}

}  // namespace
