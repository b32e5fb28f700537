/*
 * Turns the text of an automation script into a list of checked commands; nothing is run here.
 * LoadScript reads the file and ParseScript goes through it line by line: Tokenize splits a line
 * into words, then Build looks the first word up in the command table, checks the argument count
 * and fills in the fields that kind uses. An until line holds a second command, so Build and
 * BuildUntil call each other. The first bad line ends the parse with its file and line number in
 * the error.
 */
#include "engine/automation/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {
namespace {

using Kind = ScriptCommand::Kind;

// Splits on spaces; a token in double quotes may hold spaces (\" and \\ inside).
bool Tokenize(const std::string& line, std::vector<std::string>& out, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        std::string token;
        // Quotes count only at the start of a token. A closing quote ends the token even with no
        // space after it, so "a"b gives two tokens, while a"b stays one with its quote. An empty
        // pair of quotes gives an empty token.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '\\' && i < line.size()) {
                    // A backslash keeps whatever character follows it, so an escaped quote does
                    // not close the text.
                    token += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    token += c;
                }
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                token += line[i++];
        }
        out.push_back(std::move(token));
    }
    return true;
}

// The whole text must be a finite number: 1e3 passes, while 5s, +5, inf and an empty text do not.
// from_chars ignores the locale, so the decimal sign is a point on every machine.
std::optional<double> Number(const std::string& text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// How many arguments a command takes, not counting its name. With one required and one optional,
// key accepts one or two; usage is the message shown when the count is wrong.
struct Grammar {
    Kind kind;
    int required;     // arguments before the optional ones
    int optional;     // further arguments allowed
    bool restIsText;  // the last argument takes the rest of the line
    const char* usage;
};

// Built once on first use and kept for the whole run, so references into it stay valid. A new
// command needs an entry here and a case in Build.
const std::map<std::string, Grammar>& Commands() {
    static const std::map<std::string, Grammar> commands = {
        {"wait", {Kind::Wait, 1, 0, false, "wait SECONDS"}},
        {"wait-real", {Kind::WaitReal, 1, 0, false, "wait-real SECONDS"}},
        {"frames", {Kind::Frames, 1, 0, false, "frames N"}},
        {"until", {Kind::Until, 1, 0, false, "until EXPECTATION [TIMEOUT]"}},
        {"click", {Kind::Click, 1, 0, false, "click PATH"}},
        {"tap", {Kind::Tap, 2, 0, false, "tap X Y"}},
        {"hold", {Kind::Hold, 2, 0, false, "hold PATH SECONDS"}},
        {"key", {Kind::Key, 1, 1, false, "key NAME [SECONDS]"}},
        {"axis", {Kind::Axis, 2, 1, false, "axis NAME VALUE [SECONDS]"}},
        {"expect-active", {Kind::ExpectActive, 1, 0, false, "expect-active PATH"}},
        {"expect-inactive", {Kind::ExpectInactive, 1, 0, false, "expect-inactive PATH"}},
        {"expect-text", {Kind::ExpectText, 2, 0, true, "expect-text PATH TEXT"}},
        {"expect-pref", {Kind::ExpectPref, 2, 0, true, "expect-pref KEY VALUE"}},
        {"expect-scene", {Kind::ExpectScene, 1, 0, true, "expect-scene NAME"}},
        {"expect-log", {Kind::ExpectLog, 1, 0, true, "expect-log TEXT"}},
        {"expect-no-log", {Kind::ExpectNoLog, 1, 0, true, "expect-no-log TEXT"}},
        {"expect-timescale", {Kind::ExpectTimescale, 1, 0, false, "expect-timescale VALUE"}},
        {"set-pref", {Kind::SetPref, 3, 0, true, "set-pref KEY int|float|string VALUE"}},
        {"screenshot", {Kind::Screenshot, 1, 0, false, "screenshot PATH"}},
        {"log", {Kind::Log, 1, 0, true, "log TEXT"}},
        {"quit", {Kind::Quit, 0, 1, false, "quit [CODE]"}},
    };
    return commands;
}

// The rest of the line from token `from` on, as one text: quoted tokens lose their quotes,
// the spaces between tokens are kept as single spaces.
std::string Rest(const std::vector<std::string>& tokens, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < tokens.size(); ++i) out += (i > from ? " " : "") + tokens[i];
    return out;
}

