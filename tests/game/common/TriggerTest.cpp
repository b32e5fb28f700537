#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/common/Trigger.h"
#include "tests/game/GameTestFixture.h"

using namespace engine;

namespace {

// A trigger zone whose events are counted, in a physics world.
class TriggerTest : public GameTest {
protected:
    TriggerTest() {
        engine->AddSystem<PhysicsSystem>();
        GameObject& zone = GameObject::Create("Zone");
        zone.AddComponent<BoxCollider>().SetIsTrigger(true);
        trigger = &zone.AddComponent<Trigger>();
        trigger->events.onTriggerEnter.AddListener([this] { ++enters; });
        trigger->events.onTriggerStay.AddListener([this] { ++stays; });
        trigger->events.onTriggerExit.AddListener([this] { ++exits; });
    }

    Trigger* trigger = nullptr;
    int enters = 0, stays = 0, exits = 0;
};

struct TagCase {
    const char* name;
    const char* rootTag;
    const char* colliderName;  // the collider sits on a child of the root with this name
    const char* colliderTag;
    bool enter, stayAndExit;
};

class TriggerTags : public TriggerTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(TriggerTags, FollowTheRootTagTheOtherTagsAndTheDetectorRule) {
    const TagCase& c = GetParam();
    trigger->otherTagsToDetect = {"Magnet", "Hurdle"};
    GameObject& root = GameObject::Create("Root");
    root.SetTag(c.rootTag);
    GameObject& part = GameObject::Create(c.colliderName, &root.transform());
    part.SetTag(c.colliderTag);
    Collider& collider = part.AddComponent<SphereCollider>();

    trigger->OnTriggerEnter(collider);
    trigger->OnTriggerStay(collider);
    trigger->OnTriggerExit(collider);

    EXPECT_EQ(enters, c.enter ? 1 : 0);
    EXPECT_EQ(stays, c.stayAndExit ? 1 : 0);
    EXPECT_EQ(exits, c.stayAndExit ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TriggerTags,
    ::testing::Values(
        TagCase{"BodyOfThePlayer", "Player", "Body", "Untagged", true, true},
        TagCase{"MagnetOfThePlayer", "Player", "Magnet", "Magnet", true, true},
        // The bike's probe for trigger zones: its entry is not counted, the rest is.
        TagCase{"DetectorOfThePlayer", "Player", "Detector", "Untagged", false, true},
        TagCase{"OtherTagOnTheColliderItself", "Untagged", "Bar", "Hurdle", true, true},
        TagCase{"DetectorWithAnOtherTag", "Untagged", "Detector", "Magnet", false, true},
        // The main tag is read from the root, the other tags from the collider's object.
        TagCase{"PlayerTagBelowTheRoot", "Untagged", "Body", "Player", false, false},
        TagCase{"OtherTagOnlyOnTheRoot", "Magnet", "Body", "Untagged", false, false},
        TagCase{"Stranger", "Untagged", "Body", "Untagged", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, AnotherTagToDetectReplacesPlayer) {
    trigger->tagToDetect = "Enemy";
    GameObject& player = GameObject::Create("Bike");
    player.SetTag("Player");
    GameObject& enemy = GameObject::Create("Enemy");
    enemy.SetTag("Enemy");
    trigger->OnTriggerEnter(player.AddComponent<SphereCollider>());
    trigger->OnTriggerEnter(enemy.AddComponent<SphereCollider>());
    EXPECT_EQ(enters, 1);
}

// Through the physics world: a bike with a body collider and a "Detector" probe rides
// through the zone; only the body's entry counts, and both leave.
TEST_F(TriggerTest, ABikeRidingThroughEntersOnceAndLeavesWithEachCollider) {
    GameObject& bike = GameObject::Create("Bike");
    bike.SetTag("Player");
    bike.transform().SetPosition({-4, 0, 0});
    bike.AddComponent<SphereCollider>().SetRadius(0.4f);
    GameObject& probe = GameObject::Create("Detector", &bike.transform());
    probe.AddComponent<SphereCollider>().SetRadius(0.2f);
    Rigidbody& body = bike.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    Frames(1);
    body.SetVelocity({6, 0, 0});
    RunFor(2);

    EXPECT_GT(bike.transform().position().x, 3);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 2);
    EXPECT_GT(stays, 0);
}

}  // namespace
