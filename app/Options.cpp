/*
 * Turns command-line arguments into an AppOptions, a request for help or a one-line error. The
 * parser splits an argument into name and value, finds the flag's row in a constant table and
 * calls that row's function, which checks the text and stores it in a Parsed object that lives for
 * one parse. A row function answers with the form it expected when it refuses a value, and the
 * parser builds the message around that answer. The outcome is chosen only after the last
 * argument: help first, then the first error, then the options.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string_view>

namespace app {
namespace {

struct Parsed {
    AppOptions options;
    // Kept apart from the options because it selects the outcome; the caller sees it only as
    // Outcome::Help.
    bool help = false;
};

// Stores one flag's value. Returns what the value should have looked like when it is
// unusable, or an empty string when it was taken.
using Apply = std::string (*)(Parsed&, std::string_view value);

struct Flag {
    std::string_view name;      // without the leading "--"
    std::string_view argument;  // empty for a switch
    std::string_view meaning;
    // A plain function pointer, so a row cannot carry captured state. The field it writes is
    // therefore a template argument of the function.
    Apply apply;
};

// The whole text must be the number. "12px" stops at the p and is refused, and so are "+5" and "
// 5", since from_chars skips neither a plus sign nor spaces. Empty text and a value too large for
// int come back as an error code.
std::optional<int> ToPositiveInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value <= 0) return std::nullopt;
    return value;
}

// from_chars also reads "inf" and "nan", and reports 1e999 as out of range; none of
// them is a usable count of seconds.
std::optional<double> ToNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The upper limit is included. An infinite max means no limit, because ToNumber has already
// refused infinite input.
std::optional<double> ToPositiveNumber(std::string_view text, double max) {
    std::optional<double> value = ToNumber(text);
    if (!value || *value <= 0 || *value > max) return std::nullopt;
    return value;
}

std::string Shortest(double value) {
    char text[32];
    auto [stop, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, stop) : std::string();
}

// Each field gives a separate function with the Apply signature. The value is ignored because the
// parser refuses one for a switch before calling.
template <bool AppOptions::*field>
std::string Switch(Parsed& parsed, std::string_view) {
    parsed.options.*field = true;
    return {};
}

template <std::optional<int> AppOptions::*field>
std::string PositiveInt(Parsed& parsed, std::string_view value) {
    std::optional<int> number = ToPositiveInt(value);
    if (!number) return "a positive integer";
    parsed.options.*field = number;
    return {};
}

// Zero is refused and max is accepted. With max 1.0, as for dt, both "0" and "1.5" are answered
// with "a positive number no greater than 1".
template <std::optional<double> AppOptions::*field,
          double max = std::numeric_limits<double>::infinity()>
std::string PositiveNumber(Parsed& parsed, std::string_view value) {
    std::optional<double> number = ToPositiveNumber(value, max);
    if (!number) {
        if (std::isinf(max)) return "a positive number";
        return "a positive number no greater than " + Shortest(max);
    }
    parsed.options.*field = number;
    return {};
}

// A number in min..max, both included.
template <std::optional<double> AppOptions::*field, double min, double max>
std::string NumberIn(Parsed& parsed, std::string_view value) {
    std::optional<double> number = ToNumber(value);
    // Unlike PositiveNumber, this accepts zero when min is 0, so a fill share of 0 can be asked
    // for.
    if (!number || *number < min || *number > max)
        return "a number from " + Shortest(min) + " to " + Shortest(max);
    parsed.options.*field = number;
    return {};
}

template <std::string AppOptions::*field>
std::string Text(Parsed& parsed, std::string_view value) {
    // Copied because the view points into the caller's argument strings, which the options may
    // outlive.
    parsed.options.*field = std::string(value);
    return {};
}

// "WIDTHxHEIGHT" in pixels, each from 64 to 8192 (a picture for a 19.5:9 phone is 2400x1080).
std::string Size(Parsed& parsed, std::string_view value) {
    constexpr int kMin = 64, kMax = 8192;
    // Splits at the first lowercase x: "2400x1080" gives 2400 and 1080, while "640x480x2" leaves
    // "480x2" for the height, which ToPositiveInt refuses. Without an x both sides stay empty.
    const std::size_t x = value.find('x');
    std::optional<int> width, height;
    if (x != std::string_view::npos) {
        width = ToPositiveInt(value.substr(0, x));
        height = ToPositiveInt(value.substr(x + 1));
    }
    // An empty side fails too, so a missing x, a side that is no number and a side out of range
    // share one message.
    auto fits = [](std::optional<int> side) { return side && *side >= kMin && *side <= kMax; };
    if (!fits(width) || !fits(height)) return "WIDTHxHEIGHT, each from 64 to 8192 pixels";
    parsed.options.window = WindowSize{*width, *height};
    return {};
}

std::string Help(Parsed& parsed, std::string_view) {
    parsed.help = true;
    return {};
}

// Every flag the executable understands; the parser and the help text both read only
// this table, so a new flag is one line here (and its field in AppOptions).
const Flag kFlags[] = {
    {"headless", "", "no visible window, silent audio, a fixed frame time of 1/60 s",
     Switch<&AppOptions::headless>},
    {"frames", "N", "quit after N frames", PositiveInt<&AppOptions::frames>},
    {"seconds", "S", "quit after S seconds of unscaled game time",
     PositiveNumber<&AppOptions::seconds>},
    {"dt", "S", "use a fixed frame time of S seconds (at most 1), so frame N is reproducible",
     PositiveNumber<&AppOptions::dt, 1.0>},
    {"scene", "NAME", "start in the scene NAME instead of the first one", Text<&AppOptions::scene>},
    {"data-dir", "DIR", "keep saves in DIR instead of $XDG_DATA_HOME/skystunt",
     Text<&AppOptions::dataDir>},
    {"ram-mb", "N", "behave as on a device with N MB of memory", PositiveInt<&AppOptions::ramMb>},
    {"screenshot", "PATH", "write a PNG of the last frame to PATH before quitting",
     Text<&AppOptions::screenshotPath>},
    {"log-file", "PATH", "also write the log to PATH", Text<&AppOptions::logFilePath>},
    {"prefs-dump", "", "print the preference store, sorted, as key<TAB>type<TAB>value",
     Switch<&AppOptions::prefsDump>},
    {"stats", "", "print fps (mean, p50, p99), draw calls and CPU frame time at exit (vsync off)",
     Switch<&AppOptions::stats>},
    {"script", "FILE", "drive the game from a script of taps, waits and expectations",
     Text<&AppOptions::scriptPath>},
    {"script-timeout", "S", "fail a script still running after S unscaled seconds (300)",
     PositiveNumber<&AppOptions::scriptTimeout>},
    {"ads-fill", "F", "the desktop advert network fills this share of requests, 0..1 (1)",
     NumberIn<&AppOptions::adsFill, 0.0, 1.0>},
    {"ads-latency", "S", "the desktop advert network answers after S seconds, 0..60 (0.5)",
     NumberIn<&AppOptions::adsLatency, 0.0, 60.0>},
    {"autopilot", "", "the bike rides the level's racing line by itself",
     Switch<&AppOptions::autopilot>},
    {"window", "SIZE",
     "open the window (or the offscreen picture) at SIZE, e.g. 2400x1080 (1280x720)", Size},
    {"help", "", "print this help and exit", Help},
};

// Names must match exactly, case included. The pointer refers to the static table, so it stays
// valid; null means no such flag.
const Flag* FindFlag(std::string_view name) {
    auto found = std::ranges::find(kFlags, name, &Flag::name);
    return found == std::end(kFlags) ? nullptr : &*found;
}

// Command-line text echoed in a message: quoted, with control characters escaped so
// that the message stays on one line whatever was typed.
std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as a control
        // character. As unsigned it is 195 and passes through unchanged.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::string FlagLabel(const Flag& flag) {
    std::string label = "--" + std::string(flag.name);
    if (!flag.argument.empty()) label += " " + std::string(flag.argument);
    return label;
}

}  // namespace

OptionsResult ParseAppOptions(const std::vector<std::string>& args) {
    Parsed parsed;
    std::string firstError;
    // Keeps the first message and drops later ones, so "--bogus --frames 0" reports only the
    // unknown flag.
    auto fail = [&firstError](std::string message) {
        if (firstError.empty()) firstError = std::move(message);
    };

    // Parsing goes on after an error so that a later --help is still seen.
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (!arg.starts_with("--")) {
            fail((arg.starts_with("-") ? "unknown flag " : "unexpected argument ") + Quoted(arg));
            continue;
        }
        size_t equals = arg.find('=');
        // The count leaves out the two dashes: in "--frames=60" the equals sign is at index 8, so
        // 6 characters are taken. A bare "--" gives an empty name, which matches no row.
        std::string_view name = arg.substr(2, equals == arg.npos ? arg.npos : equals - 2);
        const Flag* flag = FindFlag(name);
        if (!flag) {
            fail("unknown flag " + Quoted(arg.substr(0, equals)));
            continue;
        }
        std::string dashed = "--" + std::string(name);
        // Empty optional and empty text differ here: "--headless" has no value, while
        // "--headless=" has an empty one and is refused. Only the first equals sign splits, so a
        // path may contain others.
        std::optional<std::string_view> value;
        if (equals != arg.npos) value = arg.substr(equals + 1);

        if (flag->argument.empty()) {
            if (value) {
                fail(dashed + " takes no value");
            } else {
                flag->apply(parsed, {});
            }
            continue;
        }
        // "--frames --headless" is a forgotten value, not a frame count of "--headless".
        if (!value && i + 1 < args.size() && !std::string_view(args[i + 1]).starts_with("--")) {
            // Advancing i keeps the value from being read as the next argument. One leading dash
            // is allowed, so "--frames -5" takes "-5" and is refused by the flag's own check, with
            // a message that quotes it.
            value = args[++i];
        }
        // Covers a flag at the end of the line, one followed by another flag, "--frames=" and an
        // empty next argument. Row functions therefore get non-empty text for a flag that takes a
        // value.
        if (!value || value->empty()) {
            fail(dashed + " needs a value (" + std::string(flag->argument) + ")");
            continue;
        }
        std::string expected = flag->apply(parsed, *value);
        if (!expected.empty()) fail(dashed + " expects " + expected + ", got " + Quoted(*value));
    }

    OptionsResult result;
    if (parsed.help) {
        result.outcome = OptionsResult::Outcome::Help;
    } else if (!firstError.empty()) {
        result.outcome = OptionsResult::Outcome::Error;
        result.error = firstError + " (see --help)";
    } else {
        // Options leave the parser only on this path; with help or an error the result keeps its
        // default options, even if some flags were read.
        result.options = std::move(parsed.options);
    }
    return result;
}

OptionsResult ParseAppOptions(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseAppOptions(args);
}

std::string AppOptionsHelp() {
    // A first pass finds the longest label so that the meanings line up. That is "--script-timeout
    // S" with 18 characters, so "--help" gets 18 - 6 + 2 = 14 spaces. The subtraction cannot wrap,
    // since width is the maximum over the same rows.
    size_t width = 0;
    for (const Flag& flag : kFlags) width = std::max(width, FlagLabel(flag).size());

    std::string help = "usage: skystunt [flags]\n\nflags:\n";
    for (const Flag& flag : kFlags) {
        std::string label = FlagLabel(flag);
        help += "  " + label + std::string(width - label.size() + 2, ' ');
        help += std::string(flag.meaning) + "\n";
    }
    return help;
}

}  // namespace app