// Declared early because BuildUntil calls it and is called by it.
bool Build(const std::vector<std::string>& tokens, ScriptCommand& c, std::string& error);

// Leaves out untouched on failure; what names the value at the start of the error.
bool Seconds(const std::string& text, double& out, std::string& error, const char* what) {
    auto n = Number(text);
    if (!n || *n < 0) {
        error = std::string(what) + " must be a number of seconds, 0 or more, not '" + text + "'";
        return false;
    }
    out = *n;
    return true;
}

// Tells a timeout from an argument by trying the line without its last token. "until expect-active
// Menu 5" still parses without the 5, so 5 is the timeout. "until expect-text Score 5" does not,
// so 5 is the expected text. "until expect-log loaded 3" waits for "loaded" with a timeout of 3;
// quoting "loaded 3" as one token makes the number part of the text.
bool BuildUntil(const std::vector<std::string>& tokens, ScriptCommand& c, std::string& error) {
    std::vector<std::string> condition(tokens.begin() + 1, tokens.end());
    // A trailing number is the timeout when what is left is still a whole expectation.
    if (condition.size() >= 3 || (condition.size() == 2 && condition[0] != "expect-timescale")) {
        if (auto t = Number(condition.back()); t && *t > 0) {
            std::vector<std::string> shorter(condition.begin(), condition.end() - 1);
            // A trial command, so a failed attempt leaves neither fields in c nor a message in
            // error.
            ScriptCommand probe;
            std::string ignored;
            if (Build(shorter, probe, ignored) && probe.IsExpectation()) {
                c.timeout = *t;
                condition = shorter;
            }
        }
    }
    // The inner command carries the line number and full text of the until line it came from.
    auto inner = std::make_shared<ScriptCommand>();
    inner->line = c.line;
    inner->text = c.text;
    if (!Build(condition, *inner, error)) return false;
    if (!inner->IsExpectation()) {
        error = "until waits for an expect-... form, not '" + condition[0] + "'";
        return false;
    }
    c.condition = inner;
    return true;
}

