#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

// Keys by their place on the keyboard (a QWERTY W is where an AZERTY player's Z is), so
// the driving keys sit under the same fingers on every layout.
// clang-format off
enum class Key : int {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Return, Space, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    Up, Down, Left, Right,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Minus, Equals, Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket,
    Backslash, BackQuote,
    Count
};
// clang-format on

// clang-format off
enum class GamepadButton : int {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};
// clang-format on

// Sticks read -1..1 with +Y pushed away from the player (up); triggers read 0..1.
enum class GamepadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// A finger on the screen or the mouse. Positions are in pixels from the bottom-left corner
// of the window, y up: the bottom-left pixel is (0, 0).
struct Pointer {
    int id = 0;  // fingers: the lowest number free when the finger went down; the mouse: -1
    Vector2 position{0, 0};
    Vector2 delta{0, 0};    // movement this frame
    bool held = false;      // a finger touching, or a mouse button held
    bool pressed = false;   // went down this frame
    bool released = false;  // came up this frame (the pointer is listed one last frame)
    bool isMouse = false;
};

struct Gamepad {
    int id = 0;  // stays the same while the pad is connected
    std::string name;
    bool held[int(GamepadButton::Count)] = {};
    bool pressed[int(GamepadButton::Count)] = {};
    bool released[int(GamepadButton::Count)] = {};
    float axes[int(GamepadAxis::Count)] = {};

    bool GetButton(GamepadButton b) const { return held[int(b)]; }
    bool GetButtonDown(GamepadButton b) const { return pressed[int(b)]; }
    bool GetButtonUp(GamepadButton b) const { return released[int(b)]; }
    float GetAxis(GamepadAxis a) const { return axes[int(a)]; }
};

// What the player is pressing, touching and pointing at, as of this frame. The platform
// layer feeds it at the start of every frame (phase 1); so can a script driving the game
// or a test. "Down" and "Up" mean this frame only; a key pressed and released within one
// frame reads as both down and up, and not held.
class Input {
public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool anyKey();
    static bool anyKeyDown();

    // Button 0 is the left, 1 the right, 2 the middle one.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();

    // Fingers in the order they went down, then the mouse once it has been seen.
    static const std::vector<Pointer>& pointers();
    static int touchCount();
    static const Pointer& GetTouch(int index);
    // The first finger down, or the mouse when no finger touches; null before either.
    static const Pointer* primaryPointer();

    static const std::vector<Gamepad>& gamepads();
    // The pad with this id, or null once it is disconnected.
    static const Gamepad* GetGamepad(int id);
    static Event<int>& gamepadConnected();
    static Event<int>& gamepadDisconnected();

    // Feeding. BeginFrame starts a new frame: this frame's downs and ups are cleared,
    // fingers lifted last frame are forgotten.
    static void BeginFrame();
    static void SetKey(Key key, bool down);
    static void SetMouseButton(int button, bool down);
    static void SetMousePosition(const Vector2& pixels);
    static void AddMouseScroll(const Vector2& delta);
    // finger: the platform's own id for a touch, kept while the finger is down.
    static void TouchDown(std::int64_t finger, const Vector2& pixels);
    static void TouchMove(std::int64_t finger, const Vector2& pixels);
    static void TouchUp(std::int64_t finger, const Vector2& pixels);
    static void GamepadAdded(int id, std::string name);
    static void GamepadRemoved(int id);
    static void SetGamepadButton(int id, GamepadButton button, bool down);
    static void SetGamepadAxis(int id, GamepadAxis axis, float value);
    // Lets go of every key, button and finger, with their ups this frame (the window lost
    // focus, so nothing stays stuck down).
    static void ReleaseAll();
    // Forgets everything, pads included (a new engine, a test).
    static void Reset();
};

}  // namespace engine
