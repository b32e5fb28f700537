#include <gtest/gtest.h>

#include "engine/automation/Script.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/ScriptUi.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WindowSystem.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

struct ParseCase {
    const char* text;
    const char* error;  // empty: parses
};

TEST(ScriptParse, ReportsTheFileAndLineOfABadCommand) {
    const ParseCase cases[] = {
        {"# a comment\n\nwait 1\nwait-real 0.5\nframes 3", ""},
        {"until expect-active Canvas/Panel 5\nuntil expect-text A/b \"Speed 5\" 2", ""},
        {"expect-text Canvas/label Hello   world\nexpect-scene GamePlay Theme 1", ""},
        {"set-pref Coin int 500\nset-pref Name string two words\nquit 3", ""},
        {"tap 960 540\nhold A/b 1.5\nkey Space\nkey W 2\naxis Horizontal -1 0.5", ""},
        {"wait 1\nfly away", "script t.txt:2: unknown command 'fly'"},
        {"wait", "script t.txt:1: expected: wait SECONDS"},
        {"wait -1", "script t.txt:1: the wait must be a number of seconds, 0 or more, not '-1'"},
        {"frames 2.5", "script t.txt:1: frames takes a whole number, not '2.5'"},
        {"click \"Canvas/unclosed", "script t.txt:1: a quoted text is not closed"},
        {"until wait 3", "script t.txt:1: until waits for an expect-... form, not 'wait'"},
        {"set-pref Coin int many", "script t.txt:1: 'many' is not a valid int"},
        {"set-pref Coin double 1",
         "script t.txt:1: set-pref takes int, float or string, not 'double'"},
        {"axis Horizontal 2", "script t.txt:1: an axis value lies in -1..1, not '2'"},
        {"quit 300", "script t.txt:1: quit takes an exit code 0..255, not '300'"},
        {"tap 10", "script t.txt:1: expected: tap X Y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh string for each case, so a script that parses must also leave the error empty.
        std::string error;
        auto script = ParseScript(c.text, "t.txt", error);
        EXPECT_EQ(script.has_value(), std::string(c.error).empty());
        EXPECT_EQ(error, c.error);
    }
}

// The last word counts as a timeout only if a complete condition is left without it. "expect-log
// ready 4" splits into the text "ready" and 4 seconds. In "expect-timescale 0" and "expect-log 4"
// the last word is the condition's one argument, so it stays there, and the first of these gets
// the default of 10 seconds.
TEST(ScriptParse, UntilTakesATrailingTimeoutOnlyWhenTheRestIsWhole) {
    std::string error;
    auto s = ParseScript("until expect-log ready 4\nuntil expect-timescale 0\nuntil expect-log 4",
                         "t", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->commands[0].timeout, 4);
    EXPECT_EQ(s->commands[0].condition->value, "ready");
    EXPECT_EQ(s->commands[1].timeout, 10);
    EXPECT_EQ(s->commands[2].condition->value, "4");
}

// A UI stand-in that puts every object at one point.
struct FixedUi : ScriptUi {
    // A click on an object lands here whatever the object is, so no canvas layout is needed.
    std::optional<Vector2> TapPoint(GameObject&) override { return Vector2(100, 200); }
    // Halving makes the conversion visible in a result: "tap 400 300" must arrive at (200, 150).
    Vector2 ReferenceToScreen(const Vector2& r) override { return r * 0.5f; }
    // Built from the name, so the object "label" reads as "label text" in expect-text.
    std::optional<std::string> PlainText(GameObject& o) override { return o.name() + " text"; }
};

class ScriptRun : public test::EngineTest {
protected:
    ScriptRun() : store(PreferenceStore::OpenInMemory()) {
        // Prefs gets a plain pointer and the fixture keeps ownership, so the store must outlive
        // each use through Prefs.
        Prefs::Use(store.get());
        Input::Reset();
        engine->AddSystem<WindowSystem>();
    }
    // The engine is a member of the base class and would otherwise outlive ui and store, which the
    // runner and Prefs point to. Resetting it first lets its systems shut down while both still
    // exist; only then is Prefs detached.
    ~ScriptRun() override {
        engine.reset();
        Prefs::Use(nullptr);
    }
    int Play(const std::string& text, ScriptRunner::Limits limits = {}) {
        std::string error;
        auto script = ParseScript(text, "t.txt", error);
        EXPECT_TRUE(script) << error;
        auto& runner = engine->AddSystem<ScriptRunner>(std::move(*script), limits);
        // The UI has to be in place before Run, because click, tap and expect-text go through it.
        runner.SetUi(&ui);
        return engine->Run();
    }
    FixedUi ui;
    std::unique_ptr<PreferenceStore> store;
};

TEST_F(ScriptRun, APassingScriptEndsWithZero) {
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject::Create("Hidden", &canvas.transform()).SetActive(false);
    GameObject::Create("label", &canvas.transform());
    // Two lines test how values are compared: 0.5 must match "0.50", so a float preference is not
    // compared as text, and "ready to" must match the longer line "ready to ride".
    int code = Play(
        "set-pref Coin int 250\n"
        "expect-pref Coin 250\n"
        "set-pref Volume float 0.5\n"
        "expect-pref Volume 0.50\n"
        "log ready to ride\n"
        "expect-log ready to\n"
        "expect-active Canvas\n"
        "expect-inactive Canvas/Hidden\n"
        "expect-text Canvas/label label text\n"
        "expect-scene Untitled\n"
        "expect-timescale 1\n"
        "wait 0.5\n"
        "frames 3\n");
    EXPECT_EQ(code, 0);
    // 0.5 s of waiting plus 3 frames of 1/60 s makes 0.55 s; the tolerance is a little over one
    // frame.
    EXPECT_NEAR(Time::time(), 0.55, 0.02);
}

TEST_F(ScriptRun, AFailedExpectationNamesItsLineAndExitsWithOne) {
    int code = Play("wait 0.1\nexpect-active No/Such/Object\nlog never reached");
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(
        Logged("script t.txt:2: expected No/Such/Object active, found no object at that path"));
    EXPECT_FALSE(Logged("never reached"));
}

TEST_F(ScriptRun, UntilWaitsInUnscaledTimeAndTimesOut) {
    struct LateLogger : Component {
        void Start() override {
            Invoke("ready", 1.0f, [] { Log::Info("bike ready"); });
        }
    };
    GameObject::Create("L").AddComponent<LateLogger>();
    // The line appears after 1 s, well within the 3 s timeout. The clock check below shows that
    // until ends as soon as its condition holds. The second command finds the same line again, so
    // waiting for a line does not use it up.
    EXPECT_EQ(Play("until expect-log bike ready 3\nexpect-log bike"), 0);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 0.05);
}

