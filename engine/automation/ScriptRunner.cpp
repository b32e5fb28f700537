/*
 * Plays a parsed script from BeginFrame, which passes commands to Run until one has to wait for a
 * later frame. Commands that span frames share started_, phase_ and the start marks, which
 * BeginFrame sets afresh as each command begins. Expectations and until conditions are judged by
 * Holds, which also words the failure that Fail prints and logs. Beside the game loop, a log
 * listener collects lines under logMutex_, and a watchdog thread follows heartbeat_ to end the
 * process when frames stop coming.
 */
#include "engine/automation/ScriptRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/automation/ScriptUi.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Prefs.h"

namespace engine {
namespace {

using Kind = ScriptCommand::Kind;

// Fingers the script puts down never clash with a real screen's.
constexpr std::int64_t kScriptFinger = 0x5C817;
// The script's own gamepad, for axis commands.
constexpr int kScriptPad = 0x5C81;

// Six significant digits without trailing zeros: a limit of 300 reads as 300, where std::to_string
// would give 300.000000.
std::string Describe(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

const std::map<std::string, Key>& KeyNames() {
    static const std::map<std::string, Key> names = [] {
        std::map<std::string, Key> m;
        // These loops count up from one enumerator, so Key must keep A to Z, Alpha0 to Alpha9 and
        // F1 to F12 consecutive; F12, for example, becomes F1 + 11.
        for (char c = 'A'; c <= 'Z'; ++c) m[std::string(1, c)] = Key(int(Key::A) + (c - 'A'));
        for (int d = 0; d <= 9; ++d) m[std::to_string(d)] = Key(int(Key::Alpha0) + d);
        for (int f = 1; f <= 12; ++f) m["F" + std::to_string(f)] = Key(int(Key::F1) + f - 1);
        m.insert({{"Escape", Key::Escape},
                  {"Esc", Key::Escape},
                  {"Return", Key::Return},
                  {"Enter", Key::Return},
                  {"Space", Key::Space},
                  {"Tab", Key::Tab},
                  {"Backspace", Key::Backspace},
                  {"Delete", Key::Delete},
                  {"Up", Key::Up},
                  {"Down", Key::Down},
                  {"Left", Key::Left},
                  {"Right", Key::Right},
                  {"LeftShift", Key::LeftShift},
                  {"Shift", Key::LeftShift},
                  {"RightShift", Key::RightShift},
                  {"LeftControl", Key::LeftControl},
                  {"RightControl", Key::RightControl},
                  {"LeftAlt", Key::LeftAlt},
                  {"RightAlt", Key::RightAlt},
                  {"Home", Key::Home},
                  {"End", Key::End},
                  {"PageUp", Key::PageUp},
                  {"PageDown", Key::PageDown}});
        return m;
    }();
    return names;
}

const std::map<std::string, GamepadAxis>& AxisNames() {
    static const std::map<std::string, GamepadAxis> names = {
        {"LeftX", GamepadAxis::LeftX},
        {"Horizontal", GamepadAxis::LeftX},
        {"LeftY", GamepadAxis::LeftY},
        {"Vertical", GamepadAxis::LeftY},
        {"RightX", GamepadAxis::RightX},
        {"RightY", GamepadAxis::RightY},
        {"LeftTrigger", GamepadAxis::LeftTrigger},
        {"RightTrigger", GamepadAxis::RightTrigger},
    };
    return names;
}

// The result points into entries, so it is good only while the caller's vector lives unchanged.
// Null when the key is absent.
const PreferenceEntry* FindEntry(const std::vector<PreferenceEntry>& entries,
                                 const std::string& key) {
    for (auto& e : entries)
        if (e.key == key) return &e;
    return nullptr;
}

}  // namespace

// Splits the path at its first slash: "/Canvas/MainMenu/button_Play" loses the leading slash,
// matches roots named Canvas, and leaves "MainMenu/button_Play" for Transform::Find. Roots may
// share a name, so one that lacks the rest of the path does not end the search; the first full
// match wins. Null when nothing matches.
GameObject* FindObjectByPath(const std::string& fullPath) {
    std::string path = fullPath.starts_with('/') ? fullPath.substr(1) : fullPath;
    std::size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (auto& scene : World::Current()->scenes()) {
        if (!scene->isLoaded()) continue;
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->name() != rootName) continue;
            if (slash == std::string::npos) return root;
            if (Transform* t = root->transform().Find(path.substr(slash + 1)))
                return &t->gameObject();
        }
    }
    return nullptr;
}

