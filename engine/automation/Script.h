#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One line of a driving script, checked when the script is read so that a typo fails
// before the game starts. The grammar is in engine/automation/README.md.
struct ScriptCommand {
    enum class Kind {
        Wait,
        WaitReal,
        Frames,
        Until,
        Click,
        Tap,
        Hold,
        Key,
        Axis,
        ExpectActive,
        ExpectInactive,
        ExpectText,
        ExpectPref,
        ExpectScene,
        ExpectLog,
        ExpectNoLog,
        ExpectTimescale,
        SetPref,
        Screenshot,
        Log,
        Quit,
    };

    Kind kind = Kind::Log;
    int line = 0;
    std::string text;   // the line as written, for messages
    std::string path;   // object path, key, key or axis name, scene, screenshot path
    std::string value;  // expected text, preference value, log text
    std::string type;   // set-pref: int, float or string
    double number = 0;  // seconds, frames, coordinates, axis value, time scale, exit code
    double number2 = 0;
    std::optional<double> seconds;             // key, axis, hold: how long
    double timeout = 10;                       // until
    std::shared_ptr<ScriptCommand> condition;  // until: the expect form to wait for

    bool IsExpectation() const {
        return kind >= Kind::ExpectActive && kind <= Kind::ExpectTimescale;
    }
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
};

// Reads a script. On a bad line, returns none and sets error to
// "script FILE:LINE: what is wrong".
std::optional<Script> ParseScript(const std::string& text, const std::string& file,
                                  std::string& error);
std::optional<Script> LoadScript(const std::string& file, std::string& error);

}  // namespace engine
