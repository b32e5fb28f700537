/*
 * Builds the fixture's small level into a mission and inspects the objects and components that
 * come out. Build parses the JSON, keeps the result in the fixture and passes it to LevelBuilder
 * with a parent object; the tests then search the mission's subtree by name or component type. The
 * mission comes back inactive, so tests that depend on its scans or its goals activate it first.
 * One test builds without the course, to show which parts of a mission do not depend on it.
 */
#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "engine/camera/FreeLookCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/vehicle/WaypointPath.h"
#include "game/common/Trigger.h"
#include "game/gameplay/CheckPoint.h"
#include "game/gameplay/FinishPoint.h"
#include "game/gameplay/Mission.h"
#include "game/gameplay/Objective.h"
#include "game/gameplay/SubObjective.h"
#include "game/level/CourseKit.h"
#include "game/level/DeathTrigger.h"
#include "game/level/ExplodableBarrel.h"
#include "game/level/LevelBuilder.h"
#include "game/level/MovingPlatform.h"
#include "game/level/PickupCoin.h"
#include "game/player/AutopilotLine.h"
#include "tests/game/level/LevelFixture.h"

using engine::GameObject;
using engine::Transform;

namespace {

// Passing true takes in inactive objects as well. Most tests search a mission that has not been
// activated, and the broken barrel and the finish camera are switched off in any case.
template <class T>
std::vector<T*> Under(GameObject& root) {
    return root.GetComponentsInChildren<T>(true);
}

// The first object of that name in root's subtree.
GameObject* Named(GameObject& root, const std::string& name) {
    for (Transform* t : root.GetComponentsInChildren<Transform>(true))
        if (t->gameObject().name() == name) return &t->gameObject();
    return nullptr;
}

// Gives null both when no object has the name and when the object has no Trigger, so callers
// assert the result before using it.
Trigger* TriggerOf(GameObject& root, const std::string& name) {
    GameObject* found = Named(root, name);
    return found ? found->GetComponent<Trigger>() : nullptr;
}

}  // namespace

class LevelBuilderTest : public LevelTest {
protected:
    // The parsed level moves into the fixture, so it lives as long as the mission built from it.
    // The 3 is the number the mission later reports as its own.
    Mission& Build(bool withCourse) {
        std::optional<LevelFile> read = Read(SmallLevel());
        EXPECT_TRUE(read);
        level = std::move(read);
        missions = &GameObject::Create("Missions").transform();
        return LevelBuilder::Build(*level, 3, *missions, withCourse, kit,
                                   LevelObjectFactories::Game());
    }

    const CourseKit kit;
    std::optional<LevelFile> level;
    Transform* missions = nullptr;
};

// Two pieces of the small level qualify: the kicker, whose pathReplaces is true, gives the wedge,
// and the loop gives the ring.
TEST_F(LevelBuilderTest, OnlyRampsAPathReplacesAndLoopRingsAreMeshColliders) {
    Mission& mission = Build(true);
    GameObject& object = mission.gameObject();
    EXPECT_FALSE(object.activeSelf());
    object.SetActive(true);  // the mission's creation-time scans run now, over the whole course

    std::vector<std::string> meshes;
    for (const auto& collider : mission.rampCollider)
        meshes.push_back(collider->gameObject().name());
    // Sorted because the order in which the mission collects its colliders is not part of what is
    // checked.
    std::sort(meshes.begin(), meshes.end());
    EXPECT_EQ(meshes, (std::vector<std::string>{"Ring", "Wedge"}));
    // Everything else that is solid is a box: the road, kerbs, platform, barrel, crate.
    for (engine::Collider* c : Under<engine::Collider>(object)) {
        // Each cast gives null for another type, so the two flags say which shape this is.
        // Triggers may have any shape, since nothing rides on them.
        const bool box = dynamic_cast<engine::BoxCollider*>(c);
        const bool mesh = dynamic_cast<engine::MeshCollider*>(c);
        EXPECT_TRUE(box || mesh || c->isTrigger()) << c->gameObject().name();
    }

    // The mission's bodies: the platform, kinematic by design, and the loose crate.
    ASSERT_EQ(mission.rigidbodies.size(), 2u);
    engine::Rigidbody* platform = Named(object, "slider")->GetComponent<engine::Rigidbody>();
    engine::Rigidbody* crate = Named(object, "Crate")->GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(platform->isKinematic());
    EXPECT_FALSE(crate->isKinematic());

    // Switching the ramp colliders off also freezes the loose crate, and switching them on frees
    // it again. The platform was kinematic beforehand and has to stay so: releasing every body
    // alike would let it drop out of its scripted motion.
    mission.SetActiveRampColliders(false);
    for (const auto& collider : mission.rampCollider) EXPECT_FALSE(collider->enabled());
    EXPECT_TRUE(crate->isKinematic());
    mission.SetActiveRampColliders(true);
    for (const auto& collider : mission.rampCollider) EXPECT_TRUE(collider->enabled());
    EXPECT_FALSE(crate->isKinematic());
    EXPECT_TRUE(platform->isKinematic());
}