ScriptRunner::ScriptRunner(Script script, Limits limits)
    : script_(std::move(script)), limits_(limits) {
    // The lock covers lines logged on another thread while FindLogLine walks the list.
    logListener_ = Log::AddListener([this](LogLevel, std::string_view line) {
        std::lock_guard lock(logMutex_);
        logLines_.emplace_back(line);
    });
    // Started last, once the members that Watch reads are set up.
    watchdog_ = std::thread([this] { Watch(); });
}

// The flag is set under the mutex so that Watch cannot test it, miss the change and sleep through
// the notify. The join has to come before the members go, since destroying a joinable std::thread
// terminates the process. The listener captures this, so it must be removed as well.
ScriptRunner::~ScriptRunner() {
    {
        std::lock_guard lock(watchMutex_);
        stopWatch_ = true;
    }
    watchWake_.notify_all();
    watchdog_.join();
    Log::RemoveListener(logListener_);
}

void ScriptRunner::Watch() {
    // A deadlocked game stops calling BeginFrame; fail the run instead of hanging CI.
    using Clock = std::chrono::steady_clock;
    // The heartbeat starts at 0, so the first pass sees a change and starts the clock.
    long lastBeat = -1;
    auto lastChange = Clock::now();
    std::unique_lock lock(watchMutex_);
    // Sleeps up to 250 ms at a time with the mutex released; a stop request ends the wait early. A
    // stall is therefore noticed at the first wake-up after the limit, not exactly on it.
    while (
        !watchWake_.wait_for(lock, std::chrono::milliseconds(250), [this] { return stopWatch_; })) {
        long beat = heartbeat_.load();
        if (beat != lastBeat) {
            lastBeat = beat;
            lastChange = Clock::now();
            continue;
        }
        double stalled = std::chrono::duration<double>(Clock::now() - lastChange).count();
        if (stalled >= limits_.watchdogSeconds) {
            std::fprintf(stderr, "script %s:%d: the game stopped advancing (no frame for %g s)\n",
                         script_.file.c_str(), currentLine_.load(), limits_.watchdogSeconds);
            // Flushed by hand because _Exit need not flush stdio. It also runs no destructors or
            // exit handlers, which could block on the stuck game.
            std::fflush(stderr);
            std::_Exit(1);
        }
    }
}

// Setting failed_ makes finished() true, so later frames run no more commands. Callers must still
// return Step::Failed to end the current pass.
void ScriptRunner::Fail(const ScriptCommand& c, const std::string& message) {
    std::string line = "script " + script_.file + ":" + std::to_string(c.line) + ": " + message;
    std::fprintf(stderr, "%s\n", line.c_str());
    Log::Error(line);
    failed_ = true;
    Engine::Current().Quit(1);
}

void ScriptRunner::BeginFrame() {
    // Counted even after the script has finished, so the watchdog stays quiet while the game shuts
    // down.
    heartbeat_.fetch_add(1);
    if (finished()) return;
    // A negative value marks a script not yet begun; time spent before its first frame does not
    // count towards the limit.
    if (scriptStart_ < 0) scriptStart_ = Time::unscaledTime();
    // Commands that take no time run back to back within one frame.
    while (next_ < script_.commands.size()) {
        const ScriptCommand& c = script_.commands[next_];
        currentLine_ = c.line;
        // Checked before every step, so it also ends a command that would wait for ever, such as a
        // scaled wait while the time scale is 0.
        if (Time::unscaledTime() - scriptStart_ > limits_.scriptSeconds) {
            Fail(c, "the script ran out of time (" + Describe(limits_.scriptSeconds) +
                        " s) while at: " + c.text);
            return;
        }
        // Taken once per command; later frames of the same command measure against these marks.
        if (!started_) {
            started_ = true;
            startTime_ = Time::time();
            startReal_ = Time::unscaledTime();
            startFrame_ = Time::frameCount();
            phase_ = 0;
        }
        Step step = Run(c);
        if (step == Step::Failed) return;
        // started_ stays true, so the next frame resumes this command with its marks and phase
        // intact.
        if (step == Step::Running) return;
        started_ = false;
        ++next_;
    }
    if (!failed_) Engine::Current().Quit(0);
}

