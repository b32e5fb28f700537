/*
 * Creates an SDL window with an OpenGL context and wraps both in an object that frees them. Open
 * works in a fixed order: driver hint, subsystems, GL attributes, window, context, then a check of
 * the version really obtained. A failure on the way releases what was already created and fills
 * error. A Window exists only once all of that has worked, so its methods use the handles without
 * null checks.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

// Both are null until Open fills them, which lets its failure path tell what there is to free.
struct Window::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

namespace {

// Start and quit share this mask because SDL counts the users of each subsystem; unequal masks
// would leave one running or stop it too early.
constexpr std::uint32_t kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

// SDL_GL_CreateContext succeeds on some drivers with an older version than asked for;
// the version the context really has is the one that counts.
bool ContextVersionAtLeast(int major, int minor, std::string& version) {
    using GetString = const unsigned char* (*)(unsigned);
    using GetIntegerv = void (*)(unsigned, int*);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    auto getIntegerv = reinterpret_cast<GetIntegerv>(SDL_GL_GetProcAddress("glGetIntegerv"));
    if (!getString || !getIntegerv) return false;
    constexpr unsigned kVersion = 0x1F02, kMajor = 0x821B, kMinor = 0x821C;
    const unsigned char* text = getString(kVersion);
    version = text ? reinterpret_cast<const char*>(text) : "";
    // Stays 0.0 when the context does not know these queries, as before GL 3.0, and so compares as
    // too old. Wanting 3.3, a 4.1 context passes on its major number and 3.2 fails on its minor.
    int have[2] = {0, 0};
    getIntegerv(kMajor, &have[0]);
    getIntegerv(kMinor, &have[1]);
    return have[0] > major || (have[0] == major && have[1] >= minor);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    // The hint must be set before video starts; an SDL_VIDEODRIVER in the environment
    // still wins, which is how tests pick the dummy driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, settings.offscreen ? "offscreen" : "");
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    const char* api = settings.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    // Attributes must be set before the window is created, since SDL picks the pixel format from
    // them; the reset drops values left by an earlier Open.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        settings.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, settings.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    auto handles = std::make_unique<Handles>();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    handles->window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, flags);
    // The message is built before this runs, so SDL_GetError is read before the cleanup can change
    // it. The context goes before its window.
    auto fail = [&](std::string message) {
        error = std::move(message);
        if (handles->context) SDL_GL_DeleteContext(handles->context);
        if (handles->window) SDL_DestroyWindow(handles->window);
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    };
    if (!handles->window)
        return fail(std::string("cannot open a window with ") + api + ": " + SDL_GetError());
    handles->context = SDL_GL_CreateContext(handles->window);
    if (!handles->context)
        return fail(std::string("this system has no ") + api + " context (" + SDL_GetError() + ")");
    std::string version;
    if (!ContextVersionAtLeast(3, settings.gles ? 0 : 3, version))
        return fail(std::string("this system has no ") + api + " context (it offers '" + version +
                    "')");

    // From here the Window owns the handles and its destructor frees them, so fail must not be
    // called any more.
    std::unique_ptr<Window> window(new Window(settings, std::move(handles)));
    window->glVersion_ = version;
    window->SetVsync(settings.vsync);
    return window;
}

Window::Window(const WindowSettings& settings, std::unique_ptr<Handles> handles)
    : settings_(settings), handles_(std::move(handles)) {}

Window::~Window() {
    SDL_GL_DeleteContext(handles_->context);
    SDL_DestroyWindow(handles_->window);
    SDL_QuitSubSystem(kSubsystems);
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(handles_->window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(handles_->window, &w, &h);
    return h;
}

float Window::pixelScale() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(handles_->window, &w, &h);
    // A drawable 2560 wide in a window 1280 wide gives 2; the test avoids dividing by zero.
    return w > 0 ? float(width()) / float(w) : 1.0f;
}

bool Window::fullscreen() const {
    // SDL's desktop fullscreen value contains this bit, so the test matches both kinds of
    // fullscreen.
    return (SDL_GetWindowFlags(handles_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(handles_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
}

// Acts on the current context. vsync_ changes only on success, so vsync() tells the last setting
// that worked, or false if none did.
bool Window::SetVsync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
        Log::Warning(std::string("cannot turn vsync ") + (on ? "on" : "off") + ": " +
                     SDL_GetError());
        return false;
    }
    vsync_ = on;
    return true;
}

void Window::Present() {
    SDL_GL_SwapWindow(handles_->window);
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(handles_->window, handles_->context);
}

std::uint32_t Window::id() const {
    return SDL_GetWindowID(handles_->window);
}

}  // namespace engine
