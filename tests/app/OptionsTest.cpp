/*
 * Checks the command-line parser mainly through two tables, one of command lines it must accept
 * and one of those it must refuse. An accepted row is compared as a whole options object, so a
 * flag that also disturbs another field fails; a refused row must give one line of error and
 * untouched default options. The other tests cover the priority of help, the argv form, and the
 * agreement between the help text and the parser. PrintTo stands in namespace app, outside the
 * unnamed one, because GoogleTest finds it through the namespace of its argument.
 */
#include "app/Options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace app {

// Failure messages show which fields differ.
void PrintTo(const AppOptions& o, std::ostream* out) {
    // Takes any optional whose value can be streamed. An unset field prints as "unset", which
    // keeps it apart from a field set to 0.
    auto opt = [](const auto& v) {
        std::ostringstream s;
        if (v) {
            s << *v;
        } else {
            s << "unset";
        }
        return s.str();
    };
    *out << "{headless=" << o.headless << " frames=" << opt(o.frames)
         << " seconds=" << opt(o.seconds) << " dt=" << opt(o.dt) << " scene='" << o.scene
         << "' dataDir='" << o.dataDir << "' ramMb=" << opt(o.ramMb) << " screenshot='"
         << o.screenshotPath << "' logFile='" << o.logFilePath << "' prefsDump=" << o.prefsDump
         << " stats=" << o.stats << " script='" << o.scriptPath
         << "' scriptTimeout=" << opt(o.scriptTimeout) << " adsFill=" << opt(o.adsFill)
         << " adsLatency=" << opt(o.adsLatency) << " autopilot=" << o.autopilot << " window="
         << (o.window ? std::to_string(o.window->width) + "x" + std::to_string(o.window->height)
                      : std::string("unset"))
         << "}";
}

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Outcome = OptionsResult::Outcome;
using Args = std::vector<std::string>;

// Starts from the defaults and lets the callable change them, so a row names only the fields its
// flags should alter.
template <typename Set>
AppOptions With(Set set) {
    AppOptions options;
    set(options);
    return options;
}

// The expected value is complete: fields that a row does not mention must still hold their
// defaults.
struct GoodCase {
    Args args;
    AppOptions expected;
};

