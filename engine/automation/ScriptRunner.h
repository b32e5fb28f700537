#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/automation/Script.h"
#include "engine/core/Engine.h"

namespace engine {

class GameObject;
class ScriptUi;

// Plays a script while the game runs: joins the frame after the platform's input, feeds
// taps, keys and axes, waits, and checks expectations. A failed expectation or a timeout
// prints "script FILE:LINE: what was expected, what was found" and quits with 1; the end
// of the script quits with 0.
class ScriptRunner : public EngineSystem {
public:
    using Screenshot = std::function<bool(const std::string& path, std::string& error)>;
    struct Limits {
        double scriptSeconds = 300;    // unscaled game time for the whole script
        double watchdogSeconds = 120;  // wall-clock seconds without a new frame
    };

    ScriptRunner(Script script, Limits limits);
    ~ScriptRunner() override;

    void SetUi(ScriptUi* ui) { ui_ = ui; }
    void SetScreenshot(Screenshot screenshot) { screenshot_ = std::move(screenshot); }
    bool finished() const { return next_ >= script_.commands.size() || failed_; }
    bool failed() const { return failed_; }

    void BeginFrame() override;

private:
    enum class Step { Done, Running, Failed };
    Step Run(const ScriptCommand& c);
    Step RunPointer(const ScriptCommand& c);
    Step RunHeld(const ScriptCommand& c, const std::function<void(bool)>& set);
    // True when the expectation holds; otherwise found says what was there instead.
    bool Holds(const ScriptCommand& c, std::string& expected, std::string& found);
    void Fail(const ScriptCommand& c, const std::string& message);
    void Watch();

    Script script_;
    Limits limits_;
    ScriptUi* ui_ = nullptr;
    Screenshot screenshot_;
    std::size_t next_ = 0;
    bool failed_ = false;
    double scriptStart_ = -1;

    // The command in progress.
    bool started_ = false;
    double startTime_ = 0, startReal_ = 0;
    long startFrame_ = 0;
    int phase_ = 0;
    Vector2 pointerAt_{0, 0};

    // The first line logged since the script started that contains text.
    std::optional<std::string> FindLogLine(const std::string& text);

    int logListener_ = 0;
    std::mutex logMutex_;
    std::vector<std::string> logLines_;

    std::atomic<long> heartbeat_{0};
    std::atomic<int> currentLine_{0};
    std::mutex watchMutex_;
    std::condition_variable watchWake_;
    bool stopWatch_ = false;
    std::thread watchdog_;
};

// An object by its path from a scene root ("Canvas/MainMenu/button_Play"), active or not.
GameObject* FindObjectByPath(const std::string& path);

}  // namespace engine