TEST_F(LevelBuilderTest, ALoopPutsTheBikeOnItsPathAtItsSpeed) {
    Mission& mission = Build(true);
    GameObject* hoop = Named(mission.gameObject(), "hoop");
    ASSERT_NE(hoop, nullptr);
    const auto* path = hoop->GetComponent<engine::WaypointPath>();
    ASSERT_NE(path, nullptr);
    // In, 24 steps round the ring and back to its foot, out along the exit lane.
    const std::vector<Transform*> points = path->waypoints();
    // One point leads in, 24 steps need 25 points because the foot is both first and last, and one
    // leads out: 1 + 25 + 1 = 27.
    ASSERT_EQ(points.size(), 27u);
    EXPECT_NEAR(points.back()->position().x - points.front()->position().x, 10, 1e-3f);

    Trigger* entry = TriggerOf(*hoop, "Loop Entry");
    ASSERT_NE(entry, nullptr);
    // The level file writes no bindings for the loop; the builder makes them from the piece
    // itself. The speed, 15, is the piece's pathSpeed and is bound ahead of the route, and the
    // route's argument is the object that carries the WaypointPath.
    const auto& bound = entry->events.onTriggerEnter.bindings();
    ASSERT_EQ(bound.size(), 2u);
    EXPECT_EQ(bound[0].operation, "SetPathSpeed");
    EXPECT_EQ(std::get<float>(bound[0].argument), 15);
    EXPECT_EQ(bound[1].operation, "AssignRout");
    EXPECT_EQ(bound[1].target.TryGet(), &mission.gameObject());
    EXPECT_EQ(std::get<engine::Ref<GameObject>>(bound[1].argument).TryGet(), hoop);
    // Its coins sit round the inside.
    int inside = 0;
    // The road lies at 50 here, so a height above 52 picks out the loop's coins and leaves out the
    // line of coins on the straight. Each comparison adds 0 or 1.
    for (PickupCoin* coin : Under<PickupCoin>(mission.gameObject()))
        inside += coin->transform().position().y > 52;
    EXPECT_EQ(inside, 4);
}

TEST_F(LevelBuilderTest, MarkersPickablesAndHazardsCarryTheirComponents) {
    Mission& mission = Build(true);
    GameObject& object = mission.gameObject();
    // A line of coins from 10 to 22 every 4 m, and the loop's four.
    EXPECT_EQ(Under<PickupCoin>(object).size(), 8u);
    for (PickupCoin* coin : Under<PickupCoin>(object)) {
        EXPECT_TRUE(coin->gfx);
        EXPECT_TRUE(coin->source);
        EXPECT_TRUE(coin->GetComponent<engine::Collider>()->isTrigger());
    }

    GameObject* gate = Named(object, "gate");
    ASSERT_NE(gate, nullptr);
    const CheckPoint* checkpoint = gate->GetComponent<CheckPoint>();
    ASSERT_TRUE(checkpoint && checkpoint->spawnPoint);
    EXPECT_NEAR(checkpoint->spawnPoint->position().z, 34, 1e-3f);  // 4 m past the gate at 30

    const ExplodableBarrel* barrel = Under<ExplodableBarrel>(object).at(0);
    // The wreck and the explosion effect are in place from the start but must stay unseen until
    // the barrel explodes.
    EXPECT_TRUE(barrel->destroyedBarrel && !barrel->destroyedBarrel->activeSelf());
    EXPECT_TRUE(barrel->explosionEffect && !barrel->explosionEffect->playOnAwake);
    EXPECT_TRUE(barrel->source);

    const DeathTrigger* zone = Under<DeathTrigger>(object).at(0);
    EXPECT_TRUE(zone->GetComponent<engine::Collider>()->isTrigger());
    // The course starts at height 50, so the zone has to lie below 35, well under the road and the
    // gap's landing.
    EXPECT_LT(zone->transform().position().y, 50 - 15);

    const FinishPoint* finish = mission.GetFinishPoint();
    ASSERT_TRUE(finish && finish->vehicleSpawnPoint && finish->characterSpawnPoint && finish->vCam);
    // Parked 12 m past the line at 140, in the loop's exit lane.
    EXPECT_NEAR(finish->vehicleSpawnPoint->position().z, 152, 1e-3f);
    EXPECT_NEAR(finish->vehicleSpawnPoint->position().x, 10, 1e-3f);
    EXPECT_EQ(finish->characterSpawnPoint->childCount(), 3u);
    EXPECT_FALSE(finish->vCam->gameObject().activeSelf());

    const AutopilotLine* line = Under<AutopilotLine>(object).at(0);
    // Each speed belongs to the stretch between two neighbouring points, so there is always one
    // point more than there are speeds. The first and last speeds are those of the two racingLine
    // entries.
    EXPECT_EQ(line->points().size(), line->speedsKmh().size() + 1);
    EXPECT_FLOAT_EQ(line->speedsKmh().front(), 50);
    EXPECT_FLOAT_EQ(line->speedsKmh().back(), 40);
}