TEST(AppOptionsTest, AcceptsEveryFlagInBothForms) {
    // The empty command line comes first: it is valid and gives the defaults. Most flags with a
    // value appear in the form with a space, the form with '=', or both, and the seconds rows show
    // that a leading point and an exponent are accepted.
    const GoodCase cases[] = {
        {{}, AppOptions{}},
        {{"--headless"}, With([](AppOptions& o) { o.headless = true; })},
        {{"--prefs-dump"}, With([](AppOptions& o) { o.prefsDump = true; })},
        {{"--stats"}, With([](AppOptions& o) { o.stats = true; })},
        {{"--autopilot"}, With([](AppOptions& o) { o.autopilot = true; })},
        {{"--frames", "120"}, With([](AppOptions& o) { o.frames = 120; })},
        {{"--frames=120"}, With([](AppOptions& o) { o.frames = 120; })},
        {{"--seconds", "2.5"}, With([](AppOptions& o) { o.seconds = 2.5; })},
        {{"--seconds=.5"}, With([](AppOptions& o) { o.seconds = 0.5; })},
        {{"--seconds", "1e-3"}, With([](AppOptions& o) { o.seconds = 0.001; })},
        {{"--dt", "1"}, With([](AppOptions& o) { o.dt = 1.0; })},
        {{"--dt=0.02"}, With([](AppOptions& o) { o.dt = 0.02; })},
        {{"--scene", "Menu"}, With([](AppOptions& o) { o.scene = "Menu"; })},
        {{"--scene=Level 3"}, With([](AppOptions& o) { o.scene = "Level 3"; })},
        {{"--data-dir", "/tmp/saves"}, With([](AppOptions& o) { o.dataDir = "/tmp/saves"; })},
        // Only the first '=' separates the flag from its value.
        {{"--data-dir=/tmp/a=b"}, With([](AppOptions& o) { o.dataDir = "/tmp/a=b"; })},
        // A value may start with a single dash; only "--" marks the next flag.
        {{"--screenshot", "-shot.png"},
         With([](AppOptions& o) { o.screenshotPath = "-shot.png"; })},
        {{"--ram-mb", "2048"}, With([](AppOptions& o) { o.ramMb = 2048; })},
        {{"--script", "t.txt", "--script-timeout=60"}, With([](AppOptions& o) {
             // One row mixes both forms, so the parser must step over "t.txt" as a value before it
             // reads the next flag.
             o.scriptPath = "t.txt";
             o.scriptTimeout = 60;
         })},
        // Both ends of the advert network's ranges are allowed: no fill, no delay.
        {{"--ads-fill", "0", "--ads-latency=0"}, With([](AppOptions& o) {
             // A 0 given by the player has to be stored as 0 and stay distinct from an unset
             // field, which the comparison would report.
             o.adsFill = 0;
             o.adsLatency = 0;
         })},
        {{"--ads-fill=1", "--ads-latency", "2.5"}, With([](AppOptions& o) {
             // 1 is the top of the fill range; the latency may go up to 60, so 2.5 lies well
             // inside it.
             o.adsFill = 1;
             o.adsLatency = 2.5;
         })},
        {{"--log-file=run.log"}, With([](AppOptions& o) { o.logFilePath = "run.log"; })},
        {{"--window", "2400x1080"}, With([](AppOptions& o) {
             // The width comes first, then the height.
             o.window = WindowSize{2400, 1080};
         })},
        {{"--window=64x8192"}, With([](AppOptions& o) {
             // 64 and 8192 are the smallest and largest sizes allowed, and both ends count as
             // inside the range.
             o.window = WindowSize{64, 8192};
         })},
        // The last of a repeated flag wins.
        {{"--frames", "1", "--frames=5"}, With([](AppOptions& o) { o.frames = 5; })},
        {{"--scene", "A", "--scene", "B"}, With([](AppOptions& o) { o.scene = "B"; })},
        {{"--headless", "--frames", "600", "--dt=0.0166", "--seconds", "30", "--scene", "Menu",
          "--data-dir", "d", "--ram-mb=512", "--screenshot", "s.png", "--log-file", "l.txt",
          "--prefs-dump", "--stats"},
         With([](AppOptions& o) {
             // This long row sets many fields at once, so a value that lands in a neighbour's
             // field or swallows the next flag shows up. The order of the assignments does not
             // matter.
             o.headless = true;
             o.frames = 600;
             o.dt = 0.0166;
             o.seconds = 30;
             o.scene = "Menu";
             o.dataDir = "d";
             o.ramMb = 512;
             o.screenshotPath = "s.png";
             o.logFilePath = "l.txt";
             o.prefsDump = true;
             o.stats = true;
         })},
    };
    for (const GoodCase& c : cases) {
        // Puts the row's arguments into any failure message, since the checks below are the same
        // for all rows.
        SCOPED_TRACE(::testing::PrintToString(c.args));
        OptionsResult result = ParseAppOptions(c.args);
        EXPECT_EQ(result.outcome, Outcome::Run) << result.error;
        EXPECT_EQ(result.error, "");
        // Numbers are compared exactly: the text "0.0166" must be read as the very double that the
        // literal 0.0166 gives, not merely one close to it.
        EXPECT_EQ(result.options, c.expected);
    }
}

// A row may leave out the end of the message, such as the allowed range or the "(see --help)" that
// follows a missing value.
struct BadCase {
    Args args;
    std::string message;  // a part of the expected error
};