TEST_F(ScriptRun, ExpectNoLogFailsOnceTheLineAppearsAndNamesIt) {
    struct LateLogger : Component {
        void Start() override {
            Invoke("crash", 0.5f, [] { Log::Info("Mission 1-1 failed"); });
        }
    };
    GameObject::Create("L").AddComponent<LateLogger>();
    // The same check passes at the start and fails after the wait, because the line is logged at
    // 0.5 s. It looks at what has been logged so far and does not keep watch afterwards.
    EXPECT_EQ(Play("expect-no-log failed\nwait 1\nexpect-no-log failed\n"), 1);
    EXPECT_TRUE(Logged("script t.txt:3: expected no log line containing \"failed\""));
    EXPECT_TRUE(Logged("\"Mission 1-1 failed\""));
}

TEST_F(ScriptRun, APausedGameStillTimesOutInsteadOfHanging) {
    // With the scale at 0 the scaled clock stands still, so a timeout counted on it would never
    // run out.
    Time::SetTimeScale(0);
    int code = Play("until expect-timescale 1 0.5\n");
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(Logged("script t.txt:1: waited 0.5 s for time scale 1, found 0"));
    EXPECT_NEAR(Time::unscaledTime(), 0.5, 0.05);
}

TEST_F(ScriptRun, TheWholeScriptHasATimeLimit) {
    Time::SetTimeScale(0);
    // wait-real gets past the stopped clock, but "wait 1" counts scaled time and cannot finish.
    // The limit of 1 s for the whole script ends it, and the watchdog is set far higher so that it
    // does not act first.
    int code = Play("wait-real 0.2\nwait 1\n", {.scriptSeconds = 1, .watchdogSeconds = 120});
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(Logged("script t.txt:2: the script ran out of time (1 s) while at: wait 1"));
}

TEST_F(ScriptRun, KeysAxesAndTapsReachTheInput) {
    struct Probe : Component {
        int wHeld = 0, taps = 0;
        float axis = 0;
        Vector2 tapAt{0, 0};
        void Update() override {
            // Adds one for each frame in which the key is down.
            wHeld += Input::GetKey(Key::W);
            for (auto& p : Input::pointers())
                if (p.pressed) {
                    ++taps;
                    tapAt = p.position;
                }
            // The script's Horizontal axis is expected to arrive as the left stick of a gamepad.
            for (auto& pad : Input::gamepads()) axis = pad.GetAxis(GamepadAxis::LeftX);
        }
    };
    auto& probe = GameObject::Create("P").AddComponent<Probe>();
    GameObject::Create("Canvas");
    // The click takes its point from TapPoint and the tap from ReferenceToScreen, so both routes
    // into the pointer input are used. The closing frames keep the engine running after the tap.
    EXPECT_EQ(Play("key W 0.5\naxis Horizontal -0.75\nclick Canvas\ntap 400 300\nframes 2"), 0);
    // 0.5 s at 60 frames a second is 30 frames, give or take one at the ends.
    EXPECT_NEAR(probe.wHeld, 30, 1);
    EXPECT_FLOAT_EQ(probe.axis, -0.75f);
    EXPECT_EQ(probe.taps, 2);
    // Only the later press is kept: the tap at (400, 300), halved.
    EXPECT_EQ(probe.tapAt, Vector2(200, 150));
}

}  // namespace