// Callers build set anew each frame, so whatever must last from press to release, such as
// pointerAt_, has to live in a member. Even a hold of 0 seconds returns Running after the press,
// which lets the game see the input down.
ScriptRunner::Step ScriptRunner::RunHeld(const ScriptCommand& c,
                                         const std::function<void(bool)>& set) {
    // Down on the first frame; up on the next one, or once the hold has lasted.
    if (phase_ == 0) {
        set(true);
        phase_ = 1;
        return Step::Running;
    }
    // With 0.5 seconds, a press at 10.0 is released in the first frame at 10.5 or later; the 1e-9
    // forgives rounding.
    if (c.seconds && Time::unscaledTime() - startReal_ < *c.seconds - 1e-9) return Step::Running;
    set(false);
    return Step::Done;
}

ScriptRunner::Step ScriptRunner::RunPointer(const ScriptCommand& c) {
    if (!ui_) {
        Fail(c, "'" + c.text + "' needs the UI toolkit, which this run does not have");
        return Step::Failed;
    }
    // The position is worked out only at the press, so the release lands on the same point even if
    // the widget has moved or gone meanwhile.
    if (phase_ == 0) {
        if (c.kind == Kind::Tap) {
            pointerAt_ = ui_->ReferenceToScreen(Vector2(float(c.number), float(c.number2)));
        } else {
            GameObject* object = FindObjectByPath(c.path);
            if (!object) {
                Fail(c, "expected a UI object at " + c.path + ", found none");
                return Step::Failed;
            }
            auto at = ui_->TapPoint(*object);
            if (!at) {
                Fail(c, "expected " + c.path + " to be on screen and tappable, found it " +
                            (object->activeInHierarchy() ? "hidden or covered" : "inactive"));
                return Step::Failed;
            }
            pointerAt_ = *at;
        }
    }
    return RunHeld(c, [this](bool down) {
        if (down)
            Input::TouchDown(kScriptFinger, pointerAt_);
        else
            Input::TouchUp(kScriptFinger, pointerAt_);
    });
}

ScriptRunner::Step ScriptRunner::Run(const ScriptCommand& c) {
    switch (c.kind) {
        case Kind::Wait:
            // The tolerance keeps rounding from costing a frame: for a wait of 0.5, an elapsed
            // 0.4999999999 already counts.
            return Time::time() - startTime_ >= c.number - 1e-9 ? Step::Done : Step::Running;
        case Kind::WaitReal:
            return Time::unscaledTime() - startReal_ >= c.number - 1e-9 ? Step::Done
                                                                        : Step::Running;
        case Kind::Frames:
            // Begun in frame 10, a count of 2 is done in frame 12 and a count of 0 at once.
            return Time::frameCount() - startFrame_ >= long(c.number) ? Step::Done : Step::Running;
        case Kind::Until: {
            std::string expected, found;
            // Tested before the timeout, so the condition gets a try even with a timeout of 0, and
            // one that comes true in the last frame still passes. The condition pointer must be
            // set.
            if (Holds(*c.condition, expected, found)) return Step::Done;
            if (Time::unscaledTime() - startReal_ < c.timeout) return Step::Running;
            Fail(c, "waited " + Describe(c.timeout) + " s for " + expected + ", found " + found);
            return Step::Failed;
        }
        case Kind::Click:
        case Kind::Tap:
        case Kind::Hold:
            return RunPointer(c);
        case Kind::Key: {
            auto key = KeyNames().find(c.path);
            if (key == KeyNames().end()) {
                Fail(c, "no key is named '" + c.path + "'");
                return Step::Failed;
            }
            return RunHeld(c, [k = key->second](bool down) { Input::SetKey(k, down); });
        }
        case Kind::Axis: {
            auto axis = AxisNames().find(c.path);
            if (axis == AxisNames().end()) {
                Fail(c, "no axis is named '" + c.path + "'");
                return Step::Failed;
            }
            if (!Input::GetGamepad(kScriptPad)) Input::GamepadAdded(kScriptPad, "Script");
            // Without a duration the axis keeps this value after the command; with one, RunHeld
            // puts it back to 0.
            if (!c.seconds) {
                Input::SetGamepadAxis(kScriptPad, axis->second, float(c.number));
                return Step::Done;
            }
            return RunHeld(c, [&c, a = axis->second](bool on) {
                Input::SetGamepadAxis(kScriptPad, a, on ? float(c.number) : 0.0f);
            });
        }
        case Kind::SetPref:
            if (c.type == "int")
                Prefs::SetInt(c.path, std::int32_t(c.number));
            else if (c.type == "float")
                Prefs::SetFloat(c.path, float(c.number));
            else
                Prefs::SetString(c.path, c.value);
            return Step::Done;
        case Kind::Screenshot: {
            std::string error;
            if (!screenshot_) {
                Fail(c, "screenshots need the renderer, which this run does not have");
                return Step::Failed;
            }
            if (!screenshot_(c.path, error)) {
                Fail(c, "the screenshot was not written: " + error);
                return Step::Failed;
            }
            return Step::Done;
        }
        case Kind::Log:
            Log::Info(c.value);
            return Step::Done;
        case Kind::Quit:
            next_ = script_.commands.size();
            Engine::Current().Quit(int(c.number));
            return Step::Done;
        // The expect commands land here and are checked once, in this frame; waiting for one takes
        // an until.
        default: {
            std::string expected, found;
            if (Holds(c, expected, found)) return Step::Done;
            Fail(c, "expected " + expected + ", found " + found);
            return Step::Failed;
        }
    }
}

