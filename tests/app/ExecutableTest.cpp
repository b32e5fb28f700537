// The executable as a player and CI run it: flags, the store it leaves, start-up faults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/PreferenceStore.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TempDir.h"

namespace {

// The build has to define this macro as the path of the game's binary.
const std::string kGame = SKYSTUNT_EXECUTABLE;

// GoogleTest makes a new fixture for each test, so a test starts with its own data directory,
// while the runs inside one test share it and see what earlier runs stored.
class Executable : public ::testing::Test {
protected:
    engine::test::TempDir data;
    engine::test::ProcessResult Run(std::vector<std::string> args,
                                    std::vector<std::string> env = {}) {
        // Added to each run, which keeps the tests away from a player's real store.
        args.push_back("--data-dir");
        args.push_back(data.path().string());
        return engine::test::RunProcess(kGame, args, env);
    }
};

TEST_F(Executable, AHeadlessRunGrantsTheStartingCoinsOnce) {
    ASSERT_EQ(Run({"--headless", "--frames", "60"}).exitCode, 0);
    // The dump is a second process, so it shows what the first run really left on disk.
    engine::test::ProcessResult dump = Run({"--prefs-dump"});
    ASSERT_EQ(dump.exitCode, 0);
    EXPECT_NE(dump.out.find("CurrencyInitialized\tint\t1\n"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("Coin\tint\t1000\n"), std::string::npos) << dump.out;
    ASSERT_EQ(Run({"--headless", "--frames", "5"}).exitCode, 0);
    // Comparing the whole dump also catches a second start that changes some entry other than the
    // coins.
    EXPECT_EQ(Run({"--prefs-dump"}).out, dump.out) << "a second start grants nothing";
}

TEST_F(Executable, ACorruptStoreIsMovedAsideAndAFreshOneStarted) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the game starts.
    std::ofstream(data / "prefs.sqlite3") << "this is not a database, just some bytes";
    engine::test::ProcessResult run = Run({"--headless", "--frames", "2"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("moved to"), std::string::npos) << run.err;
    int aside = 0;
    // Each comparison adds 0 or 1, so the sum is the number of files moved aside.
    for (auto& entry : std::filesystem::directory_iterator(data.path()))
        aside += entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-");
    EXPECT_EQ(aside, 1);
    EXPECT_NE(Run({"--prefs-dump"}).out.find("CurrencyInitialized\tint\t1"), std::string::npos);
}

TEST_F(Executable, BadCommandLinesExitWithTwoAndOneLine) {
    // The parser takes any scene name that is not empty, so the third case is refused later, yet
    // must end in the same way as the first two.
    for (auto args : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"--frames", "abc"}, {"--headless", "--scene", "NoSuchScene"}}) {
        engine::test::ProcessResult r = Run(args);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        // Exactly one newline means that no log output may reach the error stream either.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    engine::test::ProcessResult help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* flag : {"--headless", "--frames", "--seconds", "--dt", "--scene", "--data-dir",
                             "--ram-mb", "--screenshot", "--log-file", "--prefs-dump", "--help"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
}

TEST_F(Executable, AMissingSettingsAssetStopsTheGameWithAReason) {
    engine::test::TempDir emptyAssets;
    // The variable points the game at an empty directory. Exit code 1 stands for a failed start or
    // script here, 2 for a bad command line.
    engine::test::ProcessResult r =
        Run({"--headless", "--frames", "1"}, {"SKYSTUNT_ASSETS=" + emptyAssets.path().string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Objects/GameSettings"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("settings asset could not be loaded"), std::string::npos);
}

TEST_F(Executable, ThePrefsDumpKeepsOneEntryPerLine) {
    // Stored text may hold anything; the dump must stay one entry a line.
    engine::PreferenceStore::Open(data.path().string())->SetString("Note", "a\tb\nc\\d");
    engine::test::ProcessResult dump = Run({"--prefs-dump"});
    // The tab, newline and backslash in the value come out as two characters each, while the real
    // tabs separate the fields. The exact match also shows that a dump grants no starting coins.
    EXPECT_EQ(dump.out, "Note\tstring\ta\\tb\\nc\\\\d\n");
}

TEST_F(Executable, AScriptThatFailsNamesItsFileAndLineAndExitsWithOne) {
    const std::string script = data / "check.script";
    // The first line succeeds, so the 2 in the message shows that lines count from 1.
    std::ofstream(script) << "wait 0.1\nexpect-active No/Such/Object\n";
    engine::test::ProcessResult r = Run({"--headless", "--script", script});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("script " + script + ":2: expected No/Such/Object active"),
              std::string::npos)
        << r.err;
    // Opening the file again empties it, so the earlier script is gone.
    std::ofstream(script) << "wait 0.1\nfly to the moon\n";
    r = Run({"--headless", "--script", script});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("script " + script + ":2: unknown command 'fly'"), std::string::npos);
}

}  // namespace
