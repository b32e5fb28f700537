/*
 * Checks the timed callbacks that TaskHandler keeps in one static list and runs from its active
 * instances, frame by frame. AddTask works with or without a handler, and the task waits in the
 * list until one walks it. One-shot tasks leave the list when they run and repeating ones stay,
 * and that removal decides whether a neighbour runs in the same frame or the next.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/common/TaskHandler.h"
#include "tests/game/GameTestFixture.h"

using engine::Time;

namespace {

class Tasks : public GameTest {
protected:
    // The list is static and outlives each test. Its callbacks capture test locals by reference,
    // so one left behind could run after those locals are gone.
    Tasks() { TaskHandler::tasks.clear(); }
    ~Tasks() override { TaskHandler::tasks.clear(); }
    TaskHandler& Handler() {
        // Makes a new object on each call, so calling it twice gives two handlers.
        return engine::GameObject::Create("Tasks").AddComponent<TaskHandler>();
    }
};

}  // namespace

TEST_F(Tasks, AZeroDelayTaskAddedEarlyRunsOnTheFirstFrame) {
    int runs = 0;
    TaskHandler::AddTask(0, false, [&] { ++runs; });
    ASSERT_EQ(TaskHandler::tasks.size(), 1u);
    EXPECT_FALSE(TaskHandler::tasks[0].IsExecuted);
    Handler();
    Frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(TaskHandler::tasks.empty());
    Frames(5);
    EXPECT_EQ(runs, 1);
}

TEST_F(Tasks, TasksWaitForAnActiveHandler) {
    int runs = 0;
    TaskHandler::AddTask(TimerTask{0.5f, false, [&] { ++runs; }});
    RunFor(1);
    EXPECT_EQ(runs, 0);
    TaskHandler& handler = Handler();
    Frames(1);
    // The half second ran out while no handler existed, so the task runs on the handler's first
    // frame: the delay counts from AddTask.
    EXPECT_EQ(runs, 1);

    TaskHandler::AddTask(0, false, [&] { ++runs; });
    handler.gameObject().SetActive(false);
    Frames(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(Tasks, ARepeatingTaskCountsFromItsActualRun) {
    Handler();
    std::vector<double> at;
    TaskHandler::AddTask(1, true, [&] { at.push_back(Time::time()); });
    RunFor(3.05);
    ASSERT_EQ(at.size(), 3u);
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_GE(at[i], double(i + 1)) << i;  // never early
        // Each run can slip by up to a frame and passes the slip on to the next; three frames make
        // the 0.05 s allowed.
        EXPECT_LT(at[i], double(i + 1) + 0.05) << i;
        if (i > 0) {
            EXPECT_GE(at[i] - at[i - 1], 1.0);
        }
    }
    EXPECT_EQ(TaskHandler::tasks.size(), 1u);
}

TEST_F(Tasks, OfTwoTasksDueTogetherTheSecondWaitsAFrame) {
    Handler();
    std::vector<long> frames;
    TaskHandler::AddTask(0.1f, false, [&] { frames.push_back(Time::frameCount()); });
    TaskHandler::AddTask(0.1f, false, [&] { frames.push_back(Time::frameCount()); });
    RunFor(0.2);
    ASSERT_EQ(frames.size(), 2u);
    // Running the first task removes it, and the second moves from index 1 to index 0. The walk
    // goes on to index 1, finds the end, and reaches the second task a frame later.
    EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST_F(Tasks, NoDelayElapsesWhileTheGameIsPaused) {
    Handler();
    int runs = 0;
    TaskHandler::AddTask(0.5f, false, [&] { ++runs; });
    Time::SetTimeScale(0);
    // Two seconds' worth of frames, four times the delay, yet no game time passes.
    Frames(120);
    EXPECT_EQ(runs, 0);
    Time::SetTimeScale(1);
    RunFor(0.6);
    EXPECT_EQ(runs, 1);
}

TEST_F(Tasks, ATaskAddedDuringTheWalkJoinsItsEnd) {
    Handler();
    std::vector<long> frames;
    auto note = [&] { frames.push_back(Time::frameCount()); };
    // Behind a task that stays in the list, the new one runs in the same walk.
    long addedOn = -1;
    TaskHandler::AddTask(0.5f, true, [&] {
        // The outer task repeats, so this guard keeps it to a single addition.
        if (addedOn < 0) {
            addedOn = Time::frameCount();
            TaskHandler::AddTask(0, false, note);
        }
    });
    RunFor(0.55);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], addedOn);

    // Behind a one-shot task it slides into the freed place and waits for the next frame.
    TaskHandler::tasks.clear();
    frames.clear();
    TaskHandler::AddTask(0, false, [&] { TaskHandler::AddTask(0, false, note); });
    Frames(1);
    EXPECT_TRUE(frames.empty());
    Frames(1);
    EXPECT_EQ(frames.size(), 1u);
}

TEST_F(Tasks, AFailingTaskIsReportedAndRemoved) {
    Handler();
    int after = 0;
    TaskHandler::AddTask(0, false, [] { throw std::runtime_error("boom"); });
    TaskHandler::AddTask(0.05f, false, [&] { ++after; });
    RunFor(0.2);
    EXPECT_TRUE(Logged("boom"));
    // Reported once, because a task that throws is removed and not tried again.
    EXPECT_EQ(CountLogged("boom"), 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(TaskHandler::tasks.empty());
}

TEST_F(Tasks, EveryActiveHandlerWalksTheList) {
    Handler();
    Handler();
    int runs = 0;
    // Repeating, so it is still listed when the second handler walks in the same frame; a one-shot
    // would be gone after the first walk.
    TaskHandler::AddTask(0, true, [&] { ++runs; });
    Frames(1);
    EXPECT_EQ(runs, 2);
}
