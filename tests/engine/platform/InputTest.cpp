/*
 * Feeds raw key, mouse, touch and gamepad events into the static Input state and checks what a
 * game would read in each frame. BeginFrame starts a new frame: it drops the down and up edges and
 * the lifted fingers of the last one, while whatever is held stays held. The tests therefore call
 * it first, then feed events, then read. The state outlives a test object, so the fixture resets
 * it on both sides of each test.
 */
#include "engine/platform/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    InputTest() { Input::Reset(); }
    ~InputTest() override { Input::Reset(); }
};

struct KeyFrame {
    std::vector<std::pair<Key, bool>> events;  // fed during the frame
    bool held, down, up;                       // what Key::W reads after them
};

TEST_F(InputTest, KeysReadHeldDownAndUpByFrame) {
    // The rows run in order on the same state, so each builds on those before it: the second has
    // no events and still reads held because the first pressed the key.
    const std::vector<KeyFrame> frames = {
        {{{Key::W, true}}, true, true, false},
        {{}, true, false, false},
        {{{Key::W, true}}, true, false, false},  // a second down (no repeat) changes nothing
        {{{Key::W, false}}, false, false, true},
        {{}, false, false, false},
        // Tapped within one frame: both edges seen, not held.
        {{{Key::W, true}, {Key::W, false}}, false, true, true},
        {{{Key::Unknown, true}, {Key::Count, true}}, false, false, false},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        Input::BeginFrame();
        for (auto [key, down] : frames[i].events) Input::SetKey(key, down);
        EXPECT_EQ(Input::GetKey(Key::W), frames[i].held);
        EXPECT_EQ(Input::GetKeyDown(Key::W), frames[i].down);
        EXPECT_EQ(Input::GetKeyUp(Key::W), frames[i].up);
    }
    // The last row fed Unknown and Count as pressed; neither is taken as a key, so nothing is
    // held.
    EXPECT_FALSE(Input::anyKey());
    EXPECT_FALSE(Input::GetKey(Key::Unknown));
}

// Gas under the right thumb, steering under the left: both fingers count, each keeps its
// id while it is down, and a lifted finger's number is given to the next one.
TEST_F(InputTest, FingersArePointersWithStableIds) {
    Input::BeginFrame();
    Input::TouchDown(1001, {1200, 100});
    Input::TouchDown(1002, {80, 90});
    ASSERT_EQ(Input::touchCount(), 2);
    // The platform's finger numbers, 1001 and 1002, are replaced by small ids counted from 0.
    EXPECT_EQ(Input::GetTouch(0).id, 0);
    EXPECT_EQ(Input::GetTouch(1).id, 1);
    EXPECT_TRUE(Input::GetTouch(1).pressed);
    EXPECT_EQ(Input::primaryPointer()->position, Vector2(1200, 100)) << "the first finger down";

    Input::BeginFrame();
    Input::TouchMove(1002, {90, 95});
    EXPECT_FALSE(Input::GetTouch(1).pressed);
    // The movement since the last position: (90 - 80, 95 - 90).
    EXPECT_EQ(Input::GetTouch(1).delta, Vector2(10, 5));
    Input::TouchUp(1001, {1201, 101});
    EXPECT_TRUE(Input::GetTouch(0).released) << "listed for the frame it came up";
    EXPECT_FALSE(Input::GetTouch(0).held);

    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    // GetTouch takes a place in the list, not an id. The lifted finger is gone, so place 0 now
    // holds id 1.
    EXPECT_EQ(Input::GetTouch(0).id, 1);
    Input::TouchDown(1003, {600, 300});
    EXPECT_EQ(Input::GetTouch(1).id, 0) << "the lowest free number";
    Input::TouchMove(9999, {1, 1});  // a finger never seen down is ignored
    Input::TouchUp(9999, {1, 1});
    EXPECT_EQ(Input::touchCount(), 2);
    // Two touches are listed, so place 2 is past the end and throws.
    EXPECT_THROW(Input::GetTouch(2), std::out_of_range);
}

