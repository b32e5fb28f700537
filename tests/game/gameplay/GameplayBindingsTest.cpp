/*
 * Checks that level content can drive gameplay by name: a binding holds a target object, a
 * component type, an operation name and an optional argument, and runs when its event is invoked.
 * The fixture registers the operations and owns one event, to which tests attach bindings through
 * a helper before raising it. The effects are then read from the mission, its goals, the
 * controller or the log. Completion runs on a delay, so tests that look at its outcome let game
 * time pass after the event. A parameterized suite covers arguments that an operation refuses.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/Bindings.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/vehicle/WaypointPath.h"
#include "game/gameplay/GameplayBindings.h"
#include "game/gameplay/Mission.h"
#include "game/gameplay/Objective.h"
#include "game/gameplay/SubObjective.h"
#include "tests/game/gameplay/MissionFixture.h"

using namespace engine;

namespace {

// Content's way in: an event of the course (a trigger zone's onTriggerEnter) bound by name
// to an operation on a target object.
class GameplayBindingsTest : public MissionTest {
protected:
    // Runs for each test, since gtest builds a new fixture every time, so registration has to
    // tolerate being repeated within one process.
    GameplayBindingsTest() { RegisterGameplayBindings(); }

    // The default argument is empty and stands for an operation that takes none; the refusal table
    // passes the same empty value on purpose.
    void Bind(GameObject& target, const char* component, const char* operation,
              BindingArgument argument = {}) {
        zoneEntered.AddBinding(ContentBinding{&target, component, operation, std::move(argument)});
    }

    Event<> zoneEntered;
};

TEST_F(GameplayBindingsTest, EveryOperationIsRegistered) {
    // The first entry spells out std::pair because the braced entries after it give the compiler
    // no type to deduce from.
    for (auto [type, operation] : {std::pair{"SubObjective", "CompleteSubObjective"},
                                   {"Objective", "CompleteObjective"},
                                   {"Mission", "CompleteMission"},
                                   {"Mission", "AssignRout"},
                                   {"Mission", "SetPathSpeed"},
                                   {"Mission", "SetActiveRampColliders"},
                                   {"CutScene", "Play"},
                                   {"CutScene", "Skip"}})
        EXPECT_TRUE(Bindings::IsRegistered(type, operation)) << type << "." << operation;
    RegisterGameplayBindings();  // again: harmless
}

TEST_F(GameplayBindingsTest, AZoneCompletesASubObjectiveAndTheMissionFollows) {
    Mission& mission = BuildMission();
    Objective& objective = AddObjective(mission, 1);
    int completions = 0;
    mission.Events().onMissionComplete.AddListener([&] { ++completions; });
    Wake(mission);
    // The objective has a single sub-objective, so this one call closes the sub-objective, then
    // the objective, then the mission.
    Bind(Subs(objective)[0]->gameObject(), "SubObjective", "CompleteSubObjective");
    zoneEntered.Invoke();
    EXPECT_TRUE(objective.Completed());
    // The mission's event waits two seconds by default; 2.1 passes that with a few frames to
    // spare.
    RunFor(2.1);
    EXPECT_EQ(completions, 1);
}

TEST_F(GameplayBindingsTest, MissionOperationsTakeTheirArguments) {
    ControllerManager& controller = QuietController();
    Mission& mission = BuildMission();
    // Created before Wake because the mission gathers its colliders when it is first woken; a ramp
    // added later would not be switched off below.
    MeshCollider& ramp =
        GameObject::Create("Ramp", &mission.transform()).AddComponent<MeshCollider>();
    Wake(mission);
    Bind(mission.gameObject(), "Mission", "SetActiveRampColliders", false);
    Bind(mission.gameObject(), "Mission", "SetPathSpeed", 18.5f);
    zoneEntered.Invoke();
    EXPECT_FALSE(ramp.enabled());
    EXPECT_FLOAT_EQ(controller.pathSpeed, 18.5f);

    Event<> wholeNumber;
    // The argument is an int here, not a float: a speed typed as a whole number in content must be
    // accepted too.
    wholeNumber.AddBinding(ContentBinding{&mission.gameObject(), "Mission", "SetPathSpeed", 20});
    wholeNumber.Invoke();
    EXPECT_FLOAT_EQ(controller.pathSpeed, 20);
}

TEST_F(GameplayBindingsTest, AForcedCompletionFromContent) {
    Mission& mission = BuildMission();
    Objective& objective = AddObjective(mission, 2);
    Wake(mission);
    // No sub-objective is completed in this test, so the objective can close only through the true
    // flag, which makes the mission complete its goals when the delay ends.
    Bind(mission.gameObject(), "Mission", "CompleteMission", true);
    zoneEntered.Invoke();
    RunFor(2.1);
    EXPECT_TRUE(objective.Completed());
}

struct BadCase {
    // Becomes the test's name suffix, so it may hold only letters, digits and underscores and must
    // be unique in the table.
    const char* name;
    const char* operation;
    BindingArgument argument;
    // Part of the message expected in the log; matching the operation's name shows which call was
    // refused.
    const char* logged;
};

class BadArguments : public GameplayBindingsTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadArguments, AreReportedAndChangeNothing) {
    ControllerManager& controller = QuietController();
    Mission& mission = BuildMission();
    AddObjective(mission, 1);
    Wake(mission);
    Bind(mission.gameObject(), "Mission", GetParam().operation, GetParam().argument);
    zoneEntered.Invoke();
    // Outlasts both the mission's own two seconds and the configured three, so a completion
    // started by mistake would show.
    RunFor(3.5);
    EXPECT_TRUE(Logged(GetParam().logged)) << GetParam().logged;
    EXPECT_FALSE(mission.Completed());
    // Relies on -1 being the path speed of a controller that nobody has set.
    EXPECT_EQ(controller.pathSpeed, -1);
}

// A number is no substitute for a flag, although a whole number does pass as a speed. An empty
// argument and an empty object reference are separate cases that must end in the same report.
INSTANTIATE_TEST_SUITE_P(
    Table, BadArguments,
    ::testing::Values(
        BadCase{"CompleteWithoutAFlag", "CompleteMission", {}, "Mission.CompleteMission needs"},
        BadCase{"CompleteWithANumber", "CompleteMission", 1, "Mission.CompleteMission needs"},
        BadCase{"SpeedAsText", "SetPathSpeed", std::string("fast"), "Mission.SetPathSpeed needs"},
        BadCase{"RouteWithoutAnObject", "AssignRout", {}, "Mission.AssignRout needs"},
        BadCase{"RouteToAGoneObject", "AssignRout", Ref<GameObject>(), "Mission.AssignRout needs"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameplayBindingsTest, ARouteOnAnObjectWithoutAPathIsReported) {
    Mission& mission = BuildMission();
    GameObject& notAPath = GameObject::Create("Not A Path");
    Wake(mission);
    // The reference is live, unlike those in the table, so the refusal here comes from the missing
    // WaypointPath.
    Bind(mission.gameObject(), "Mission", "AssignRout", Ref<GameObject>(notAPath));
    zoneEntered.Invoke();
    EXPECT_TRUE(Logged("Mission.AssignRout needs a live object with a WaypointPath"));
}

}  // namespace
