#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/panels/CountDownUI.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// A hidden count-down overlay with its counter label; the texts it shows are gathered one
// entry per change.
class CountDownUITest : public test::EngineTest {
protected:
    CountDownUITest() {
        GameObject& root = GameObject::Create("CountDownUI");
        root.AddComponent<RectTransform>();
        root.SetActive(false);
        GameObject& label = GameObject::Create("text_Counter", &root.transform());
        label.AddComponent<RectTransform>();
        counter = &label.AddComponent<Text>();
        overlay = &root.AddComponent<CountDownUI>();
        overlay->text_Counter = counter;
    }
    ~CountDownUITest() override { Time::SetTimeScale(1); }

    // Frames until the overlay has hidden itself (at most limit); returns how many it took.
    int RunToFinish(int limit = 1000) {
        int frames = 0;
        while (overlay->gameObject().activeSelf() && frames < limit) {
            Frames(1);
            ++frames;
            if (shown.empty() || shown.back() != counter->text()) shown.push_back(counter->text());
            if (overlay->timer == 0 && zeroFrame < 0) zeroFrame = frames;
        }
        return frames;
    }

    CountDownUI* overlay = nullptr;
    Text* counter = nullptr;
    std::vector<std::string> shown;
    int zeroFrame = -1;
    int starts = 0, finishes = 0;
};

class CountDownAtTimeScale : public CountDownUITest, public ::testing::WithParamInterface<float> {};

// 3.5 s: the first frame already takes its time off, so 03 shows first (never 04); 00
// shows once the count is at zero and the finish runs on the frame after, in real time
// whatever the game's time scale (0: paused; 0.35: bullet time).
TEST_P(CountDownAtTimeScale, Shows03To00AndFinishesTheFrameAfterZeroInRealTime) {
    Time::SetTimeScale(GetParam());
    overlay->StartCountDown([this] { ++finishes; }, [this] { ++starts; }, 3.5f);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(overlay->gameObject().activeSelf());

    const int frames = RunToFinish();

    EXPECT_EQ(shown, (std::vector<std::string>{"03", "02", "01", "00"}));
    // 3.5 s at 60 frames a second: zero on frame 210 (one more for rounding), finish next.
    EXPECT_NEAR(zeroFrame, 210, 1);
    EXPECT_EQ(frames, zeroFrame + 1);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(overlay->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Table, CountDownAtTimeScale, ::testing::Values(1.0f, 0.0f, 0.35f));

TEST_F(CountDownUITest, TheFinishWaitsOneFrameAtZero) {
    overlay->StartCountDown([this] { ++finishes; }, nullptr, 0.5f);
    Frames(30);
    EXPECT_EQ(overlay->timer, 0);
    EXPECT_EQ(counter->text(), "00");
    EXPECT_EQ(finishes, 0);
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    Frames(1);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    Frames(5);
    EXPECT_EQ(finishes, 1);
}

TEST_F(CountDownUITest, WithoutAStartActionItShowsAndCounts) {
    overlay->StartCountDown([this] { ++finishes; }, nullptr, 3.5f);
    RunToFinish();
    EXPECT_EQ(shown.front(), "03");
    EXPECT_EQ(finishes, 1);
}

TEST_F(CountDownUITest, StartingAgainWhileShownKeepsTheRunningCount) {
    overlay->StartCountDown([this] { ++finishes; }, [this] { ++starts; }, 3.5f);
    Frames(60);
    const float left = overlay->timer;
    int laterFinishes = 0;
    overlay->StartCountDown([&] { ++laterFinishes; }, [this] { ++starts; }, 10);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(overlay->timer, left);
    RunToFinish();
    EXPECT_EQ(finishes, 0);  // replaced
    EXPECT_EQ(laterFinishes, 1);
}

TEST_F(CountDownUITest, AFinishActionMayStartTheNextCount) {
    int counts = 0;
    std::function<void()> again = [&] {
        if (++counts < 2) overlay->StartCountDown(again, nullptr, 1);
    };
    overlay->StartCountDown(again, nullptr, 1);
    const int frames = RunToFinish();
    EXPECT_EQ(counts, 2);
    // Two counts of a second, each finishing a frame after its zero.
    EXPECT_NEAR(frames, 2 * 61, 2);
}

TEST_F(CountDownUITest, AFailingFinishActionRunsOnce) {
    overlay->StartCountDown(
        [this] {
            ++finishes;
            throw std::runtime_error("broken pause");
        },
        nullptr, 0.25f);
    Frames(40);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(overlay->gameObject().activeSelf());
}

TEST_F(CountDownUITest, ALengthThatIsNoCountKeepsTheLastOne) {
    overlay->StartCountDown(nullptr, nullptr, NAN);
    EXPECT_TRUE(Logged("CountDownUI.StartCountDown"));
    EXPECT_FLOAT_EQ(overlay->timer, 3.5f);
}

}  // namespace
