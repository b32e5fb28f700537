/*
 * Exercises a mission's life from waking to completion: it collects its objectives, colliders,
 * bodies and cut scene, closes as its goals close, and raises its completion event after a delay.
 * Control climbs the tree, with the last open sub-objective completing its objective and the last
 * open objective completing the mission. Tests build the tree while the mission is inactive, wake
 * it, act on it and then advance game time. That order matters because collection happens on
 * waking and a completion cannot start on an inactive mission. The remaining tests cover freezing
 * the course, the missing cut scene, route calls and a level's start and finish points.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/ControllerManager.h"
#include "game/gameplay/CutScene.h"
#include "game/gameplay/FinishPoint.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Mission.h"
#include "game/gameplay/Objective.h"
#include "game/gameplay/StartingPoint.h"
#include "game/gameplay/SubObjective.h"
#include "tests/game/gameplay/MissionFixture.h"

using namespace engine;

namespace {

// A mission of two objectives (three and two sub-objectives) whose completion events are
// counted, with the game time of the mission's event.
class MissionGoals : public MissionTest {
protected:
    // Both objectives are built while the mission is still inactive, so a test can add goals or
    // change delays before calling Wake. The listeners are attached here, ahead of anything that
    // could raise the events.
    MissionGoals()
        : mission(BuildMission()),
          first(AddObjective(mission, 3)),
          second(AddObjective(mission, 2)) {
        first.Events().onObjectiveComplete.AddListener([this] { ++firstCompletions; });
        mission.Events().onMissionComplete.AddListener([this] {
            ++missionCompletions;
            raisedAt = Time::time();
        });
    }

    // Completes every sub-objective of an objective through the content's call.
    static void CompleteAll(Objective& objective) {
        // Walks the list the objective collects when it starts, so call it after Wake. Before
        // that, use Subs, which searches the hierarchy instead.
        for (const Ref<SubObjective>& sub : objective.subObjectives) sub->CompleteSubObjective();
    }

    // Must stay declared before the two objectives: members are initialized in declaration order,
    // and both objectives are built from this reference.
    Mission& mission;
    Objective& first;
    Objective& second;
    int firstCompletions = 0;
    int missionCompletions = 0;
    // Stays at -1, a time no running game reports, until the mission's event is raised.
    double raisedAt = -1;
};

TEST_F(MissionGoals, TheLastSubObjectiveCompletesTheObjectiveOnce) {
    Wake(mission);
    // An assertion rather than an expectation, because the lines below index the collected list up
    // to 2.
    ASSERT_EQ(first.TotalSubObjs(), 3);
    // Completed in the order 0, 2, 1, so what closes the objective is the count reaching zero and
    // not the position of the sub-objective in the list.
    first.subObjectives[0]->CompleteSubObjective();
    first.subObjectives[2]->CompleteSubObjective();
    EXPECT_FALSE(first.Completed());
    EXPECT_EQ(first.RemainingSubObjs(), 1);
    EXPECT_EQ(firstCompletions, 0);

    first.subObjectives[1]->CompleteSubObjective();
    EXPECT_TRUE(first.Completed());
    EXPECT_EQ(firstCompletions, 1);
    EXPECT_FALSE(mission.Completed()) << "the second objective is still open";
    EXPECT_EQ(mission.RemainingObjs(), 1);
}

TEST_F(MissionGoals, TheLastObjectiveCompletesTheMissionAndItsEventComesOnceAfterTheDelay) {
    Wake(mission);
    CompleteAll(first);
    // No frame runs between this line and the completion of the second objective, so this is the
    // exact game time at which the delay begins.
    const double completedAt = Time::time();
    CompleteAll(second);
    EXPECT_TRUE(mission.Completed()) << "the completion has begun";
    EXPECT_EQ(mission.RemainingObjs(), 0);

    RunFor(1.9);
    EXPECT_EQ(missionCompletions, 0);
    // Completing again and checking again changes nothing.
    second.subObjectives[0]->CompleteSubObjective();
    // If either repeat restarted the two-second wait at 1.9, the event would slip to about 3.9 and
    // the count below would still be 0 at 2.1.
    mission.CheckStatus();
    RunFor(0.2);
    EXPECT_EQ(missionCompletions, 1);
    // The delay can end only on a frame, so the tolerance is one and a half frames of 1/60 s, or
    // 0.025 s.
    EXPECT_NEAR(raisedAt - completedAt, 2, 1.5 / 60);
    // Longer than another full delay, so a second event queued by the repeated calls would be
    // counted by now.
    RunFor(3);
    EXPECT_EQ(missionCompletions, 1);
}

TEST_F(MissionGoals, CompletionLocksTheRetryButtonAtOnce) {
    ControllerManager& controller = QuietController();
    GameObject& retry = GameObject::Create("button_Retry");
    retry.AddComponent<RectTransform>();
    // The button is wired before the goals complete, because the mission reaches it through the
    // controller at that moment.
    controller.ui.button_Retry = &retry.AddComponent<Button>();
    Wake(mission);
    CompleteAll(first);
    CompleteAll(second);
    // No frame has run since the last goal closed, so the lock is part of the completing call
    // itself, while the event is still two seconds away.
    EXPECT_FALSE(controller.ui.button_Retry->interactable());
    EXPECT_EQ(missionCompletions, 0);
}

TEST_F(MissionGoals, ForcedCompletionCompletesEveryGoalBeforeTheEvent) {
    // An objective that never starts (its object is off) is completed too.
    Objective& dormant = AddObjective(mission, 2);
    // Switched off before Wake, so this objective does not start with the others and cannot be
    // relied on to have collected its sub-objectives.
    dormant.gameObject().SetActive(false);
    Wake(mission);
    bool allDoneWhenRaised = false;
    // Looks at the goals from inside the event, since checking after RunFor could not tell goals
    // completed before the event from goals completed just after it.
    mission.Events().onMissionComplete.AddListener([&] {
        allDoneWhenRaised = true;
        for (Objective* objective : {&first, &second, &dormant}) {
            allDoneWhenRaised = allDoneWhenRaised && objective->Completed();
            // Subs searches inactive objects too, so it also finds the sub-objectives of the
            // dormant objective.
            for (SubObjective* sub : Subs(*objective))
                allDoneWhenRaised = allDoneWhenRaised && sub->Completed();
        }
    });

    mission.CompleteMission(true);
    // Halfway through the two-second delay the goals are still open; the next 1.1 seconds carry
    // the total to 2.1 and past its end.
    RunFor(1);
    EXPECT_FALSE(first.Completed()) << "the goals complete when the delay is over";
    RunFor(1.1);
    EXPECT_EQ(missionCompletions, 1);
    EXPECT_TRUE(allDoneWhenRaised);
    EXPECT_EQ(mission.RemainingObjs(), 0);
}

TEST_F(MissionGoals, AMissionWithoutObjectivesCompletesOnlyWhenForced) {
    Mission& empty = BuildMission("Empty");
    int raised = 0;
    empty.Events().onMissionComplete.AddListener([&] { ++raised; });
    Wake(empty);
    // Having no goals left is not the same as having finished them: three seconds exceed the
    // delay, yet nothing may be raised.
    RunFor(3);
    EXPECT_EQ(raised, 0);
    empty.CompleteMission(true);
    RunFor(2.1);
    EXPECT_EQ(raised, 1);
}

TEST_F(MissionGoals, ACompletionAskedOfAnInactiveMissionIsNotLost) {
    mission.CompleteMission(false);
    EXPECT_TRUE(Logged("Routine not started"));
    // The refused call must leave the mission open. Were it marked completed here, the request
    // after Wake could be taken for a repeat and the event would be lost.
    EXPECT_FALSE(mission.Completed());
    Wake(mission);
    mission.CompleteMission(false);
    RunFor(2.1);
    EXPECT_EQ(missionCompletions, 1);
}

// One row of the delay table, in seconds: the mission's own delay, the one from the settings, and
// the wait that should result.
struct DelayCase {
    const char* name;
    float completeDelay;
    float levelCompleteDelay;
    double expected;
};

class CompletionDelay : public MissionGoals, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(CompletionDelay, WaitsItsOwnDelayOrTheConfiguredOneWhenNotPositive) {
    mission.completeDelay = GetParam().completeDelay;
    // Changes settings shared through the singleton; the fixture unloads them before and after
    // each test, so the value does not leak into the next one.
    Config().levelCompleteDelay = GetParam().levelCompleteDelay;
    Wake(mission);
    const double start = Time::time();
    mission.CompleteMission(false);
    // Runs a second past the expected delay so that a late event is still recorded, and the bounds
    // below can report by how much it was late.
    RunFor(GetParam().expected + 1);
    EXPECT_EQ(missionCompletions, 1);
    // The event may not come early, apart from rounding, and may be at most one and a half frames
    // late. For the 0.5 row the accepted range is 0.5 to 0.525 seconds.
    EXPECT_GE(raisedAt - start, GetParam().expected - 1e-6);
    EXPECT_LT(raisedAt - start, GetParam().expected + 1.5 / 60);
}

// Zero and negative both fall back to the settings: -1 with 1.5 configured waits 1.5 seconds. In
// the first two rows the mission's positive delay wins, even though the configured 3 is longer.
INSTANTIATE_TEST_SUITE_P(Table, CompletionDelay,
                         ::testing::Values(DelayCase{"Default", 2, 3, 2},
                                           DelayCase{"Short", 0.5f, 3, 0.5},
                                           DelayCase{"ZeroTakesTheConfigured", 0, 3, 3},
                                           DelayCase{"NegativeTakesTheConfigured", -1, 1.5f, 1.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionGoals, TheShippedLevelCompleteDelayIsThreeSeconds) {
    EXPECT_FLOAT_EQ(Config().levelCompleteDelay, 3);
}

// What a mission collects when it is first woken.
TEST_F(MissionTest, CreationCollectsItsPartsInHierarchyOrder) {
    Mission& mission = BuildMission();
    Objective& one = AddObjective(mission, 1);
    Objective& two = AddObjective(mission, 1);
    two.gameObject().SetActive(false);  // inactive objectives count
    Objective& three = AddObjective(mission, 1);
    // A nested objective comes after its parent, before the parent's next sibling.
    GameObject& nested = GameObject::Create("Nested", &one.transform());
    // Sits directly under the first objective rather than in the container, so finding it takes a
    // search through all depths.
    Objective& inner = nested.AddComponent<Objective>();

    Transform& root = mission.transform();
    GameObject& course = GameObject::Create("Course", &root);
    MeshCollider& ramp =
        GameObject::Create("Ramp", &course.transform()).AddComponent<MeshCollider>();
    GameObject& off = GameObject::Create("Closed Ramp", &course.transform());
    // Carries both a mesh collider and a body on an object that is switched off, so it must be
    // missing from both lists below.
    off.AddComponent<MeshCollider>();
    off.AddComponent<Rigidbody>();
    off.SetActive(false);
    GameObject& crate = GameObject::Create("Crate", &course.transform());
    // A box collider is not a ramp: the crate adds its body to one list and nothing to the other.
    crate.AddComponent<BoxCollider>();
    Rigidbody& crateBody = crate.AddComponent<Rigidbody>();
    GameObject& intro = GameObject::Create("Intro", &root);
    CutScene& cut = intro.AddComponent<CutScene>();
    // Unlike the closed ramp, a cut scene on an inactive object still has to be found.
    intro.SetActive(false);

    Wake(mission);
    std::vector<Objective*> objectives;
    for (const Ref<Objective>& o : mission.objectives) objectives.push_back(o.TryGet());
    // Depth first: the nested objective follows its parent and precedes the inactive second one,
    // which makes four in total.
    EXPECT_EQ(objectives, (std::vector<Objective*>{&one, &inner, &two, &three}));
    EXPECT_EQ(mission.TotalObjs(), 4);
    ASSERT_EQ(mission.rampCollider.size(), 1u);
    EXPECT_EQ(mission.rampCollider[0].TryGet(), &ramp);
    ASSERT_EQ(mission.rigidbodies.size(), 1u);
    EXPECT_EQ(mission.rigidbodies[0].TryGet(), &crateBody);
    EXPECT_EQ(mission.GetCutScene(), &cut);
}

// The course freezes while the bike rides a scripted route and comes back after it.
TEST_F(MissionTest, RampCollidersAndBodiesSwitchWithTheRoute) {
    Mission& mission = BuildMission();
    Transform& root = mission.transform();
    MeshCollider& ramp = GameObject::Create("Ramp", &root).AddComponent<MeshCollider>();
    MeshCollider& closed = GameObject::Create("Closed", &root).AddComponent<MeshCollider>();
    // Disabled before Wake, so the mission meets it already off; the same goes for the platform
    // made kinematic below. Both are there to show that unfreezing restores the earlier state and
    // does not simply switch everything on.
    closed.SetEnabled(false);
    Rigidbody& crate = GameObject::Create("Crate", &root).AddComponent<Rigidbody>();
    Rigidbody& platform = GameObject::Create("Platform", &root).AddComponent<Rigidbody>();
    platform.SetIsKinematic(true);
    Wake(mission);

    // One call freezes both kinds of part: ramp colliders are disabled, and moving bodies become
    // kinematic so that physics stops driving them.
    mission.SetActiveRampColliders(false);
    EXPECT_FALSE(ramp.enabled());
    EXPECT_TRUE(crate.isKinematic());
    EXPECT_TRUE(platform.isKinematic());

    mission.SetActiveRampColliders(true);
    EXPECT_TRUE(ramp.enabled());
    EXPECT_FALSE(crate.isKinematic());
    EXPECT_TRUE(platform.isKinematic()) << "a kinematic platform must not start falling";
    EXPECT_FALSE(closed.enabled()) << "a collider that was off stays off";
}

TEST_F(MissionTest, WithoutACutSceneTheIntroEndsOnTheNextFrame) {
    Mission& mission = BuildMission();
    Wake(mission);
    int starts = 0, ends = 0;
    // The end callback is held back a frame so that it cannot run inside this call, before the
    // caller has finished its own setup. The start callback is not invoked, as nothing plays.
    mission.InitCutScene([&] { ++starts; }, [&] { ++ends; });
    EXPECT_EQ(ends, 0) << "the caller is still setting up";
    EXPECT_TRUE(Logged("has no cut scene"));
    Frames(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(starts, 0);
    Frames(5);
    EXPECT_EQ(ends, 1);
}

TEST_F(MissionTest, RouteCallsGoToTheController) {
    ControllerManager& controller = QuietController();
    Mission& mission = BuildMission();
    Wake(mission);
    mission.SetPathSpeed(14);
    EXPECT_FLOAT_EQ(controller.pathSpeed, 14);
}

TEST_F(MissionTest, RouteCallsWithoutAControllerDoNothing) {
    Mission& mission = BuildMission();
    Wake(mission);
    mission.SetPathSpeed(14);
    // Completing normally locks a button through the controller, so this also shows that
    // completion works with no controller present.
    mission.CompleteMission(false);
    RunFor(2.1);
    EXPECT_TRUE(mission.Completed());
}

TEST_F(MissionTest, ALevelFindsItsFirstActiveStartAndFinish) {
    GameObject& course = GameObject::Create("Level");
    Level& level = course.AddComponent<Level>();
    // Comes first in the hierarchy but is inactive, so the search must pass over it and take the
    // next start.
    GameObject& oldStart = GameObject::Create("Old Start", &course.transform());
    oldStart.AddComponent<StartingPoint>();
    oldStart.SetActive(false);
    StartingPoint& start =
        GameObject::Create("Start", &course.transform()).AddComponent<StartingPoint>();
    FinishPoint& finish =
        GameObject::Create("Finish", &course.transform()).AddComponent<FinishPoint>();
    // A later active finish; the earlier sibling has to win.
    GameObject::Create("Second Finish", &course.transform()).AddComponent<FinishPoint>();
    level.FindPoints();
    EXPECT_EQ(level.startingPoint.TryGet(), &start);
    EXPECT_EQ(level.finishPoint.TryGet(), &finish);
}

}  // namespace
