#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine log: every line goes to stderr, to the log file when one is open, and to
// the listeners (the script driver's expect-log, tests). Texts are written exactly as
// given, after a short level prefix, so a caller's fixed message can be searched for.
class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Opens (truncating) a file that receives every later line; false when it cannot.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // Silences stderr (tests that provoke errors on purpose keep their output short).
    static void SetEchoToStderr(bool echo);

    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace engine