// The rows also fix how flags and values are told apart. In "--frames --headless" the second word
// starts with two dashes, so it is the next flag and the value is missing; an empty value counts
// as missing in both forms. "--ads-latency -1" does take -1 as its value and refuses it for its
// range. Flag names are case-sensitive, and there is no short form of help.
TEST(AppOptionsTest, RefusesBadCommandLinesWithOneLine) {
    // A number must use up its whole text, so "12x", " 5" and "5=6" are refused, not read in part.
    // 99999999999 is too big for 32 bits and must not wrap. For seconds, 1e999 is beyond the
    // largest double (about 1.8e308) and 1e-400 is so small that it would become 0; "inf", "nan"
    // and "0x10", which strtod would read, are refused too. In a window size 32 is under the
    // minimum of 64, 9000 is over 8192, and the separator is a small x.
    const BadCase cases[] = {
        {{"--bogus"}, "unknown flag '--bogus'"},
        {{"--bogus=1"}, "unknown flag '--bogus'"},
        {{"--Headless"}, "unknown flag '--Headless'"},
        {{"-h"}, "unknown flag '-h'"},
        {{"--"}, "unknown flag '--'"},
        {{"level1"}, "unexpected argument 'level1'"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--stats=1"}, "--stats takes no value"},
        {{"--autopilot=on"}, "--autopilot takes no value"},
        {{"--ads-fill", "1.5"}, "--ads-fill expects a number from 0 to 1, got '1.5'"},
        {{"--ads-latency", "-1"}, "--ads-latency expects a number from 0 to 60, got '-1'"},
        {{"--frames"}, "--frames needs a value (N)"},
        {{"--window", "1280"}, "--window expects WIDTHxHEIGHT"},
        {{"--window", "1280x"}, "--window expects WIDTHxHEIGHT"},
        {{"--window", "x720"}, "--window expects WIDTHxHEIGHT"},
        {{"--window", "1280X720"}, "--window expects WIDTHxHEIGHT"},
        {{"--window", "32x720"}, "--window expects WIDTHxHEIGHT, each from 64 to 8192 pixels"},
        {{"--window", "1280x9000"}, "--window expects WIDTHxHEIGHT"},
        {{"--window", "-1280x720"}, "--window expects WIDTHxHEIGHT"},
        {{"--window", "1280x720x2"}, "--window expects WIDTHxHEIGHT"},
        {{"--frames="}, "--frames needs a value (N)"},
        {{"--frames", "--headless"}, "--frames needs a value (N)"},
        {{"--scene", ""}, "--scene needs a value (NAME)"},
        {{"--data-dir="}, "--data-dir needs a value (DIR)"},
        {{"--frames", "abc"}, "--frames expects a positive integer, got 'abc'"},
        {{"--frames", "-3"}, "--frames expects a positive integer, got '-3'"},
        {{"--frames=0"}, "--frames expects a positive integer, got '0'"},
        {{"--frames", "12x"}, "--frames expects a positive integer, got '12x'"},
        {{"--frames", "1.5"}, "--frames expects a positive integer, got '1.5'"},
        {{"--frames", " 5"}, "--frames expects a positive integer, got ' 5'"},
        {{"--frames", "99999999999"}, "--frames expects a positive integer"},
        {{"--frames=5=6"}, "--frames expects a positive integer, got '5=6'"},
        {{"--ram-mb", "1e3"}, "--ram-mb expects a positive integer"},
        {{"--seconds", "abc"}, "--seconds expects a positive number, got 'abc'"},
        {{"--seconds", "-3"}, "--seconds expects a positive number, got '-3'"},
        {{"--seconds", "0"}, "--seconds expects a positive number"},
        {{"--seconds", "-0"}, "--seconds expects a positive number"},
        {{"--seconds", "1e999"}, "--seconds expects a positive number, got '1e999'"},
        {{"--seconds", "1e-400"}, "--seconds expects a positive number"},
        {{"--seconds", "inf"}, "--seconds expects a positive number"},
        {{"--seconds", "nan"}, "--seconds expects a positive number"},
        {{"--seconds", "12x"}, "--seconds expects a positive number, got '12x'"},
        {{"--seconds", "0x10"}, "--seconds expects a positive number"},
        {{"--dt", "1.5"}, "--dt expects a positive number no greater than 1, got '1.5'"},
        {{"--dt", "0"}, "--dt expects a positive number no greater than 1"},
        // The first fault is the one reported.
        {{"--frames", "x", "--bogus"}, "--frames expects a positive integer"},
        // Typed text is echoed escaped, so the message stays on one line.
        {{"--frames", "1\n2"}, "got '1\\x0a2'"},
        {{"--bad\nflag"}, "unknown flag '--bad\\x0aflag'"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        OptionsResult result = ParseAppOptions(c.args);
        EXPECT_EQ(result.outcome, Outcome::Error);
        EXPECT_THAT(result.error, HasSubstr(c.message));
        // A newline in the typed text would break the message in two; its byte is written as \x0a
        // instead, so "1", newline, "2" is shown as 1\x0a2.
        EXPECT_THAT(result.error, Not(HasSubstr("\n")));
        EXPECT_EQ(result.options, AppOptions{}) << "a refused command line yields no options";
    }
}

TEST(AppOptionsTest, HelpWinsOverEverythingElse) {
    // Faults stand both before and after the flag, so the parser may not give up at the first
    // fault without looking for --help in the rest.
    const Args cases[] = {
        {"--help"},
        {"--headless", "--help"},
        {"--bogus", "--help"},
        {"--help", "--frames", "abc"},
    };
    for (const Args& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        OptionsResult result = ParseAppOptions(args);
        EXPECT_EQ(result.outcome, Outcome::Help);
        EXPECT_EQ(result.error, "");
    }
    // With a value attached it is no longer a request for help but a fault, as with the other
    // switches.
    EXPECT_EQ(ParseAppOptions(Args{"--help=1"}).outcome, Outcome::Error);
}

TEST(AppOptionsTest, ReadsArgvAfterTheProgramName) {
    // The count of 4 includes the program name, which must be skipped; read as an argument,
    // "skystunt" would be refused as unexpected.
    const char* argv[] = {"skystunt", "--frames", "3", "--headless"};
    OptionsResult result = ParseAppOptions(4, argv);
    ASSERT_EQ(result.outcome, Outcome::Run) << result.error;
    EXPECT_EQ(result.options.frames, 3);
    EXPECT_TRUE(result.options.headless);
}

// Every flag in the help is one the parser knows, with the same need for a value, and
// every flag the executable promises is in the help.
TEST(AppOptionsTest, HelpListsExactlyWhatTheParserAccepts) {
    std::string help = AppOptionsHelp();
    std::istringstream lines(help);
    std::string line;
    // The usage line is taken off first, so the loop below starts after it.
    std::getline(lines, line);
    EXPECT_EQ(line, "usage: skystunt [flags]");

    std::vector<std::string> listed;
    while (std::getline(lines, line)) {
        // An entry starts with two spaces and the flag; headings and continued descriptions are
        // passed over.
        if (!line.starts_with("  --")) continue;
        std::istringstream words(line);
        std::string flag, argument;
        // For a flag with a value the second word is its placeholder, for a switch the first word
        // of its description. It stays empty when nothing follows the flag.
        words >> flag >> argument;
        listed.push_back(flag);
        SCOPED_TRACE(line);
        // Given alone, a flag reveals whether it needs a value: with nothing after it, one that
        // does must fail.
        OptionsResult alone = ParseAppOptions(Args{flag});
        // An argument is written in capitals ("N", "PATH"); a switch's meaning follows it
        // directly in lower case.
        bool takesValue = !argument.empty() && std::ranges::all_of(argument, [](char c) {
            // A placeholder must therefore be all capitals: a small letter, as in WIDTHxHEIGHT,
            // would make the flag count as a switch. An empty word would pass all_of, which is why
            // emptiness is tested first.
            return c >= 'A' && c <= 'Z';
        });
        if (takesValue) {
            // The placeholder in the error must be the one in the help: an entry "--frames N"
            // expects "--frames needs a value (N) (see --help)".
            EXPECT_EQ(alone.error, flag + " needs a value (" + argument + ") (see --help)");
        } else {
            // Asks only for the absence of an error, because --help is listed as well and ends in
            // Help, not Run.
            EXPECT_NE(alone.outcome, Outcome::Error) << alone.error;
        }
    }
    // The loop cannot notice a flag that the help leaves out, so the full list is checked here.
    // The order is free, but a missing, extra or repeated flag fails, and a new flag has to be
    // added to this list.
    EXPECT_THAT(listed, ::testing::UnorderedElementsAre(
                            "--headless", "--frames", "--seconds", "--dt", "--scene", "--data-dir",
                            "--ram-mb", "--screenshot", "--log-file", "--prefs-dump", "--stats",
                            "--script", "--script-timeout", "--ads-fill", "--ads-latency",
                            "--autopilot", "--window", "--help"));
}

}  // namespace
}  // namespace app
