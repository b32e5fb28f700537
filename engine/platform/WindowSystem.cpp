/*
 * Drives the window once per frame and translates SDL's events into calls on Input. BeginFrame
 * opens Input's new frame, shows the picture drawn since the previous call and then drains the
 * event queue through PumpEvents. Key and button codes pass through small mapping functions, and
 * mouse and touch positions become pixels counted from the bottom-left corner. Gamepads are opened
 * and closed as SDL reports them, and pads_ holds the open ones. Without a window, only Input's
 * frame is advanced.
 */
#include "engine/platform/WindowSystem.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"

namespace engine {

// Open game controllers by SDL's instance id, which is also the id the input reports.
struct WindowSystem::Pads {
    // Owns the controllers: each entry holds one SDL open, closed either on removal or by the
    // destructor, never by both, because removal also erases the entry.
    std::map<SDL_JoystickID, SDL_GameController*> open;
    ~Pads() {
        for (auto& [id, controller] : open) SDL_GameControllerClose(controller);
    }
};

namespace {

// Scancodes name the place of a key, not its letter, so the key right of Tab on the top letter row
// is Key::Q under an AZERTY layout too. The ranges need Key's letters, digits 1 to 9 and function
// keys to be consecutive and in SDL's order: SDL_SCANCODE_D is 3 past A and becomes Key::A + 3.
Key KeyFromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return Key(int(Key::A) + (code - SDL_SCANCODE_A));
    // SDL orders the digit row 1..9, 0.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return Key(int(Key::Alpha1) + (code - SDL_SCANCODE_1));
    // F13 and above are not next to F12 in SDL's numbering, so they stay out of this range and end
    // as Unknown.
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return Key(int(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
        case SDL_SCANCODE_0:
            return Key::Alpha0;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        // The keypad's Enter counts as Return, so with Alt it switches fullscreen as well.
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_INSERT:
            return Key::Insert;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        case SDL_SCANCODE_PAGEUP:
            return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return Key::PageDown;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_MINUS:
            return Key::Minus;
        case SDL_SCANCODE_EQUALS:
            return Key::Equals;
        case SDL_SCANCODE_COMMA:
            return Key::Comma;
        case SDL_SCANCODE_PERIOD:
            return Key::Period;
        case SDL_SCANCODE_SLASH:
            return Key::Slash;
        case SDL_SCANCODE_SEMICOLON:
            return Key::Semicolon;
        case SDL_SCANCODE_APOSTROPHE:
            return Key::Quote;
        case SDL_SCANCODE_LEFTBRACKET:
            return Key::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET:
            return Key::RightBracket;
        case SDL_SCANCODE_BACKSLASH:
            return Key::Backslash;
        case SDL_SCANCODE_GRAVE:
            return Key::BackQuote;
        default:
            return Key::Unknown;
    }
}

// SDL numbers the buttons left, middle, right, but here right is 1 and middle is 2, so subtracting
// one would swap them. Other buttons, such as the side ones, give -1.
int MouseButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Count stands for a button with no counterpart here, such as a paddle, and the caller passes it
// on to Input unfiltered.
GamepadButton PadButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        default:
            return GamepadButton::Count;
    }
}

// SDL's sticks read down as positive; ours read up (away from the player) as positive.
void PadAxis(SDL_JoystickID id, Uint8 axis, Sint16 raw) {
    // The raw range is lopsided, -32768 to 32767, so each side has its own divisor and both ends
    // land exactly on -1 and 1. Dividing by 32767 throughout would take the low end slightly below
    // -1.
    float value = raw >= 0 ? float(raw) / 32767.0f : float(raw) / 32768.0f;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            Input::SetGamepadAxis(id, GamepadAxis::LeftX, value);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            // A stick pushed fully up reads -32768, which becomes -1 above and is stored as 1.
            Input::SetGamepadAxis(id, GamepadAxis::LeftY, -value);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            Input::SetGamepadAxis(id, GamepadAxis::RightX, value);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            Input::SetGamepadAxis(id, GamepadAxis::RightY, -value);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            // Triggers rest at 0 and read up to 32767, so they give 0 to 1 and need no sign
            // change.
            Input::SetGamepadAxis(id, GamepadAxis::LeftTrigger, value);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            Input::SetGamepadAxis(id, GamepadAxis::RightTrigger, value);
            break;
        default:
            break;
    }
}

}  // namespace

// With no window, BeginFrame advances Input alone and PumpEvents returns at once, so input can
// only come from other callers of Input.
WindowSystem::WindowSystem() : pads_(std::make_unique<Pads>()) {
    Input::Reset();
}

WindowSystem::WindowSystem(std::shared_ptr<Window> window)
    : window_(std::move(window)), pads_(std::make_unique<Pads>()) {
    Input::Reset();
}

// Pads close before the window shuts SDL's subsystems down.
WindowSystem::~WindowSystem() {
    // Done by hand so that the order does not hang on how the members are declared. The window is
    // shared, so it may also outlive this object.
    pads_.reset();
}

