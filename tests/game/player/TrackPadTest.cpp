#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/PointerEventData.h"
#include "game/player/TrackPad.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/EngineFixture.h"

using engine::Vector2;

namespace {

constexpr float kFrame = 1.0f / 60;

class TrackPadTest : public engine::test::EngineTest {
protected:
    TrackPadTest() : pad(engine::GameObject::Create("TrackPad").AddComponent<TrackPad>()) {
        engine::Input::Reset();
    }
    ~TrackPadTest() override { engine::Input::Reset(); }

    void Press(int pointerId = 0) {
        engine::PointerEventData e;
        e.pointerId = pointerId;
        pad.OnPointerDown(e);
    }
    void Release(int pointerId = 0) {
        engine::PointerEventData e;
        e.pointerId = pointerId;
        pad.OnPointerUp(e);
    }
    // A finger pressed at from, then moved by step every frame for frames frames.
    void Drag(Vector2 from, Vector2 step, int frames) {
        Press();
        pad.Step(from, kFrame);
        for (int i = 1; i <= frames; ++i) pad.Step(from + step * float(i), kFrame);
    }

    TrackPad& pad;
};

struct DragCase {
    const char* name;
    Vector2 step;            // pixels a frame
    float expectX, expectY;  // the sign each axis ends with: +1, -1 or 0
};
void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class TrackPadDrag : public TrackPadTest, public ::testing::WithParamInterface<DragCase> {};

// Each axis follows the movement a frame (left and down positive) but changes by at most
// rotationSpeed a second: a second of steady dragging reaches 0.1, never more.
TEST_P(TrackPadDrag, FollowsTheDragWithinTheRateLimit) {
    const DragCase& c = GetParam();
    const Vector2 from{800, 400};
    Press();
    pad.Step(from, kFrame);
    // The first step comes from (0, 0), so it too is kept to one frame's worth.
    EXPECT_LE(std::abs(pad.xValue), pad.rotationSpeed * kFrame + 1e-6f);
    EXPECT_LE(std::abs(pad.yValue), pad.rotationSpeed * kFrame + 1e-6f);
    float previousX = pad.xValue, previousY = pad.yValue;
    for (int i = 1; i <= 60; ++i) {
        pad.Step(from + c.step * float(i), kFrame);
        EXPECT_LE(std::abs(pad.xValue - previousX), pad.rotationSpeed * kFrame + 1e-6f);
        EXPECT_LE(std::abs(pad.yValue - previousY), pad.rotationSpeed * kFrame + 1e-6f);
        previousX = pad.xValue;
        previousY = pad.yValue;
    }
    EXPECT_NEAR(pad.xValue, c.expectX * pad.rotationSpeed, 0.004f);
    EXPECT_NEAR(pad.yValue, c.expectY * pad.rotationSpeed, 0.004f);
    EXPECT_EQ(pad.prevMousePos, from + c.step * 60.0f);
}

INSTANTIATE_TEST_SUITE_P(Directions, TrackPadDrag,
                         ::testing::Values(DragCase{"Left", {-6, 0}, 1, 0},
                                           DragCase{"Right", {6, 0}, -1, 0},
                                           DragCase{"Down", {0, -4}, 0, 1},
                                           DragCase{"UpAndLeft", {-3, 5}, 1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackPadTest, ValueNeverPassesTheMovementItFollows) {
    pad.rotationSpeed = 100;  // fast enough to reach the target within a frame
    Drag({500, 500}, {-0.5f, 0}, 30);
    EXPECT_FLOAT_EQ(pad.xValue, 0.5f);
}

TEST_F(TrackPadTest, AStillFingerDropsBothAxesAtOnce) {
    Drag({800, 400}, {-8, 6}, 30);
    ASSERT_GT(pad.xValue, 0);
    ASSERT_LT(pad.yValue, 0);
    // A tenth of a pixel or less counts as still.
    pad.Step(pad.prevMousePos + Vector2(0.1f, -0.05f), kFrame);
    EXPECT_EQ(pad.xValue, 0);
    EXPECT_EQ(pad.yValue, 0);
    EXPECT_TRUE(pad.pressed);
}

TEST_F(TrackPadTest, ReleasingClearsEverythingOnTheNextFrame) {
    Drag({800, 400}, {-8, 6}, 30);
    Release();
    EXPECT_FALSE(pad.pressed);
    pad.Step({100, 100}, kFrame);
    EXPECT_EQ(pad.xValue, 0);
    EXPECT_EQ(pad.yValue, 0);
    EXPECT_EQ(pad.prevMousePos, Vector2(0, 0));
}

TEST_F(TrackPadTest, AnotherFingerLiftingDoesNotReleaseThePad) {
    Press(0);
    Release(1);
    EXPECT_TRUE(pad.pressed);
    Release(0);
    EXPECT_FALSE(pad.pressed);
}

TEST_F(TrackPadTest, HiddenMidDragItLetsGo) {
    Drag({800, 400}, {-8, 0}, 10);
    pad.gameObject().SetActive(false);
    EXPECT_FALSE(pad.pressed);
    EXPECT_EQ(pad.xValue, 0);
    pad.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(pad.xValue, 0);
}

TEST_F(TrackPadTest, EachFrameItReadsTheFingerThatPressedIt) {
    engine::Input::TouchDown(7, {900, 300});
    Press(engine::Input::GetTouch(0).id);
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        engine::Input::TouchMove(7, {900 - 10.0f * float(i), 300});
        Frames(1);
    }
    EXPECT_GT(pad.xValue, 0);
    EXPECT_EQ(pad.yValue, 0);
    EXPECT_EQ(pad.prevMousePos, Vector2(800, 300));
}

// The pad on a screen, pressed, dragged and let go through the UI's own pointer events.
class TrackPadOnScreen : public engine::test::UiTest {
protected:
    TrackPadOnScreen() {
        engine::Image& area = Box(Root(), "TrackPad", {0.5f, 0.5f}, {0, 0}, {800, 500});
        area.color = engine::Colors::clear;  // see-through, and still takes the press
        pad = &area.gameObject().AddComponent<TrackPad>();
    }
    TrackPad* pad = nullptr;
};

TEST_F(TrackPadOnScreen, AFingerDraggedOverItTurnsTheAxesAndLettingGoStopsThem) {
    Down(0, {640, 360});
    ASSERT_TRUE(pad->pressed);
    for (int i = 1; i <= 20; ++i) Move(0, {640 - 12.0f * float(i), 360 + 6.0f * float(i)});
    EXPECT_GT(pad->xValue, 0);
    EXPECT_LT(pad->yValue, 0);
    Up(0, {400, 480});
    EXPECT_FALSE(pad->pressed);
    Frame();
    EXPECT_EQ(pad->xValue, 0);
    EXPECT_EQ(pad->yValue, 0);
}

TEST_F(TrackPadOnScreen, APressOutsideItLeavesItAlone) {
    Down(0, {40, 40});
    EXPECT_FALSE(pad->pressed);
}

}  // namespace
