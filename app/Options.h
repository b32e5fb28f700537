#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asked of one run. A flag that was not given keeps its default
// here: unset optionals and empty strings mean "not given" (empty values are refused).
struct WindowSize {
    int width = 0;
    int height = 0;

    bool operator==(const WindowSize&) const = default;
};

struct AppOptions {
    bool headless = false;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::optional<double> dt;
    std::string scene;
    std::string dataDir;
    std::optional<int> ramMb;
    std::string screenshotPath;
    std::string logFilePath;
    bool prefsDump = false;
    bool stats = false;
    std::string scriptPath;
    std::optional<double> scriptTimeout;
    std::optional<double> adsFill;
    std::optional<double> adsLatency;
    bool autopilot = false;
    std::optional<WindowSize> window;

    bool operator==(const AppOptions&) const = default;
};

struct OptionsResult {
    enum class Outcome { Run, Help, Error };

    Outcome outcome = Outcome::Run;
    AppOptions options;  // meaningful when the outcome is Run
    std::string error;   // one line, no program name, when the outcome is Error
};

// Parses the arguments after the program name. `--flag value` and `--flag=value` both
// work and a repeated flag keeps its last value. `--help` anywhere wins over any error,
// so a player who mistyped a flag and asks for help gets help.
OptionsResult ParseAppOptions(const std::vector<std::string>& args);
OptionsResult ParseAppOptions(int argc, const char* const* argv);

// The usage line and one line per flag, ending in a newline.
std::string AppOptionsHelp();

}  // namespace app
