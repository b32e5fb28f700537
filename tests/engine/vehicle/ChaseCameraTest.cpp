// The bike's chase camera hook: one call gives a bike a shot that a brain shows, behind and
// above the rider; the lens widens while nitrous burns; a bike that is gone leaves it be.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "RideFixture.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/ChaseCamera.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/BikeChaseCamera.h"

using namespace engine;
using namespace engine::test;

namespace {

class Chase : public RideTest {
public:
    Chase() {
        engine->AddSystem<CameraSystem>();
        Road(1000, 20);
        bike = &Spawn(Tuning("Vehicle_3"));
        camera = &GameObject::Create("Main Camera").AddComponent<Camera>();
        shot = &BikeChaseCamera::Attach(*bike, camera);
        hook = shot->GetComponent<BikeChaseCamera>();
    }
    Vector3 seen() const { return camera->transform().position(); }

    BikeController* bike = nullptr;
    Camera* camera = nullptr;
    ChaseCamera* shot = nullptr;
    BikeChaseCamera* hook = nullptr;
};

TEST_F(Chase, OneCallPutsTheCameraBehindAndAboveTheRider) {
    EXPECT_EQ(shot->follow.TryGet(), bike->cameraTarget());
    ASSERT_NE(camera->GetComponent<CameraBrain>(), nullptr);
    // A camera that already has a brain keeps its one.
    BikeChaseCamera::Attach(*bike, camera);
    EXPECT_EQ(camera->gameObject().GetComponents<CameraBrain>().size(), 1u);

    Ride(*bike, {.throttle = 1}, 4);
    const Vector3 rider = bike->cameraTarget()->position();
    const Vector3 behind = rider - seen();
    EXPECT_GT(bike->body()->position().z, 20);
    EXPECT_GT(behind.z, 3);            // behind, along the road
    EXPECT_LT(seen().y - rider.y, 3);  // above, not high overhead
    EXPECT_GT(seen().y, rider.y);
    EXPECT_NEAR(seen().x, rider.x, 0.5f);
    EXPECT_LT(glm::length(behind), 12);  // keeps up with the bike
    // Looking the way the bike rides.
    EXPECT_GT(glm::dot(camera->transform().forward(), Vec3::forward), 0.9f);
}

TEST_F(Chase, TheLensWidensWhileNitrousBurnsAndComesBack) {
    Frames(1);
    const float base = camera->fieldOfView;
    EXPECT_FLOAT_EQ(base, hook->baseFieldOfView());
    bike->SetNitrous(100);
    Ride(*bike, {.throttle = 1, .boost = 1}, 1.5);
    ASSERT_LT(bike->nitrous(), 100);
    EXPECT_NEAR(camera->fieldOfView, base + hook->boostWidening, 0.2f);
    // A boost pressed with an empty tank burns nothing and widens nothing.
    Ride(*bike, {.throttle = 1}, 1.5);
    EXPECT_NEAR(camera->fieldOfView, base, 0.2f);
    bike->SetNitrous(0);
    Ride(*bike, {.throttle = 1, .boost = 1}, 1.5);
    EXPECT_NEAR(camera->fieldOfView, base, 0.2f);
    // The manual nitrous of a boost zone burns with the throttle alone.
    bike->SetManualNitrous(50);
    Ride(*bike, {.throttle = 1}, 0.5);
    EXPECT_GT(camera->fieldOfView, base + hook->boostWidening * 0.8f);
}

TEST_F(Chase, ABikeThatIsGoneLeavesTheShotWhereItWas) {
    Ride(*bike, {.throttle = 1}, 2);
    Destroy(bike->gameObject());
    Frames(2);
    const Vector3 held = seen();
    Frames(30);
    EXPECT_EQ(hook->bike(), nullptr);
    EXPECT_EQ(seen(), held);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Chase, SetBikeMovesTheShotToAnotherBike) {
    BikeController& next = Spawn(Tuning("Vehicle_1"), {8, 0, 100});
    Frames(5);
    hook->SetBike(&next);
    EXPECT_EQ(shot->follow.TryGet(), next.cameraTarget());
    Frames(2);
    // Cut there, not flown across the level.
    EXPECT_NEAR(seen().z, 100 - shot->distance, 1);
    EXPECT_NEAR(seen().x, 8, 0.5f);
}

TEST_F(Chase, RefusesAFieldOfViewThatIsNoLens) {
    for (float bad : {0.0f, -10.0f, 180.0f, std::nanf("")}) hook->SetBaseFieldOfView(bad);
    EXPECT_EQ(ErrorsWith("BikeChaseCamera.SetBaseFieldOfView"), 4);
    EXPECT_FLOAT_EQ(hook->baseFieldOfView(), 62);
    hook->SetBaseFieldOfView(70);
    Frames(2);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 70);
}

}  // namespace
