// Pointer events, controls and navigation: what a tap, a drag, two thumbs or the keyboard
// do to buttons, sliders, toggles and scroll views, and what the script driver is told.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiScriptProbe.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

using test::UiTest;

// The button of most tests: 300x150 units at the centre, 200x100 pixels on 1280x720.
constexpr Vector2 kCentre{640, 360};
// On screen the button spans x 540 to 740 and y 310 to 410, so this point is on it but well away
// from its centre. The mask case below depends on that distance.
constexpr Vector2 kInside{700, 390};
constexpr Vector2 kOutside{100, 100};

// One gesture and the clicks it should raise. The name is used in the failure message and, cleaned
// up, in the test's own name, so two cases must not clean up to the same text.
struct ClickCase {
    const char* name;
    std::function<void(UiTest&)> gesture;
    int clicks;
};

class ClickRouting : public UiTest, public ::testing::WithParamInterface<ClickCase> {};

// The frame before the gesture puts the button in place; the one after it gives a late click the
// chance to be counted.
TEST_P(ClickRouting, AClickNeedsPressAndReleaseOnTheSameButton) {
    int clicks = 0;
    ButtonAt(Root(), "button_Play", {0.5f, 0.5f}, {0, 0}, {300, 150}, &clicks);
    Frame();
    GetParam().gesture(*this);
    Frame();
    EXPECT_EQ(clicks, GetParam().clicks) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Gestures, ClickRouting,
                         ::testing::Values(ClickCase{"tap", [](UiTest& t) { t.Tap(kCentre); }, 1},
                                           ClickCase{"press and release in one frame",
                                                     [](UiTest& t) {
                                                         // By the end of this frame the mouse button is up
                                                         // again, so looking at its final state would miss
                                                         // the tap. The press and release have to be noticed
                                                         // as events.
                                                         t.Frame([] {
                                                             Input::SetMousePosition(kCentre);
                                                             Input::SetMouseButton(0, true);
                                                             Input::SetMouseButton(0, false);
                                                         });
                                                     },
                                                     1},
                                           ClickCase{"released outside",
                                                     [](UiTest& t) {
                                                         // The press lands on the button but the release does
                                                         // not, so nothing is clicked.
                                                         t.Down(0, kCentre);
                                                         t.Move(0, kOutside);
                                                         t.Up(0, kOutside);
                                                     },
                                                     0},
                                           ClickCase{"pressed outside, released on it",
                                                     [](UiTest& t) {
                                                         // The reverse: arriving with the finger already down
                                                         // does not count as a press on the button.
                                                         t.Down(0, kOutside);
                                                         t.Move(0, kCentre);
                                                         t.Up(0, kCentre);
                                                     },
                                                     0},
                                           ClickCase{"wandering off and back",
                                                     [](UiTest& t) {
                                                         // Leaving the button does not cancel the press here,
                                                         // and the release may be at another point of it than
                                                         // the press. In a scroll view a drag does cancel it,
                                                         // as the list test below shows.
                                                         t.Down(0, kCentre);
                                                         t.Move(0, kOutside);
                                                         t.Move(0, kInside);
                                                         t.Up(0, kInside);
                                                     },
                                                     1},
                                           ClickCase{"the mouse",
                                                     [](UiTest& t) {
                                                         t.Frame([] {
                                                             Input::SetMousePosition(kInside);
                                                             Input::SetMouseButton(0, true);
                                                         });
                                                         // The position is not set again: the mouse stays
                                                         // where the last frame put it.
                                                         t.Frame([] {
                                                             Input::SetMouseButton(0, false);
                                                         });
                                                     },
                                                     1}),
                         [](const auto& info) {
                             // Test names may hold letters, digits and underscores, so "the mouse"
                             // becomes "the_mouse". The cast in the loop matters because isalnum
                             // is undefined for negative char values.
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// One arrangement around the button. The setup runs after the button is made, so what it adds to
// the root comes later among the children and is drawn over the button.
struct BlockCase {
    const char* name;
    std::function<void(RectTransform& root, Button& button)> setup;
    int clicks;
};

class Blocking : public UiTest, public ::testing::WithParamInterface<BlockCase> {};

// The same tap is made in each case, so a different count can come only from what the setup did.
TEST_P(Blocking, WhatLiesOverOrAboveAButtonDecidesWhetherItIsClicked) {
    int clicks = 0;
    RectTransform& root = Root();
    Button& button = ButtonAt(root, "button_Play", {0.5f, 0.5f}, {0, 0}, {300, 150}, &clicks);
    GetParam().setup(root, button);
    Frame();
    Tap(kInside);
    EXPECT_EQ(clicks, GetParam().clicks) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Blocking,
    ::testing::Values(
        BlockCase{"nothing", [](RectTransform&, Button&) {}, 1},
        BlockCase{"a panel over it",
                  [](RectTransform& root, Button&) {
                      // 800x600 around the same centre covers the 300x150 button completely, so
                      // the panel takes the tap.
                      UiTest::Box(root, "Panel", {0.5f, 0.5f}, {0, 0}, {800, 600});
                  },
                  0},
        BlockCase{
            "a panel that lets pointers through",
            [](RectTransform& root, Button&) {
                // Still drawn over the button, but skipped when looking for what the pointer hit.
                UiTest::Box(root, "Panel", {0.5f, 0.5f}, {0, 0}, {800, 600}).raycastTarget = false;
            },
            1},
        BlockCase{"a panel whose group lets pointers through",
                  [](RectTransform& root, Button&) {
                      Image& p = UiTest::Box(root, "Panel", {0.5f, 0.5f}, {0, 0}, {800, 600});
                      // The image remains a raycast target itself; the group on the same object is
                      // what lets the tap through to the button.
                      p.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
                  },
                  1},
        BlockCase{
            "its caption (labels let pointers through)",
            [](RectTransform&, Button& b) { UiBuilder().Label(b.rectTransform(), "Text", "PLAY"); },
            1},
        BlockCase{"not interactable", [](RectTransform&, Button& b) { b.SetInteractable(false); },
                  0},
        BlockCase{"a group above it that is not interactable",
                  [](RectTransform& root, Button&) {
                      // The group sits on the root, so the button is disabled through its ancestor
                      // while its own setting stays untouched.
                      root.gameObject().AddComponent<CanvasGroup>().interactable = false;
                  },
                  0},
        BlockCase{"masked away",
                  [](RectTransform& root, Button& b) {
                      // The 60x60 window is 40x40 pixels around the centre and ends at x = 660.
                      // The tap at x = 700 is on the button's rectangle but outside the window, so
                      // the clipped part must not respond.
                      RectTransform& window = UiBuilder::Element(root, "Window");
                      window.Place({0.5f, 0.5f}, {0, 0}, {60, 60});
                      window.gameObject().AddComponent<RectMask>();
                      b.transform().SetParent(&window.transform(), false);
                  },
                  0}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST_F(UiTest, TwoThumbsHoldTwoButtonsAtOnce) {
    RectTransform& root = Root();
    // Anchored to the two bottom corners, 40 units in, so the buttons are far apart and each needs
    // its own finger.
    Button& brake = ButtonAt(root, "button_Brake", {0, 0}, {40, 40}, {300, 300});
    Button& gas = ButtonAt(root, "button_Gas", {1, 0}, {-40, 40}, {300, 300});
    int gasDowns = 0, gasUps = 0;
    gas.onDown.AddListener([&] { ++gasDowns; });
    gas.onUp.AddListener([&] { ++gasUps; });
    const Vector2 onBrake = brake.rectTransform().ScreenCenter();
    Frame();
    const Vector2 onGas = gas.rectTransform().ScreenCenter();

    Down(7, onGas);  // platform finger ids are arbitrary
    EXPECT_TRUE(gas.IsHeld());
    EXPECT_FALSE(brake.IsHeld());
    // A second finger going down elsewhere must not take the press from the first; presses are
    // kept for each finger id.
    Down(3, brake.rectTransform().ScreenCenter());
    EXPECT_TRUE(gas.IsHeld());
    EXPECT_TRUE(brake.IsHeld());
    Frame();
    EXPECT_TRUE(gas.IsHeld()) << "a held button stays held while its finger rests";
    // Lifting one finger ends that finger's press and leaves the other button held.
    Up(7, onGas);
    EXPECT_FALSE(gas.IsHeld());
    EXPECT_TRUE(brake.IsHeld());
    EXPECT_EQ(gasDowns, 1);
    EXPECT_EQ(gasUps, 1);

    // Two fingers on one button: it lets go with the last of them.
    Down(9, onGas);
    // 20 pixels to the side is still on the same button, which is 200 pixels wide.
    Down(10, onGas + Vector2(20, 0));
    EXPECT_EQ(gas.pressCount(), 2);
    Up(9, onGas);
    EXPECT_TRUE(gas.IsHeld());
    Up(10, onGas);
    EXPECT_FALSE(gas.IsHeld());
    // Two fingers went down but the count rose by one, from 1 to 2: the event is raised when the
    // first finger arrives, and onUp when the last one leaves.
    EXPECT_EQ(gasDowns, 2);
    EXPECT_EQ(gasUps, 2);
    Up(3, onBrake);
    EXPECT_FALSE(brake.IsHeld());
}

TEST_F(UiTest, DraggingAListScrollsItInsteadOfClickingTheCardUnderTheFinger) {
    RectTransform& root = Root();
    UiBuilder builder;
    // Twelve cards of 200 units take at least 2400 against a view of 900, so the content has room
    // to scroll.
    ScrollRect& list = builder.ScrollView(root, "List", true, {900, 300}, 20);
    int clicks = 0;
    std::vector<Button*> cards;
    for (int i = 0; i < 12; ++i) {
        Image& card = Box(*list.content, "Card", {0, 0}, {0, 0}, {200, 200});
        Button& b = card.gameObject().AddComponent<Button>();
        b.onClick.AddListener([&] { ++clicks; });
        cards.push_back(&b);
    }
    Frame();
    // Read after the frame, once the cards have their places in the list.
    const Vector2 at = cards[1]->rectTransform().ScreenCenter();
    const float before = list.content->anchoredPosition().x;
    Down(0, at);
    EXPECT_TRUE(cards[1]->IsHeld());
    // Six moves of 20 pixels, a frame apart, make 120 in all. The first 20 are used up by the drag
    // threshold; the other 100 move the content at 1.5 units a pixel (1920 / 1280), which is 150
    // units.
    for (int step = 1; step <= 6; ++step) Move(0, at - Vector2(float(step) * 20, 0));
    EXPECT_FALSE(cards[1]->IsHeld()) << "the list took the drag";
    // It follows the finger from where the drag began, past the threshold.
    EXPECT_NEAR(list.content->anchoredPosition().x, before - 100 * 1.5f, 1);
    Up(0, at - Vector2(120, 0));
    // The finger comes up after the list has taken the drag, so the card it first touched must not
    // count a click.
    EXPECT_EQ(clicks, 0);
    // The flick carries on for a while, then the list rests inside its bounds.
    const float released = list.content->anchoredPosition().x;
    // The finger is gone, so any further movement to the left in this frame comes from the speed
    // it left behind.
    Frame();
    EXPECT_LT(list.content->anchoredPosition().x, released);
    // Enough frames for the motion to die out. The velocity must then be exactly zero, not just
    // small.
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_EQ(list.velocity(), Vector2(0));
    const Rect view = list.rectTransform().ScreenBounds();
    // How far the flick went is not known here, so look for a card whose centre is in view; a tap
    // on a card outside the view would hit nothing.
    Button* shown = nullptr;
    for (Button* c : cards)
        if (view.Contains(c->rectTransform().ScreenCenter())) shown = c;
    // Stops the test here instead of going on to use a null pointer.
    ASSERT_NE(shown, nullptr);
    Tap(shown->rectTransform().ScreenCenter());
    EXPECT_EQ(clicks, 1) << "a tap without a drag still clicks";
}

// The mouse is moved off the button before the finger comes, so the state after the lift shows
// what the finger alone leaves behind.
TEST_F(UiTest, TheMouseHighlightsWhatItHoversAndAFingerOnlyWhileTouching) {
    Button& b = ButtonAt(Root(), "button_Play", {0.5f, 0.5f}, {0, 0}, {300, 150});
    Frame();
    EXPECT_EQ(b.state(), Selectable::State::Normal);
    // Moving the mouse there is enough; no button is pressed.
    Frame([] { Input::SetMousePosition(kCentre); });
    EXPECT_EQ(b.state(), Selectable::State::Highlighted);
    Frame([] { Input::SetMousePosition(kOutside); });
    EXPECT_EQ(b.state(), Selectable::State::Normal);
    Down(0, kCentre);
    EXPECT_EQ(b.state(), Selectable::State::Pressed);
    Up(0, kCentre);
    EXPECT_EQ(b.state(), Selectable::State::Normal) << "a lifted finger hovers nothing";
}

TEST_F(UiTest, SlidersRaiseTheirChangeOnlyWhenTheValueChanges) {
    UiBuilder builder;
    Slider& slider = builder.MakeSlider(Root(), "slider_Music", 0.5f, {600, 60});
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    Frame();
    // From 0.5 to 0.25 is a change; setting 0.25 again is not. The silent set moves the value to
    // 0.9, so the 2, clamped to 1, is a change again. That makes two events, 0.25 and 1.
    slider.SetValue(0.25f);
    slider.SetValue(0.25f);
    slider.SetValueWithoutNotify(0.9f);
    slider.SetValue(2);  // clamped to the range
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[0], 0.25f);
    EXPECT_FLOAT_EQ(seen[1], 1);
    // These later sets reach the listener too, which is why the recorded values are checked before
    // this point.
    slider.wholeNumbers = true;
    slider.SetRange(0, 10);
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.value(), 3);
    // Back to a continuous 0 to 1, so that a place along the track can be compared directly with
    // the value.
    slider.wholeNumbers = false;
    slider.SetRange(0, 1);

    // A finger on the track's left quarter, then dragged to its right end.
    Frame();
    // The handle's parent is the stretch it travels along. Positions are measured on its screen
    // bounds, not on those of the whole slider, which may be wider.
    RectTransform& track = *slider.handleRect->transform().parent()->GetComponent<RectTransform>();
    const Rect b = track.ScreenBounds();
    const float y = b.y + b.height * 0.5f;
    // A press on the track sets the value at once; the handle does not have to be grabbed first.
    Down(0, {b.x + b.width * 0.25f, y});
    EXPECT_NEAR(slider.value(), 0.25f, 0.01f);
    Move(0, {b.x + b.width * 0.6f, y});
    EXPECT_NEAR(slider.value(), 0.6f, 0.01f);
    // 300 pixels past the end the drag still belongs to the slider, and the value stops at 1.
    Move(0, {b.x + b.width + 300, y});
    Up(0, {b.x + b.width + 300, y});
    EXPECT_FLOAT_EQ(slider.value(), 1);
    // The fill runs to the handle.
    EXPECT_NEAR(slider.fillRect->anchorMax().x, 1, 1e-5f);
}

// One action on a pair of toggles where a starts on and b off, with the states and the number of
// events expected afterwards.
struct GroupCase {
    const char* name;
    bool allowSwitchOff;
    std::function<void(Toggle& a, Toggle& b)> act;
    bool aOn, bOn;
    int changes;  // onValueChanged raised, over both toggles
};

class ToggleGroups : public UiTest, public ::testing::WithParamInterface<GroupCase> {};

// The toggles join the group before the listeners are added, so joining does not count towards the
// changes.
TEST_P(ToggleGroups, KeepAtMostOneOnAndSayWhenAValueChanges) {
    RectTransform& root = Root();
    UiBuilder builder;
    auto& group = root.gameObject().AddComponent<ToggleGroup>();
    group.allowSwitchOff = GetParam().allowSwitchOff;
    Toggle& a = builder.MakeToggle(root, "toggle_ButtonsControl", "Buttons", true);
    Toggle& b = builder.MakeToggle(root, "toggle_SteeringControl", "Wheel", false);
    a.SetGroup(&group);
    b.SetGroup(&group);
    int changes = 0;
    a.onValueChanged.AddListener([&](bool) { ++changes; });
    b.onValueChanged.AddListener([&](bool) { ++changes; });
    Frame();
    GetParam().act(a, b);
    EXPECT_EQ(a.isOn(), GetParam().aOn) << GetParam().name;
    EXPECT_EQ(b.isOn(), GetParam().bOn) << GetParam().name;
    EXPECT_EQ(changes, GetParam().changes) << GetParam().name;
}

// Turning b on also turns a off, which makes two events. Setting a state that already holds, or
// one the group refuses, makes none. The silent set still keeps the group's rule: a goes off as
// well, without an event.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToggleGroups,
    ::testing::Values(GroupCase{"turning the other on", false,
                                [](Toggle&, Toggle& b) { b.SetIsOn(true); }, false, true, 2},
                      GroupCase{"setting the on one on again", false,
                                [](Toggle& a, Toggle&) { a.SetIsOn(true); }, true, false, 0},
                      GroupCase{"the last one on stays on", false,
                                [](Toggle& a, Toggle&) { a.SetIsOn(false); }, true, false, 0},
                      GroupCase{"a group may allow all off", true,
                                [](Toggle& a, Toggle&) { a.SetIsOn(false); }, false, false, 1},
                      GroupCase{"without notifying", true,
                                [](Toggle&, Toggle& b) { b.SetIsOnWithoutNotify(true); }, false,
                                true, 0},
                      GroupCase{"tapping the on one in a strict group", false,
                                [](Toggle& a, Toggle&) {
                                    // Calls the click handler directly, with no pointer and no
                                    // frame. A tap would turn the toggle off, which a strict group
                                    // does not allow for its last one.
                                    PointerEventData tap;
                                    a.OnPointerClick(tap);
                                },
                                true, false, 0}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// Keys held for one frame, as a player taps them.
void Press(UiTest& t, Key key) {
    // The release gets a frame of its own, so pressing the same key twice in a row is seen as two
    // presses and not as one long one.
    t.Frame([key] { Input::SetKey(key, true); });
    t.Frame([key] { Input::SetKey(key, false); });
}

// Goes through the keyboard's path in one run; each step starts from the selection the last one
// left, so the order of the presses matters.
TEST_F(UiTest, ArrowsMoveBetweenControlsEnterPressesAndEscapeGoesBack) {
    RectTransform& root = Root();
    int clicked[4] = {};
    Button* buttons[4];
    // Three buttons in a row and a fourth below the middle one, with y growing upwards. Right runs
    // along the row, and down from the middle leads to the fourth.
    const Vector2 places[4] = {{-400, 100}, {0, 100}, {400, 100}, {0, -200}};
    for (int i = 0; i < 4; ++i)
        buttons[i] = &ButtonAt(root, "Button" + std::to_string(i), {0.5f, 0.5f}, places[i],
                               {250, 120}, &clicked[i]);
    // The buttons need their places on the canvas before a direction can be judged.
    Frame();
    EventSystem& events = ui->events();
    Press(*this, Key::Right);
    EXPECT_EQ(events.currentSelected(), &buttons[0]->gameObject())
        << "the first move picks the top-left";
    // With something selected, the same key now moves on from it.
    Press(*this, Key::Right);
    EXPECT_EQ(events.currentSelected(), &buttons[1]->gameObject());
    Press(*this, Key::Down);
    EXPECT_EQ(events.currentSelected(), &buttons[3]->gameObject());
    EXPECT_EQ(buttons[3]->state(), Selectable::State::Selected);
    Press(*this, Key::Down);
    EXPECT_EQ(events.currentSelected(), &buttons[3]->gameObject()) << "nothing further down";
    // Return acts on the selected button as a click would, with no pointer involved.
    Press(*this, Key::Return);
    EXPECT_EQ(clicked[3], 1);

    // A dialogue over the menu: navigation stays inside it and Escape closes it.
    Image& veil = Box(root, "Dialog", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    // Two counters tell apart the ways Escape can end: as a click on the back button or as the
    // general back event.
    int cancelled = 0, backs = 0;
    Button& cancel = ButtonAt(veil.rectTransform(), "button_Cancel", {0.5f, 0.5f}, {-200, 0},
                              {250, 120}, &cancelled);
    // Escape clicks a button marked like this if one is on screen, and the back event is then not
    // raised.
    cancel.isBackButton = true;
    ButtonAt(veil.rectTransform(), "button_Okay", {0.5f, 0.5f}, {200, 0}, {250, 120});
    events.back.AddListener([&] { ++backs; });
    Frame();
    // The selection was on the fourth menu button, now under the veil. The key must pick something
    // inside the dialogue instead of moving from there.
    Press(*this, Key::Left);
    EXPECT_EQ(events.currentSelected(), &cancel.gameObject()) << "the covered menu is out of reach";
    Press(*this, Key::Escape);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(backs, 0);
    // Hides the back button along with the dialogue, so the next Escape finds none and falls
    // through to the event.
    veil.gameObject().SetActive(false);
    Press(*this, Key::Escape);
    EXPECT_EQ(backs, 1) << "no back button on screen";

    // Held, the direction repeats after a delay.
    events.SetSelected(&buttons[0]->gameObject());
    // The key stays down from here on. The first step is taken at once, in the frame of the press.
    Frame([] { Input::SetKey(Key::Right, true); });
    EXPECT_EQ(events.currentSelected(), &buttons[1]->gameObject());
    // Waits by unscaled time and not by a number of frames, so the length of a frame does not
    // matter. 0.45 seconds is enough for at least one repeat, and the third button is the end of
    // the row, so more repeats would have nowhere to go.
    const double heldSince = Time::unscaledTime();
    while (Time::unscaledTime() < heldSince + 0.45) Frame();
    EXPECT_EQ(events.currentSelected(), &buttons[2]->gameObject());
    // Input is global state, so the key is let go before the test ends.
    Frame([] { Input::SetKey(Key::Right, false); });
}

// The press is still open when its button goes away. The release that follows must not reach the
// old object; nor may the test use the reference after this frame.
TEST_F(UiTest, APressedButtonThatIsDestroyedNeverClicks) {
    int clicks = 0;
    Button& b = ButtonAt(Root(), "button_Play", {0.5f, 0.5f}, {0, 0}, {300, 150}, &clicks);
    Frame();
    Down(0, kCentre);
    Destroy(b.gameObject());
    Frame();
    Up(0, kCentre);
    Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, TheScriptProbeFindsTapPointsAndPlainText) {
    RectTransform& root = Root();
    root.gameObject().SetName("Canvas");
    RectTransform& menu = UiBuilder::Element(root, "MainMenu");
    // The menu fills the canvas, so anchors at its corners are the corners of the screen.
    menu.Stretch();
    UiBuilder builder;
    Button& play =
        builder.MakeButton(menu, "button_Play", "PLAY", UiBuilder::Tone::Primary, {300, 150});
    // 60 units in from the bottom left, so its centre is at (210, 135) units, or (140, 90) pixels
    // at a scale of 2/3.
    play.rectTransform().Place({0, 0}, {60, 60}, {300, 150});
    Button& hidden = ButtonAt(menu, "button_Hidden", {0.5f, 0.5f}, {0, 0}, {100, 100});
    hidden.gameObject().SetActive(false);
    // Anchored to the top right corner and moved 400 further out, so the whole button is beyond
    // the screen.
    Button& away = ButtonAt(menu, "button_Away", {1, 1}, {400, 400}, {100, 100});
    Text& title =
        builder.Label(menu, "text_Title", "SKY<color=#ffc640>STUNT</color> <b>bad</x>", 50);
    Frame();

    UiScriptProbe probe;
    const std::optional<Vector2> at = probe.TapPoint(play.gameObject());
    // The point is dereferenced just below and used again for the tap, so without one there is no
    // sense in going on.
    ASSERT_TRUE(at);
    // 1280 / 1920, the canvas scale on this screen.
    const float s = 2.0f / 3;
    EXPECT_NEAR(at->x, (60 + 150) * s, 1e-3f);
    EXPECT_NEAR(at->y, (60 + 75) * s, 1e-3f);
    EXPECT_FALSE(probe.TapPoint(hidden.gameObject())) << "inactive";
    EXPECT_FALSE(probe.TapPoint(away.gameObject())) << "off screen";
    EXPECT_FALSE(probe.TapPoint(title.gameObject()))
        << "a label lets taps through to what is under it";

    // What the driver's "click" does: press at the tap point this frame, release the next.
    int clicks = 0;
    play.onClick.AddListener([&] { ++clicks; });
    // Taps the very point the probe gave, which shows that the point really reaches the button and
    // not merely lies on it.
    Tap(*at);
    EXPECT_EQ(clicks, 1);

    // Covered by a dialogue: not tappable.
    Image& cover = Box(root, "Dialog", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    // The cover is a later child of the root and fills the canvas, so it lies over the menu at
    // every point.
    Frame();
    EXPECT_FALSE(probe.TapPoint(play.gameObject()));
    cover.gameObject().SetActive(false);

    // Tags that form a proper pair are taken out. The bold tag is closed by a different one, so
    // both stay in the text as written.
    EXPECT_EQ(probe.PlainText(title.gameObject()),
              std::optional<std::string>("SKYSTUNT <b>bad</x>"));
    EXPECT_EQ(probe.PlainText(play.gameObject()), std::optional<std::string>("PLAY"))
        << "the caption";
    // A button made without a caption has no text to give, so the result is empty.
    EXPECT_FALSE(probe.PlainText(menu.transform().Find("button_Away")->gameObject()));

    // The far corner of the 1920x1080 reference lands on the far corner of the 1280x720 screen.
    const Vector2 corner = probe.ReferenceToScreen({1920, 1080});
    EXPECT_NEAR(corner.x, 1280, 1e-3f);
    EXPECT_NEAR(corner.y, 720, 1e-3f);
    // On a wider phone the reference sits in the middle, scaled halfway between.
    ui->SetScreenSize({2340, 1080});
    Frame();
    const float phone = Canvas::ScaleFor({2340, 1080}, {1920, 1080}, 0.5f);
    // The reference is centred, so its left edge is 960 scaled units left of the screen's middle
    // at 2340 / 2 = 1170. The middle of its height stays at 540 whatever the scale.
    EXPECT_NEAR(probe.ReferenceToScreen({0, 0}).x, 1170 - 960 * phone, 1e-2f);
    EXPECT_NEAR(probe.ReferenceToScreen({960, 540}).y, 540, 1e-3f);
}

}  // namespace
}  // namespace engine
