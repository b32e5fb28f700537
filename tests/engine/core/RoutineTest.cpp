/*
 * Checks routines, which are coroutines owned by a component, and delayed calls made by name.
 * Runner notes each step with its frame number, so a test can compare exactly when a wait ended. A
 * routine runs at once up to its first wait and is then resumed by frames. Deactivating the object
 * stops its routines, whereas delayed calls go on until they are cancelled or the component is
 * destroyed.
 */
#include "CoreFixture.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Records the frame number at each step of a routine.
class Runner : public Component {
public:
    std::vector<std::string> steps;
    void Note(const std::string& what) {
        steps.push_back(what + "@" + std::to_string(Time::frameCount()));
    }
};

using Routines = CoreTest;

// The routine keeps references to r and flag across its waits, so both must outlive it.
Routine WaitsEachKind(Runner& r, bool& flag) {
    r.Note("begin");
    co_await NextFrame();
    r.Note("next");
    co_await WaitForSeconds(0.1f);  // 6 frames at 60 fps
    r.Note("seconds");
    co_await WaitUntil([&flag] { return flag; });
    r.Note("until");
    co_await WaitForFixedUpdate();
    r.Note("fixed");
}

TEST_F(Routines, EachWaitResumesWhereItSays) {
    auto& r = GameObject::Create("R").AddComponent<Runner>();
    bool flag = false;
    Frames(1);
    r.StartRoutine(WaitsEachKind(r, flag));
    EXPECT_EQ(r.steps, (std::vector<std::string>{"begin@1"})) << "runs at once to its first wait";
    Frames(8);
    // Nine frames have run and the routine has been waiting since frame 8, so it sees the flag in
    // frame 10. That frame's fixed steps are already over, which puts "fixed" in frame 11.
    flag = true;
    Frames(3);
    EXPECT_EQ(r.steps,
              (std::vector<std::string>{"begin@1", "next@2", "seconds@8", "until@10", "fixed@11"}));
}

Routine Sleeper(Runner& r, float seconds, bool realTime) {
    if (realTime)
        co_await WaitForSecondsRealtime(seconds);
    else
        co_await WaitForSeconds(seconds);
    r.Note("woke");
}

TEST_F(Routines, ScaledWaitsStopWhileTheTimeScaleIsZeroRealWaitsDoNot) {
    auto& scaled = GameObject::Create("S").AddComponent<Runner>();
    auto& real = GameObject::Create("R").AddComponent<Runner>();
    scaled.StartRoutine(Sleeper(scaled, 0.5f, false));
    real.StartRoutine(Sleeper(real, 0.5f, true));
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_TRUE(scaled.steps.empty());
    EXPECT_EQ(real.steps.size(), 1u);
    Time::SetTimeScale(1);
    // The scaled wait has lost nothing during the pause and still needs its 0.5 s, or 30 frames;
    // one more is run as a margin.
    Frames(31);
    EXPECT_EQ(scaled.steps.size(), 1u);
}

Routine Child(Runner& r) {
    r.Note("child begin");
    co_await NextFrame();
    r.Note("child end");
}

Routine Parent(Runner& r) {
    // Runs the child at once, in the same frame, and goes on in the frame in which the child ends.
    co_await Child(r);
    r.Note("parent after child");
    co_await WaitForSeconds(10);
    r.Note("never");
}

TEST_F(Routines, AwaitingARoutineRunsItAndDeactivationStopsBoth) {
    GameObject& o = GameObject::Create("R");
    auto& r = o.AddComponent<Runner>();
    RoutineHandle h = r.StartRoutine(Parent(r));
    EXPECT_TRUE(h.IsRunning());
    Frames(2);
    EXPECT_EQ(r.steps,
              (std::vector<std::string>{"child begin@0", "child end@1", "parent after child@1"}));
    o.SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    o.SetActive(true);
    // Longer than the 10 s wait, which is 600 frames, so "never" would show up if reactivation
    // resumed the routine.
    Frames(700);
    EXPECT_EQ(r.steps.size(), 3u);
    EXPECT_EQ(engine->routines().count(), 0u);
}

Routine Forever(Runner& r) {
    for (;;) {
        r.Note("tick");
        co_await NextFrame();
    }
}

Routine StopsItself(Runner& r) {
    r.Note("before");
    // Does not cut the routine off here: it runs on to its next wait and is not resumed from
    // there.
    r.StopAllRoutines();
    co_await NextFrame();
    r.Note("after");
}

TEST_F(Routines, StoppingByHandleByOwnerAndFromInside) {
    auto& r = GameObject::Create("R").AddComponent<Runner>();
    RoutineHandle a = r.StartRoutine(Forever(r));
    Frames(2);
    r.StopRoutine(a);
    Frames(2);
    // One tick on starting and one in each of two frames; the two frames after the stop add none.
    EXPECT_EQ(r.steps.size(), 3u);
    r.steps.clear();
    r.StartRoutine(StopsItself(r));
    Frames(2);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"before@4"}));
    Destroy(r.gameObject());
    Frames(1);
    EXPECT_EQ(engine->routines().count(), 0u);
}

Routine Throws(Runner& r) {
    co_await NextFrame();
    r.Note("throwing");
    throw std::runtime_error("routine failed");
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutine) {
    auto& r = GameObject::Create("Thrower").AddComponent<Runner>();
    r.StartRoutine(Throws(r));
    r.StartRoutine(Forever(r));
    Frames(3);
    EXPECT_TRUE(Logged("Runner.routine on 'Thrower': routine failed"));
    // Only Forever is left, though it shares its owner with the routine that threw.
    EXPECT_EQ(engine->routines().count(), 1u);
}

using Invokes = CoreTest;

TEST_F(Invokes, DelayedAndRepeatingCallsByName) {
    auto& r = GameObject::Create("R").AddComponent<Runner>();
    r.Invoke("Kinematic", 0.05f, [&] { r.Note("Kinematic"); });
    // A second call under the same name does not replace the first: they run after 3 and 6 frames.
    r.Invoke("Kinematic", 0.1f, [&] { r.Note("Kinematic2"); });
    r.InvokeRepeating("Blink", 0.05f, 0.05f, [&] { r.Note("Blink"); });
    EXPECT_TRUE(r.IsInvoking("Kinematic"));
    EXPECT_FALSE(r.IsInvoking("Other"));
    Frames(6);
    EXPECT_EQ(r.steps,
              (std::vector<std::string>{"Kinematic@3", "Blink@3", "Kinematic2@6", "Blink@6"}));
    r.CancelInvoke("Blink");
    // Without a name this asks about any pending call, so it also shows that the finished
    // one-shots are gone.
    EXPECT_FALSE(r.IsInvoking());
    Frames(10);
    EXPECT_EQ(r.steps.size(), 4u);
}

TEST_F(Invokes, KeepRunningWhileInactiveAndEndWithTheComponent) {
    GameObject& o = GameObject::Create("R");
    auto& r = o.AddComponent<Runner>();
    int calls = 0;
    r.InvokeRepeating("Tick", 0, 0.05f, [&] { ++calls; });
    o.SetActive(false);
    Frames(7);
    // Seven frames are about 0.117 s, short of the call due at 0.15 s.
    EXPECT_EQ(calls, 3) << "at 0, 0.05 and 0.1 s";
    Time::SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(calls, 3);
    // Time runs again before the object is destroyed, so the silence that follows is due to the
    // destruction and not to the pause.
    Time::SetTimeScale(1);
    Destroy(o);
    Frames(10);
    EXPECT_EQ(calls, 3);
}

}  // namespace
