// The window under SDL's offscreen driver: events pushed into SDL's queue come out as input,
// as a real window's would.
#include "engine/platform/WindowSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "tests/support/OffscreenWindow.h"

namespace engine {
namespace {

// One window and GL context for the whole binary.
std::shared_ptr<Window> SharedWindow() {
    std::string error;
    std::shared_ptr<Window> window = test::SharedOffscreenWindow(error);
    // ASSERT macros need a function returning void, so the failure is recorded here and the null
    // stops the test in SetUp.
    if (!window) ADD_FAILURE() << error;
    return window;
}

// The window outlives the tests while the engine is new for each, so whatever a test leaves in the
// window or in SDL's queue has to be cleared before the next.
class WindowSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = SharedWindow();
        ASSERT_TRUE(window);
        // A test may have ended in fullscreen, which would turn the next toggle the wrong way
        // round.
        if (window->fullscreen()) window->SetFullscreen(false);
        // Comes after the fullscreen change, so that events caused by it are dropped as well.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine = std::make_unique<Engine>(EngineOptions{.headless = true, .fixedFrameTime = 0.02f});
        system = &engine->AddSystem<WindowSystem>(window);
    }
    // Destroys the engine and its window system while the fixture still holds the window.
    void TearDown() override { engine.reset(); }

    // SDL copies the event into its queue and returns 1; 0 would mean that a filter dropped it.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Fills in the scancode and not the key symbol, so keys are told apart by their place on the
    // keyboard. Inside the fixture this name hides the Key enum, hence engine::Key in the tests.
    void Key(SDL_Scancode code, bool down, Uint16 mod = 0, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = window->id();
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        Push(e);
    }

    std::shared_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    WindowSystem* system = nullptr;
};

// Has to run before a test toggles fullscreen, since the offscreen driver does not return to this
// size afterwards.
TEST_F(WindowSystemTest, OpensAGl33CoreContextOfTheAskedSize) {
    EXPECT_EQ(window->width(), 1280);
    EXPECT_EQ(window->height(), 720);
    EXPECT_FALSE(window->glVersion().empty());
}

TEST_F(WindowSystemTest, ClosingTheWindowOrQuittingEndsTheRun) {
    for (bool viaWindowEvent : {false, true}) {
        SCOPED_TRACE(viaWindowEvent ? "window close" : "quit");
        // Assigning alone would build the new engine while the old one still exists.
        engine.reset();
        engine = std::make_unique<Engine>(EngineOptions{.headless = true, .fixedFrameTime = 0.02f});
        engine->AddSystem<WindowSystem>(window);
        SDL_Event e{};
        if (viaWindowEvent) {
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_CLOSE;
            e.window.windowID = window->id();
        } else {
            e.type = SDL_QUIT;
        }
        // Frame 1 passes without a request to quit. Run then handles the event in frame 2,
        // finishes that frame and returns 0, so the count is 2.
        engine->Step();
        EXPECT_FALSE(engine->quitRequested());
        Push(e);
        EXPECT_EQ(engine->Run(), 0);
        EXPECT_EQ(Time::frameCount(), 2) << "the frame with the close event was finished";
    }
}

TEST_F(WindowSystemTest, KeysAndTheFullscreenToggles) {
    Key(SDL_SCANCODE_W, true);
    engine->Step();
    EXPECT_TRUE(Input::GetKeyDown(engine::Key::W));
    Key(SDL_SCANCODE_W, true, 0, true);  // the keyboard's own repeat is not a new press
    engine->Step();
    EXPECT_FALSE(Input::GetKeyDown(engine::Key::W));
    EXPECT_TRUE(Input::GetKey(engine::Key::W));

    // Press and release arrive in the same frame and must toggle once; a toggle on the release too
    // would end up windowed again.
    Key(SDL_SCANCODE_F11, true);
    Key(SDL_SCANCODE_F11, false);
    engine->Step();
    EXPECT_TRUE(window->fullscreen());
    // The modifier comes with the event itself; no Alt key press is sent.
    Key(SDL_SCANCODE_RETURN, true, KMOD_LALT);
    engine->Step();
    EXPECT_FALSE(window->fullscreen()) << "Alt+Enter toggles back";
    Key(SDL_SCANCODE_RETURN, true);
    engine->Step();
    EXPECT_FALSE(window->fullscreen()) << "Enter alone is only a key";

    // W has had no release since the start of the test, so the loss of focus is what lets go of
    // it.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    focus.window.windowID = window->id();
    Push(focus);
    engine->Step();
    EXPECT_FALSE(Input::GetKey(engine::Key::W)) << "nothing stays held when focus goes";
}