// tokens must hold at least the command name. On failure c may be partly filled and should be
// dropped.
bool Build(const std::vector<std::string>& tokens, ScriptCommand& c, std::string& error) {
    auto found = Commands().find(tokens[0]);
    if (found == Commands().end()) {
        error = "unknown command '" + tokens[0] + "'";
        return false;
    }
    const Grammar& g = found->second;
    c.kind = g.kind;
    int args = int(tokens.size()) - 1;
    // Too few arguments are refused for every command. Too many are let through for commands
    // ending in free text, and for until, whose tail is checked when its inner command is built.
    if (args < g.required ||
        (!g.restIsText && g.kind != Kind::Until && args > g.required + g.optional)) {
        error = "expected: " + std::string(g.usage);
        return false;
    }
    auto arg = [&](int i) -> const std::string& { return tokens[std::size_t(i) + 1]; };
    switch (g.kind) {
        case Kind::Wait:
        case Kind::WaitReal:
            return Seconds(arg(0), c.number, error, "the wait");
        case Kind::Frames: {
            auto n = Number(arg(0));
            if (!n || *n < 0 || *n != std::floor(*n)) {
                error = "frames takes a whole number, not '" + arg(0) + "'";
                return false;
            }
            c.number = *n;
            return true;
        }
        case Kind::Until:
            return BuildUntil(tokens, c, error);
        case Kind::Click:
        case Kind::ExpectActive:
        case Kind::ExpectInactive:
        case Kind::Screenshot:
            c.path = arg(0);
            return true;
        case Kind::Hold:
            c.path = arg(0);
            // The optional must hold a value before Seconds can write through it; emplace does the
            // same for key and axis below.
            c.seconds = 0;
            return Seconds(arg(1), *c.seconds, error, "the hold");
        case Kind::Tap: {
            auto x = Number(arg(0)), y = Number(arg(1));
            if (!x || !y) {
                error = "tap takes two numbers (reference-canvas pixels)";
                return false;
            }
            c.number = *x;
            c.number2 = *y;
            return true;
        }
        case Kind::Key:
            c.path = arg(0);
            // Without a duration, seconds is left as it was, which keeps a plain key press
            // distinct from one held for 0 seconds.
            if (args == 2) return Seconds(arg(1), c.seconds.emplace(), error, "the key's hold");
            return true;
        case Kind::Axis: {
            c.path = arg(0);
            auto v = Number(arg(1));
            if (!v || *v < -1 || *v > 1) {
                error = "an axis value lies in -1..1, not '" + arg(1) + "'";
                return false;
            }
            c.number = *v;
            if (args == 3) return Seconds(arg(2), c.seconds.emplace(), error, "the axis hold");
            return true;
        }
        case Kind::ExpectText:
        case Kind::ExpectPref:
            c.path = arg(0);
            // Token 0 is the command and token 1 the path, so the text starts at token 2. Runs of
            // spaces survive only inside quotes.
            c.value = Rest(tokens, 2);
            return true;
        case Kind::ExpectScene:
            c.path = Rest(tokens, 1);
            return true;
        case Kind::ExpectLog:
        case Kind::ExpectNoLog:
        case Kind::Log:
            c.value = Rest(tokens, 1);
            return true;
        case Kind::ExpectTimescale: {
            auto v = Number(arg(0));
            if (!v || *v < 0) {
                error = "a time scale is a number, 0 or more, not '" + arg(0) + "'";
                return false;
            }
            c.number = *v;
            return true;
        }
        case Kind::SetPref: {
            c.path = arg(0);
            c.type = arg(1);
            c.value = Rest(tokens, 3);
            // A string is taken as it stands. For the other types value keeps the text and number
            // gets the parsed result.
            if (c.type == "string") return true;
            auto v = Number(c.value);
            if (c.type == "float" && v) {
                c.number = *v;
                return true;
            }
            // The range is that of a 32-bit int, whose limits a double holds exactly. 1e3 passes
            // as 1000; 2.5 is refused.
            if (c.type == "int" && v && *v == std::floor(*v) && *v >= -2147483648.0 &&
                *v <= 2147483647.0) {
                c.number = *v;
                return true;
            }
            error = c.type == "int" || c.type == "float"
                        ? "'" + c.value + "' is not a valid " + c.type
                        : "set-pref takes int, float or string, not '" + c.type + "'";
            return false;
        }
        case Kind::Quit: {
            if (args == 0) return true;
            auto v = Number(arg(0));
            if (!v || *v < 0 || *v > 255 || *v != std::floor(*v)) {
                error = "quit takes an exit code 0..255, not '" + arg(0) + "'";
                return false;
            }
            c.number = *v;
            return true;
        }
    }
    return false;
}

}  // namespace

// All or nothing: one bad line gives no script at all, even when the lines before it were good.
std::optional<Script> ParseScript(const std::string& text, const std::string& file,
                                  std::string& error) {
    Script script{file, {}};
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // getline leaves the carriage return of Windows line endings, which would otherwise end up
        // in the stored text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t first = line.find_first_not_of(" \t");
        // Skipped lines still count, so reported numbers match the file. A # starts a comment only
        // as the first character after the indent; later in a line it is ordinary text.
        if (first == std::string::npos || line[first] == '#') continue;
        std::vector<std::string> tokens;
        std::string problem;
        ScriptCommand c;
        c.line = number;
        c.text = line.substr(first);
        if (!Tokenize(line, tokens, problem) || !Build(tokens, c, problem)) {
            error = "script " + file + ":" + std::to_string(number) + ": " + problem;
            return std::nullopt;
        }
        script.commands.push_back(std::move(c));
    }
    return script;
}

std::optional<Script> LoadScript(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "script " + file + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file is not an error: it gives a script with no commands.
    text << in.rdbuf();
    return ParseScript(text.str(), file, error);
}

}  // namespace engine