// Input's frame starts before the events are pumped, so what they report belongs to the frame
// about to run.
void WindowSystem::BeginFrame() {
    Input::BeginFrame();
    if (!window_) return;
    // The frame drawn last time round is shown now, so that a screenshot taken when the
    // loop ends still finds the last frame in the back buffer.
    if (framePending_) window_->Present();
    // Tells the next call that there is a picture to show: what is drawn after the first call
    // appears at the start of the second.
    framePending_ = true;
    PumpEvents();
}

void WindowSystem::PumpEvents() {
    if (!window_) return;
    // Window coordinates (top-left origin) to pixels from the bottom-left corner.
    const float scale = window_->pixelScale();
    // Row number of the top pixel line. With a height of 1440 and a scale of 2, top is 1439 and a
    // mouse at y 10 lands on 1439 - 20 = 1419.
    const float top = float(window_->height() - 1);
    auto pixels = [&](float x, float y) { return Vector2(x * scale, top - y * scale); };
    // SDL gives finger positions as fractions of the window from its top-left corner, so the pixel
    // scale plays no part: at 1280 by 720, (1, 0) becomes (1279, 719).
    auto fingerPixels = [&](float nx, float ny) {
        return Vector2(nx * float(window_->width() - 1), (1 - ny) * top);
    };

    SDL_Event e;
    // Takes everything waiting, not one event per frame, so input does not lag behind. A break
    // inside the switch ends only the current event, and the loop goes on.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit(0);
                break;
            case SDL_WINDOWEVENT:
                // The ids are compared so that closing or leaving some other SDL window does not
                // affect this one.
                if (e.window.windowID != window_->id()) break;
                // SDL may also send SDL_QUIT when the last window closes, so one click can reach
                // Quit twice, with the same code.
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit(0);
                // Keys let go while another window has the focus send no key-up here, so without
                // this a held key would stay down.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::ReleaseAll();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool down = e.type == SDL_KEYDOWN;
                // Auto-repeat sends more key-downs while a key is held. Skipping them gives Input
                // one press, and keeps a held F11 from flipping fullscreen back and forth.
                if (e.key.repeat) break;
                Key key = KeyFromScancode(e.key.keysym.scancode);
                Input::SetKey(key, down);
                bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                // SetKey has already run, so the game sees the F11 or Return press too.
                if (down && (key == Key::F11 || (key == Key::Return && alt)))
                    window_->ToggleFullscreen();
                break;
            }
            case SDL_MOUSEMOTION:
                // Touches also arrive as mouse events; the finger events already count.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::SetMousePosition(pixels(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // The position goes in before the button, so a click counts where it happened even
                // if no motion event came first.
                Input::SetMousePosition(pixels(float(e.button.x), float(e.button.y)));
                Input::SetMouseButton(MouseButtonIndex(e.button.button),
                                      e.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_MOUSEWHEEL:
                // The precise values keep the fractions of a step that smooth wheels and touchpads
                // send.
                Input::AddMouseScroll({e.wheel.preciseX, e.wheel.preciseY});
                break;
            case SDL_FINGERDOWN:
                // The finger id ties the down, move and up events of one touch together when
                // several fingers are on the screen.
                Input::TouchDown(e.tfinger.fingerId, fingerPixels(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                Input::TouchMove(e.tfinger.fingerId, fingerPixels(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                Input::TouchUp(e.tfinger.fingerId, fingerPixels(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_CONTROLLERDEVICEADDED: {
                // In this event, which is a device index, good only for opening. The removal,
                // button and axis events carry the instance id instead, so the id is asked for
                // below and used as the key.
                SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
                if (!controller) {
                    Log::Warning(std::string("cannot open a gamepad: ") + SDL_GetError());
                    break;
                }
                SDL_JoystickID id =
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
                // SDL counts opens of the same controller, so the close below drops only the extra
                // one and the stored pointer stays valid.
                if (pads_->open.count(id)) {
                    SDL_GameControllerClose(controller);  // already open: SDL reports the
                    break;                                // pads present at start twice
                }
                pads_->open[id] = controller;
                // SDL may know no name and return null, which must not reach a string.
                const char* name = SDL_GameControllerName(controller);
                Input::GamepadAdded(id, name ? name : "gamepad");
                break;
            }
            case SDL_CONTROLLERDEVICEREMOVED: {
                auto found = pads_->open.find(e.cdevice.which);
                // A pad that could not be opened was never stored or announced, so its removal is
                // not passed on either.
                if (found == pads_->open.end()) break;
                SDL_GameControllerClose(found->second);
                pads_->open.erase(found);
                Input::GamepadRemoved(e.cdevice.which);
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                Input::SetGamepadButton(e.cbutton.which, PadButton(e.cbutton.button),
                                        e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_CONTROLLERAXISMOTION:
                PadAxis(e.caxis.which, e.caxis.axis, e.caxis.value);
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