// SDL counts y downwards from the top, Input upwards from the bottom, so y becomes height - 1 - y.
// In a window 720 high, the click at 719 lands at 0 and the motion to 0 lands at 719.
TEST_F(WindowSystemTest, PointerPositionsArePixelsFromTheBottomLeft) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = window->id();
    motion.motion.x = 0;
    motion.motion.y = 0;
    Push(motion);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.windowID = window->id();
    click.button.button = SDL_BUTTON_LEFT;
    // The click brings its own position, which must replace that of the motion before it.
    click.button.x = 1279;
    click.button.y = 719;
    Push(click);
    // A touch SDL also reports as a mouse event must not move the mouse.
    SDL_Event synthetic = motion;
    synthetic.motion.which = SDL_TOUCH_MOUSEID;
    // Queued last of the mouse events, so if it were taken the mouse would end at x 640 instead of
    // 1279.
    synthetic.motion.x = 640;
    Push(synthetic);
    SDL_Event fingers[2]{};
    for (int i = 0; i < 2; ++i) {
        fingers[i].type = SDL_FINGERDOWN;
        fingers[i].tfinger.fingerId = 40 + i;
        // SDL gives finger positions as fractions of the window, y downwards: (1, 1) is the bottom
        // right and becomes (width - 1, 0).
        fingers[i].tfinger.x = i == 0 ? 1.0f : 0.0f;
        fingers[i].tfinger.y = i == 0 ? 1.0f : 0.0f;
        Push(fingers[i]);
    }
    engine->Step();
    // The offscreen driver leaves the window at its fullscreen size after a toggle.
    const float right = float(window->width() - 1), top = float(window->height() - 1);
    EXPECT_EQ(Input::mousePosition(), Vector2(1279, top - 719));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(right, 0)) << "bottom right";
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(0, top)) << "top left";
    // The mouse and two touches.
    EXPECT_EQ(Input::pointers().size(), 3u);

    // A motion from the real mouse still moves it after the touch-made one was ignored.
    Push(motion);
    engine->Step();
    EXPECT_EQ(Input::mousePosition(), Vector2(0, top));
}

TEST_F(WindowSystemTest, GamepadsArePluggedInAndOutWhilePlaying) {
    // An offscreen window never has the focus, and SDL holds pad events back from windows
    // without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    engine->Step();
    ASSERT_EQ(Input::gamepads().size(), 1u);
    // The instance id, which stays with the pad while it is connected; the device index above is a
    // position in SDL's current list.
    const int id = Input::gamepads()[0].id;

    // SDL finds a joystick by instance id only while it is open, so this also shows that the step
    // opened the pad.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(id);
    ASSERT_NE(stick, nullptr);
    // The virtual pad's new state turns into events when SDL next updates, within the following
    // step.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    // SDL's Y axis is negative when pushed away, so the sign is flipped. The two ends differ in
    // size, -32768 and 32767, yet both must read as exactly 1.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    engine->Step();
    const Gamepad* pad = Input::GetGamepad(id);
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->GetButtonDown(GamepadButton::A));
    EXPECT_FLOAT_EQ(pad->GetAxis(GamepadAxis::LeftY), 1) << "stick pushed away reads +1";
    EXPECT_FLOAT_EQ(pad->GetAxis(GamepadAxis::RightTrigger), 1);

    // Takes the device index, not the instance id.
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    engine->Step();
    EXPECT_EQ(Input::GetGamepad(id), nullptr);
    EXPECT_TRUE(Input::gamepads().empty());
}

// The key is set directly on Input, without SDL. The step ends its "just pressed" state but leaves
// it held, which is all a new input frame should change.
TEST(HeadlessWindowSystemTest, WithoutAWindowItOnlyStartsTheInputFrame) {
    Engine engine(EngineOptions{.headless = true, .fixedFrameTime = 0.02f});
    engine.AddSystem<WindowSystem>();
    Input::SetKey(Key::Space, true);
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    engine.Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_EQ(engine.GetSystem<WindowSystem>()->window(), nullptr);
}

}  // namespace
}  // namespace engine
