/*
 * Tests the run timer: starting shows it, frames add time with seconds and minutes carried over,
 * and resetting stores the final time in the settings, raises an event and hides the timer later.
 * The fixture builds an inactive timer with three labels and records its events. Time advances by
 * frames of 1/60 s, so expected values follow from frame counts. Tests compare three views of the
 * same time: the timer's own record, the label text and the stored run variables. The record's
 * copy constructor drops the total while assignment keeps it, which affects how tests take
 * snapshots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Timer.h"
#include "tests/game/gameplay/MissionFixture.h"

using namespace engine;

namespace {

// The HUD's timer, hidden until the run starts, with its three labels.
class TimerTest : public MissionTest {
protected:
    TimerTest() {
        GameObject& o = GameObject::Create("Timer");
        o.AddComponent<RectTransform>();
        // Deactivated before the Timer is added, so the component begins on a hidden object and
        // StartTimer has to show it.
        o.SetActive(false);
        timer = &o.AddComponent<Timer>();
        timer->text_Minutes = &Label("text_Minutes");
        timer->text_Seconds = &Label("text_Seconds");
        timer->text_Miliseconds = &Label("text_Miliseconds");
        timer->Events().onTimerStart.AddListener([this] { ++starts; });
        timer->Events().onTimerReset.AddListener(
            [this](Timer::TimerTime t) { resets.push_back(t); });
    }

    // Parents the label to the timer, so the timer pointer must be set before the first call.
    Text& Label(const char* name) {
        GameObject& o = GameObject::Create(name, &timer->transform());
        o.AddComponent<RectTransform>();
        return o.AddComponent<Text>();
    }
    // Reads all three labels, so it cannot be used once the milliseconds label has been cleared.
    std::string Shown() const {
        return timer->text_Minutes->text() + ":" + timer->text_Seconds->text() + "." +
               timer->text_Miliseconds->text();
    }

    Timer* timer = nullptr;
    int starts = 0;
    std::vector<Timer::TimerTime> resets;
};

TEST_F(TimerTest, StartShowsTheTimerOnceAndTheRecordsStartAtZero) {
    EXPECT_EQ(timer->timerTime.totalSeconds, 0);
    timer->StartTimer();
    timer->StartTimer();
    EXPECT_TRUE(timer->gameObject().activeSelf());
    EXPECT_TRUE(timer->timerRunning);
    EXPECT_EQ(starts, 1);
}

struct RollCase {
    const char* name;
    float minutes, seconds, miliseconds;  // before the frame
    float expectMinutes, expectSeconds;
    const char* shown;  // after one frame of 1/60 s
};

class TimerRollOver : public TimerTest, public ::testing::WithParamInterface<RollCase> {};

// The frame's time is added first and whole seconds are carried, keeping the remainder.
TEST_P(TimerRollOver, CarriesWholeSecondsAfterAddingTheFrame) {
    const RollCase& c = GetParam();
    timer->StartTimer();
    // Written after StartTimer and before the frame, so the single frame below works from exactly
    // these values.
    timer->timerTime.minutes = c.minutes;
    timer->timerTime.seconds = c.seconds;
    timer->timerTime.miliseconds = c.miliseconds;
    Frames(1);
    EXPECT_EQ(timer->timerTime.minutes, c.expectMinutes);
    EXPECT_EQ(timer->timerTime.seconds, c.expectSeconds);
    EXPECT_EQ(Shown(), c.shown);
}

// One frame adds 16.67 ms. From 900 that gives 916.67, shown as 917 with no carry; from 999.9 it
// gives 1016.57, so one second is carried and 16.57 stays, shown as 17. At 1:59 and 1000 the
// carried second makes sixty, which becomes 2:00. The milliseconds label rounds and is not padded
// with zeros.
INSTANTIATE_TEST_SUITE_P(Table, TimerRollOver,
                         ::testing::Values(RollCase{"NotYet", 0, 5, 900, 0, 5, "00:05.917"},
                                           RollCase{"KeepsTheRest", 0, 5, 999.9f, 0, 6, "00:06.17"},
                                           RollCase{"FiftyNineIsTheLast", 0, 58, 1010, 0, 59,
                                                    "00:59.27"},
                                           RollCase{"NextMinute", 1, 59, 1000, 2, 0, "02:00.17"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerTest, TheSecondsNeverReachSixty) {
    timer->StartTimer();
    float mostSeconds = 0;
    // 130 seconds of frames, or 2:10, cross the minute boundary twice. The label is checked on
    // each frame because a text of 60 could appear for a single frame.
    for (int frame = 0; frame < 60 * 130; ++frame) {
        Frames(1);
        mostSeconds = std::max(mostSeconds, timer->timerTime.seconds);
        ASSERT_NE(timer->text_Seconds->text(), "60");
    }
    EXPECT_EQ(mostSeconds, 59);
    EXPECT_EQ(timer->timerTime.minutes, 2);
}

TEST_F(TimerTest, HalfASecondStoresItsMilliseconds) {
    // Filled with 77 first, so the zeros expected below must have been written by the reset and
    // are not left over from fresh settings.
    Run().minute = Run().seconds = Run().miliseconds = 77;
    timer->StartTimer();
    Frames(30);
    timer->ResetTimer();
    EXPECT_EQ(Run().minute, 0);
    EXPECT_EQ(Run().seconds, 0);
    // Thirty frames add up to 500 ms, but the float sum may fall just short and be cut to 499,
    // hence the tolerance of 1.
    EXPECT_NEAR(Run().miliseconds, 500, 1);
    ASSERT_EQ(resets.size(), 1u);
    // Storing drops the fraction, whereas the label rounds it.
    EXPECT_EQ(float(Run().miliseconds), std::trunc(resets[0].miliseconds));
}

TEST_F(TimerTest, ResetTwiceStoresOnce) {
    timer->StartTimer();
    Frames(90);
    timer->ResetTimer();
    const int stored = Run().miliseconds;
    // A marker that differs from the 1 stored after 90 frames, so a second store would overwrite
    // it visibly.
    Run().seconds = 42;
    timer->ResetTimer();
    EXPECT_EQ(resets.size(), 1u);
    EXPECT_EQ(Run().seconds, 42) << "the second reset must not store again";
    EXPECT_EQ(Run().miliseconds, stored);
}

TEST_F(TimerTest, TheFinalTimeCarriesNoTotalAndTheTimerStartsOver) {
    timer->StartTimer();
    Frames(60 * 75);
    const Timer::TimerTime before = timer->timerTime;
    // Read separately because the snapshot above is copy-constructed and therefore has a total of
    // zero.
    const float total = timer->timerTime.totalSeconds;
    // Just under the nominal 75, leaving room for rounding over 4500 additions.
    ASSERT_GT(total, 74);
    timer->ResetTimer();
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0].totalSeconds, 0);
    EXPECT_EQ(resets[0].minutes, before.minutes);
    EXPECT_EQ(resets[0].seconds, before.seconds);
    EXPECT_EQ(resets[0].miliseconds, before.miliseconds);
    EXPECT_EQ(Run().minute, 1);
    const Timer::TimerTime& t = timer->timerTime;
    EXPECT_EQ(t.totalSeconds + t.minutes + t.seconds + t.miliseconds, 0);
    EXPECT_FALSE(timer->timerRunning);
}

TEST_F(TimerTest, ACopyLeavesTheTotalOutAndAnAssignmentKeepsIt) {
    Timer::TimerTime t;
    t.totalSeconds = 90;
    t.minutes = 1;
    t.seconds = 30;
    t.miliseconds = 250;
    const Timer::TimerTime copy(t);
    EXPECT_EQ(copy.totalSeconds, 0);
    EXPECT_EQ(copy.seconds, 30);
    Timer::TimerTime assigned;
    // Constructed first and assigned on the next line; joining the two would call the copy
    // constructor and lose the total.
    assigned = t;
    EXPECT_EQ(assigned.totalSeconds, 90);
    t.Reset();
    EXPECT_EQ(t.totalSeconds + t.minutes + t.seconds + t.miliseconds, 0);
}

TEST_F(TimerTest, APausedGameStopsTheClock) {
    timer->StartTimer();
    Frames(10);
    const float total = timer->timerTime.totalSeconds;
    const float miliseconds = timer->timerTime.miliseconds;
    // Frames still run at scale zero but add no game time, so the values must match exactly. The
    // fixture's destructor puts the scale back to 1.
    Time::SetTimeScale(0);
    Frames(120);
    EXPECT_EQ(timer->timerTime.totalSeconds, total);
    EXPECT_EQ(timer->timerTime.miliseconds, miliseconds);
}

TEST_F(TimerTest, TheTimerHidesTwoSecondsAfterTheReset) {
    timer->StartTimer();
    Frames(10);
    timer->ResetTimer();
    // 1.9 and then 2.1 seconds after the reset bracket the two-second wait, during which the final
    // time stays on screen.
    RunFor(1.9);
    EXPECT_TRUE(timer->gameObject().activeSelf());
    RunFor(0.2);
    EXPECT_FALSE(timer->gameObject().activeSelf());
}

TEST_F(TimerTest, TheMillisecondsLabelIsOptional) {
    // Cleared before the start so that no frame updates the label. Seventy frames are about 1.17
    // seconds, which the seconds label shows as 01.
    timer->text_Miliseconds.Reset();
    timer->StartTimer();
    Frames(70);
    EXPECT_EQ(timer->text_Seconds->text(), "01");
}

}  // namespace