// Returns a copy, because the vector may grow and move its strings once the lock is released. The
// search is case sensitive, and an empty text matches the first line.
std::optional<std::string> ScriptRunner::FindLogLine(const std::string& text) {
    std::lock_guard lock(logMutex_);
    for (auto& line : logLines_)
        if (line.find(text) != std::string::npos) return line;
    return std::nullopt;
}

// Sets expected first, and found on each path that returns false, so Run can word the failure from
// them. It never calls Fail itself, which lets until ask again every frame.
bool ScriptRunner::Holds(const ScriptCommand& c, std::string& expected, std::string& found) {
    switch (c.kind) {
        case Kind::ExpectActive:
        case Kind::ExpectInactive: {
            bool wantActive = c.kind == Kind::ExpectActive;
            expected = c.path + (wantActive ? " active" : " inactive");
            GameObject* object = FindObjectByPath(c.path);
            // A missing object fails both forms: to be inactive it has to exist.
            if (!object) {
                found = "no object at that path";
                return false;
            }
            found = object->activeInHierarchy() ? "it active" : "it inactive";
            return object->activeInHierarchy() == wantActive;
        }
        case Kind::ExpectText: {
            expected = c.path + " showing \"" + c.value + "\"";
            GameObject* object = FindObjectByPath(c.path);
            if (!object) {
                found = "no object at that path";
                return false;
            }
            if (!ui_) {
                found = "no UI toolkit in this run";
                return false;
            }
            auto text = ui_->PlainText(*object);
            if (!text) {
                found = "no text widget on it";
                return false;
            }
            found = "\"" + *text + "\"";
            return *text == c.value;
        }
        case Kind::ExpectPref: {
            expected = "preference " + c.path + " = " + c.value;
            PreferenceStore* store = Prefs::Current();
            auto entries = store ? store->Entries() : std::vector<PreferenceEntry>{};
            const PreferenceEntry* e = FindEntry(entries, c.path);
            if (!e) {
                found = "it not stored";
                return false;
            }
            found = e->type + " " + e->value;
            // Strings must match exactly; other types compare as numbers, so 1 and 1.0 are equal.
            if (e->type == "string") return e->value == c.value;
            char* end = nullptr;
            double want = std::strtod(c.value.c_str(), &end);
            // An expected value that is empty or has trailing characters, such as 3x, is no number
            // and fails.
            if (end == c.value.c_str() || *end) return false;
            double have = std::strtod(e->value.c_str(), nullptr);
            // The allowance is relative above 1 and fixed below it: 250 may be off by 0.025, 0.5
            // by 0.0001.
            return std::abs(have - want) <= 1e-4 * std::max(1.0, std::abs(want));
        }
        case Kind::ExpectScene: {
            expected = "active scene \"" + c.path + "\"";
            Scene* scene = World::Current()->activeScene();
            found = scene ? "\"" + scene->name() + "\"" : "none";
            return scene && scene->name() == c.path;
        }
        case Kind::ExpectLog: {
            expected = "a log line containing \"" + c.value + "\"";
            found = "no such line";
            return FindLogLine(c.value).has_value();
        }
        case Kind::ExpectNoLog: {
            expected = "no log line containing \"" + c.value + "\"";
            std::optional<std::string> line = FindLogLine(c.value);
            if (line) found = "\"" + *line + "\"";
            // Judged on the lines logged so far; one that arrives later is not seen by this check.
            return !line;
        }
        case Kind::ExpectTimescale:
            expected = "time scale " + Describe(c.number);
            found = Describe(Time::timeScale());
            return std::abs(Time::timeScale() - c.number) < 1e-4;
        default:
            expected = c.text;
            found = "not an expectation";
            return false;
    }
}

}  // namespace engine