TEST_F(InputTest, TheMouseIsAPointerOnceSeenAndFingersComeFirst) {
    // No pointer exists before the first mouse or touch event, so callers must check for null.
    EXPECT_EQ(Input::primaryPointer(), nullptr);
    Input::BeginFrame();
    Input::SetMousePosition({10, 20});
    Input::SetMouseButton(0, true);
    const Pointer* mouse = Input::primaryPointer();
    ASSERT_NE(mouse, nullptr);
    EXPECT_TRUE(mouse->isMouse);
    // Finger ids start at 0, so -1 cannot clash with one.
    EXPECT_EQ(mouse->id, -1);
    EXPECT_TRUE(mouse->pressed);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    Input::BeginFrame();
    Input::SetMousePosition({15, 18});
    Input::TouchDown(7, {500, 500});
    EXPECT_FALSE(Input::primaryPointer()->isMouse);
    // The mouse stays in the list behind the finger, with its own movement: (15 - 10, 18 - 20).
    EXPECT_EQ(Input::pointers().back().delta, Vector2(5, -2));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The press belonged to the frame before; the button is still held, but its down edge has
    // passed.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(7)) << "no such button";
}

TEST_F(InputTest, LosingFocusLetsGoOfEverythingWithItsUps) {
    Input::BeginFrame();
    Input::SetKey(Key::D, true);
    Input::SetMouseButton(1, true);
    Input::TouchDown(3, {1, 1});
    Input::GamepadAdded(5, "pad");
    Input::SetGamepadButton(5, GamepadButton::A, true);
    Input::SetGamepadAxis(5, GamepadAxis::RightTrigger, 1);
    // Moves on from the frame of the presses, so the ups below come from ReleaseAll in a later
    // frame.
    Input::BeginFrame();
    Input::ReleaseAll();
    EXPECT_FALSE(Input::GetKey(Key::D));
    EXPECT_TRUE(Input::GetKeyUp(Key::D));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(Input::GetTouch(0).released);
    // The pad stays connected; its buttons come up and its axes return to 0.
    EXPECT_TRUE(Input::GetGamepad(5)->GetButtonUp(GamepadButton::A));
    EXPECT_EQ(Input::GetGamepad(5)->GetAxis(GamepadAxis::RightTrigger), 0);
}

TEST_F(InputTest, GamepadsComeAndGoWithEventsAndClampedAxes) {
    std::vector<std::string> journal;
    // The listeners hold a reference to the local journal, so both are removed at the end of the
    // test, before it goes out of scope.
    auto on = Input::gamepadConnected().AddListener(
        [&](int id) { journal.push_back("+" + std::to_string(id)); });
    auto off = Input::gamepadDisconnected().AddListener(
        [&](int id) { journal.push_back("-" + std::to_string(id)); });
    Input::GamepadAdded(3, "first");
    Input::GamepadAdded(3, "first");  // reported twice by the platform: one pad
    Input::GamepadAdded(4, "second");
    ASSERT_EQ(Input::gamepads().size(), 2u);
    // Stick axes are clamped to a lowest value of -1, triggers to 0, so -3 reads as -1 and -0.5 as
    // 0.
    Input::SetGamepadAxis(3, GamepadAxis::LeftX, -3);
    Input::SetGamepadAxis(3, GamepadAxis::LeftTrigger, -0.5f);
    EXPECT_EQ(Input::GetGamepad(3)->GetAxis(GamepadAxis::LeftX), -1);
    EXPECT_EQ(Input::GetGamepad(3)->GetAxis(GamepadAxis::LeftTrigger), 0);
    Input::SetGamepadButton(4, GamepadButton::Start, true);
    EXPECT_TRUE(Input::GetGamepad(4)->GetButtonDown(GamepadButton::Start));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetGamepad(4)->GetButtonDown(GamepadButton::Start));
    EXPECT_TRUE(Input::GetGamepad(4)->GetButton(GamepadButton::Start));

    Input::GamepadRemoved(3);
    // A second removal is ignored, just as the second add was: the journal below has a single -3.
    Input::GamepadRemoved(3);
    EXPECT_EQ(Input::GetGamepad(3), nullptr);
    // Must not bring the pad back; the second one is still the only one listed.
    Input::SetGamepadButton(3, GamepadButton::A, true);  // a late event for a gone pad
    EXPECT_EQ(Input::gamepads().size(), 1u);
    EXPECT_EQ(journal, (std::vector<std::string>{"+3", "+4", "-3"}));
    Input::gamepadConnected().RemoveListener(on);
    Input::gamepadDisconnected().RemoveListener(off);
}

}  // namespace
}  // namespace engine
