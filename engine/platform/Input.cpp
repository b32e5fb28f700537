/*
 * Keeps the state of keys, mouse, touches and gamepads in one shared State. The Set, Touch and
 * Gamepad calls feed it, and the Get calls and pointers() read it. Pressed and released flags,
 * deltas and scroll gather until BeginFrame clears them, so BeginFrame has to run before a frame's
 * events are fed in; after them it would wipe what they recorded. Nothing here locks, so feeding
 * and reading belong on one thread.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <bitset>
#include <stdexcept>

namespace engine {
namespace {

constexpr int kKeys = int(Key::Count);
constexpr int kMouseButtons = 3;

// Pairs the platform's finger id with the small id that game code sees in the pointer. A released
// finger stays in the list until the next BeginFrame.
struct Finger {
    std::int64_t platformId;
    Pointer pointer;
};

struct State {
    std::bitset<kKeys> held, pressed, released;
    bool mouseHeld[kMouseButtons] = {}, mousePressed[kMouseButtons] = {},
         mouseReleased[kMouseButtons] = {};
    Vector2 mousePosition{0, 0};
    Vector2 mouseDelta{0, 0};
    Vector2 scroll{0, 0};
    // Until the mouse is first heard of, pointers() lists no mouse, so a touch-only device does
    // not show one.
    bool mouseSeen = false;
    std::vector<Finger> fingers;  // in the order they went down
    std::vector<Pointer> pointers;
    bool pointersStale = true;
    std::vector<Gamepad> pads;
    Event<int> connected, disconnected;
};

State& S() {
    static State state;
    return state;
}

bool ValidKey(Key key) {
    // Key value 0 is treated as no key, so queries for it give false and changes to it are
    // ignored.
    return int(key) > 0 && int(key) < kKeys;
}
bool ValidButton(int b) {
    return b >= 0 && b < kMouseButtons;
}

// Sets a flag only when the state really changes, so a repeated down is not a new press. Down and
// up within one frame leave both pressed and released set with held false, and a quick tap is not
// lost.
void Edge(bool down, bool& held, bool& pressed, bool& released) {
    if (down && !held) pressed = true;
    if (!down && held) released = true;
    held = down;
}

Finger* FindFinger(std::int64_t platformId) {
    // Released fingers are passed over, so a platform id used again in the same frame starts a new
    // touch.
    for (Finger& f : S().fingers)
        if (f.platformId == platformId && !f.pointer.released) return &f;
    return nullptr;
}

Gamepad* FindPad(int id) {
    for (Gamepad& pad : S().pads)
        if (pad.id == id) return &pad;
    return nullptr;
}

}  // namespace

bool Input::GetKey(Key key) {
    return ValidKey(key) && S().held[std::size_t(key)];
}
bool Input::GetKeyDown(Key key) {
    return ValidKey(key) && S().pressed[std::size_t(key)];
}
bool Input::GetKeyUp(Key key) {
    return ValidKey(key) && S().released[std::size_t(key)];
}
bool Input::anyKey() {
    return S().held.any();
}
bool Input::anyKeyDown() {
    return S().pressed.any();
}

bool Input::GetMouseButton(int b) {
    return ValidButton(b) && S().mouseHeld[b];
}
bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && S().mousePressed[b];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && S().mouseReleased[b];
}
Vector2 Input::mousePosition() {
    return S().mousePosition;
}
Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}

const std::vector<Pointer>& Input::pointers() {
    State& s = S();
    // Rebuilt only after a change. The returned reference is to this shared list, so its contents
    // change with a later rebuild.
    if (s.pointersStale) {
        s.pointers.clear();
        // Fingers go in before the mouse; GetTouch relies on this to use a touch index directly.
        for (const Finger& f : s.fingers) s.pointers.push_back(f.pointer);
        if (s.mouseSeen) {
            Pointer mouse;
            // Touch ids start at 0, so -1 cannot clash with one.
            mouse.id = -1;
            mouse.isMouse = true;
            mouse.position = s.mousePosition;
            mouse.delta = s.mouseDelta;
            mouse.held = s.mouseHeld[0];
            mouse.pressed = s.mousePressed[0];
            mouse.released = s.mouseReleased[0];
            s.pointers.push_back(mouse);
        }
        s.pointersStale = false;
    }
    return s.pointers;
}

int Input::touchCount() {
    // Counts fingers lifted in this frame too, since they stay listed until BeginFrame.
    return int(S().fingers.size());
}

const Pointer& Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount())
        throw std::out_of_range("Input::GetTouch: no touch " + std::to_string(index) + " of " +
                                std::to_string(touchCount()));
    return pointers()[std::size_t(index)];
}

const Pointer* Input::primaryPointer() {
    const auto& all = pointers();
    // The finger that has been down longest comes first; the mouse is primary only when no touch
    // is listed.
    return all.empty() ? nullptr : &all.front();
}

const std::vector<Gamepad>& Input::gamepads() {
    return S().pads;
}
const Gamepad* Input::GetGamepad(int id) {
    return FindPad(id);
}
Event<int>& Input::gamepadConnected() {
    return S().connected;
}
Event<int>& Input::gamepadDisconnected() {
    return S().disconnected;
}

void Input::BeginFrame() {
    State& s = S();
    s.pressed.reset();
    s.released.reset();
    std::fill(std::begin(s.mousePressed), std::end(s.mousePressed), false);
    std::fill(std::begin(s.mouseReleased), std::end(s.mouseReleased), false);
    s.mouseDelta = {0, 0};
    s.scroll = {0, 0};
    // Fingers released in the last frame leave only now, so game code had one frame in which to
    // see the release.
    std::erase_if(s.fingers, [](const Finger& f) { return f.pointer.released; });
    for (Finger& f : s.fingers) {
        f.pointer.pressed = false;
        f.pointer.delta = {0, 0};
    }
    for (Gamepad& pad : s.pads) {
        std::fill(std::begin(pad.pressed), std::end(pad.pressed), false);
        std::fill(std::begin(pad.released), std::end(pad.released), false);
    }
    s.pointersStale = true;
}

void Input::SetKey(Key key, bool down) {
    if (!ValidKey(key)) return;
    State& s = S();
    auto k = std::size_t(key);
    // The same rule as Edge, written out because a bitset element is a proxy and cannot bind to
    // bool&.
    if (down && !s.held[k]) s.pressed[k] = true;
    if (!down && s.held[k]) s.released[k] = true;
    s.held[k] = down;
}

void Input::SetMouseButton(int b, bool down) {
    if (!ValidButton(b)) return;
    State& s = S();
    Edge(down, s.mouseHeld[b], s.mousePressed[b], s.mouseReleased[b]);
    s.mouseSeen = true;
    s.pointersStale = true;
}

void Input::SetMousePosition(const Vector2& pixels) {
    State& s = S();
    // While mouseSeen is false no delta is made, so the jump from the initial (0, 0) does not
    // count as movement. Several moves in a frame add up: 100 to 104 to 110 gives 10.
    if (s.mouseSeen) s.mouseDelta += pixels - s.mousePosition;
    s.mousePosition = pixels;
    s.mouseSeen = true;
    s.pointersStale = true;
}

void Input::AddMouseScroll(const Vector2& delta) {
    S().scroll += delta;
}

void Input::TouchDown(std::int64_t finger, const Vector2& pixels) {
    State& s = S();
    // A second down for a finger that is already down counts as a move, so no touch is listed
    // twice.
    if (FindFinger(finger)) {
        TouchMove(finger, pixels);
        return;
    }
    // Takes the lowest free id: with 0 and 2 in use the new touch gets 1. A finger released in
    // this frame still holds its id.
    int id = 0;
    auto taken = [&](int candidate) {
        return std::any_of(s.fingers.begin(), s.fingers.end(),
                           [&](const Finger& f) { return f.pointer.id == candidate; });
    };
    while (taken(id)) ++id;
    Pointer p;
    p.id = id;
    p.position = pixels;
    p.held = true;
    p.pressed = true;
    s.fingers.push_back({finger, p});
    s.pointersStale = true;
}

void Input::TouchMove(std::int64_t finger, const Vector2& pixels) {
    Finger* f = FindFinger(finger);
    if (!f) return;
    f->pointer.delta += pixels - f->pointer.position;
    f->pointer.position = pixels;
    S().pointersStale = true;
}

void Input::TouchUp(std::int64_t finger, const Vector2& pixels) {
    Finger* f = FindFinger(finger);
    if (!f) return;
    // Takes in the last stretch of movement before the release; after it FindFinger would no
    // longer find this finger. The pointer f stays valid, as TouchMove does not add or remove
    // fingers.
    TouchMove(finger, pixels);
    f->pointer.held = false;
    f->pointer.released = true;
    S().pointersStale = true;
}

void Input::GamepadAdded(int id, std::string name) {
    if (FindPad(id)) return;
    Gamepad pad;
    pad.id = id;
    pad.name = std::move(name);
    S().pads.push_back(std::move(pad));
    // Invoked once the pad is listed, so a listener can look it up by id.
    S().connected.Invoke(id);
}

void Input::GamepadRemoved(int id) {
    if (!FindPad(id)) return;
    // The pad is gone before listeners hear of it, and GetGamepad gives them null for this id.
    std::erase_if(S().pads, [id](const Gamepad& pad) { return pad.id == id; });
    S().disconnected.Invoke(id);
}

void Input::SetGamepadButton(int id, GamepadButton button, bool down) {
    Gamepad* pad = FindPad(id);
    int b = int(button);
    if (!pad || b < 0 || b >= int(GamepadButton::Count)) return;
    Edge(down, pad->held[b], pad->pressed[b], pad->released[b]);
}

void Input::SetGamepadAxis(int id, GamepadAxis axis, float value) {
    Gamepad* pad = FindPad(id);
    int a = int(axis);
    if (!pad || a < 0 || a >= int(GamepadAxis::Count)) return;
    // Triggers run from 0 to 1 and the other axes from -1 to 1, so -0.2 becomes 0 on a trigger but
    // stays on a stick.
    float low = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger ? 0 : -1;
    pad->axes[a] = std::clamp(value, low, 1.0f);
}

// Lets go of everything held as if the player had done so: held keys, buttons and touches get
// their released flag, so game code waiting for a release sees it.
void Input::ReleaseAll() {
    State& s = S();
    for (int k = 1; k < kKeys; ++k) SetKey(Key(k), false);
    // Only held buttons go through SetMouseButton, which would otherwise set mouseSeen and make a
    // mouse pointer appear.
    for (int b = 0; b < kMouseButtons; ++b)
        if (s.mouseHeld[b]) SetMouseButton(b, false);
    for (Finger& f : s.fingers)
        if (!f.pointer.released) {
            f.pointer.held = false;
            f.pointer.released = true;
        }
    for (Gamepad& pad : s.pads) {
        for (int b = 0; b < int(GamepadButton::Count); ++b)
            Edge(false, pad.held[b], pad.pressed[b], pad.released[b]);
        std::fill(std::begin(pad.axes), std::end(pad.axes), 0.0f);
    }
    s.pointersStale = true;
}

// Unlike ReleaseAll, this drops the state without released flags, and pads vanish without a
// disconnect event. Listeners on the two gamepad events stay subscribed.
void Input::Reset() {
    State& s = S();
    s.held.reset();
    s.pressed.reset();
    s.released.reset();
    for (int b = 0; b < kMouseButtons; ++b)
        s.mouseHeld[b] = s.mousePressed[b] = s.mouseReleased[b] = false;
    s.mousePosition = s.mouseDelta = s.scroll = {0, 0};
    s.mouseSeen = false;
    s.fingers.clear();
    s.pads.clear();
    s.pointersStale = true;
}

}  // namespace engine