// Follows a binding from the level file to the goal it names: the gate completes passGate and the
// finish completes crossLine. Both belong to the objective ride, the mission's only one, so the
// second completion carries on up to the mission.
TEST_F(LevelBuilderTest, ContentBindingsCompleteTheGoalsTheyName) {
    Mission& mission = Build(true);
    GameObject& object = mission.gameObject();
    object.SetActive(true);
    Frames(1);  // the goals start and listen to each other
    ASSERT_EQ(mission.TotalObjs(), 1);
    const Objective& ride = *mission.objectives.at(0);
    ASSERT_EQ(ride.TotalSubObjs(), 2);

    Trigger* gate = TriggerOf(object, "gate");
    Trigger* finish = TriggerOf(object, "Finish Gate");
    Trigger* zone = TriggerOf(object, "speedZone");
    ASSERT_TRUE(gate && finish && zone);
    // Invoking the event stands in for a bike riding through, and its bindings have run by the
    // time the call returns. With one of the two goals done, the mission must still be open.
    gate->events.onTriggerEnter.Invoke();
    EXPECT_TRUE(ride.subObjectives.at(0)->Completed());
    EXPECT_FALSE(ride.subObjectives.at(1)->Completed());
    EXPECT_FALSE(mission.Completed());

    finish->events.onTriggerEnter.Invoke();
    EXPECT_TRUE(ride.Completed());
    EXPECT_TRUE(mission.Completed());

    const auto& speed = zone->events.onTriggerEnter.bindings();
    ASSERT_EQ(speed.size(), 1u);
    // The target "mission" in the file is no object's id; it resolves to the mission's own object.
    EXPECT_EQ(speed[0].target.TryGet(), &object);
    EXPECT_FLOAT_EQ(std::get<float>(speed[0].argument), 12.5f);
}

// The spawn and finish places are worked out from the course line, so they need the parsed pieces
// but not the built ones. The goals are there too, while the coins, the racing line and the Course
// object are left out.
TEST_F(LevelBuilderTest, WithoutItsCourseAMissionKeepsItsSpawnAndFinishPoints) {
    Mission& mission = Build(false);
    GameObject& object = mission.gameObject();
    EXPECT_EQ(mission.MissionNo(), 3);
    ASSERT_NE(mission.SpawnPoint(), nullptr);
    // The spawn is 5 m along a level straight that starts at height 50 with heading 0, which gives
    // z = 5 and y = 50.
    EXPECT_NEAR(mission.SpawnPoint()->position().z, 5, 1e-4f);
    EXPECT_NEAR(mission.SpawnPoint()->position().y, 50, 1e-4f);
    EXPECT_TRUE(mission.GetStartingPoint());
    EXPECT_TRUE(mission.GetFinishPoint());
    EXPECT_EQ(object.transform().Find("Course"), nullptr);
    EXPECT_TRUE(Under<PickupCoin>(object).empty());
    EXPECT_TRUE(Under<AutopilotLine>(object).empty());
    // Activated so that the collider scan really runs; before that the list would be empty
    // whatever had been built.
    object.SetActive(true);
    EXPECT_TRUE(mission.rampCollider.empty());
    EXPECT_EQ(mission.TotalObjs(), 1);
}

TEST_F(LevelBuilderTest, MovingPlatformGlidesBetweenItsEnds) {
    Mission& mission = Build(true);
    const MovingPlatform* platform =
        Named(mission.gameObject(), "slider")->GetComponent<MovingPlatform>();
    // The level file gives the slider only an id and a length, so its axis, its 3 m of travel and
    // its period are defaults. PositionAt depends on the time alone: half a period reaches the far
    // end and a whole one is back at the start.
    ASSERT_NE(platform, nullptr);
    // Across the road, 3 m end to end, there and back each period.
    EXPECT_NEAR(glm::distance(platform->from, platform->to), 3, 1e-4f);
    EXPECT_NEAR(glm::distance(platform->PositionAt(0), platform->from), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(platform->PositionAt(platform->period * 0.5f), platform->to), 0,
                1e-3f);
    EXPECT_NEAR(glm::distance(platform->PositionAt(platform->period), platform->from), 0, 1e-3f);
}
