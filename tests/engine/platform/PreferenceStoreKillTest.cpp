#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace engine {
namespace {

using test::TempDir;

constexpr int kKills = 50;
// From "killed while starting up" to a few hundred writes in.
constexpr int kMaxDelayMicroseconds = 30000;

unsigned ChooseSeed() {
    if (const char* fixed = std::getenv("SKYSTUNT_TEST_SEED")) return unsigned(std::stoul(fixed));
    return std::random_device{}();
}

// Starts the writer with its stdout on a pipe, kills it after `delay` (counted from its
// first reported write when `afterFirstWrite`) and returns the complete lines it reported.
std::vector<std::string> RunAndKill(const std::string& dataDir, int round,
                                    std::chrono::microseconds delay, bool afterFirstWrite) {
    int fds[2];
    EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string program = PREFS_WRITER_PATH, dir = dataDir, roundText = std::to_string(round);
    char* argv[] = {program.data(), dir.data(), roundText.data(), nullptr};
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    EXPECT_EQ(spawned, 0) << program;
    if (spawned != 0) {
        close(fds[0]);
        return {};
    }

    std::string output;
    char buffer[65536];
    // A slow start (a checked build on a busy machine) can outlast every delay counted from
    // the spawn; these rounds wait for the writing itself. A writer that exits ends the read.
    while (afterFirstWrite && output.find('\n') == std::string::npos) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        output.append(buffer, size_t(n));
    }
    std::this_thread::sleep_for(delay);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // A writer that stopped by itself (it could not open the store) is a failure too.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, size_t(n));
    close(fds[0]);
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = output.find('\n', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(output.substr(start, end - start));
    return lines;
}

TEST(PreferenceStoreKill, EveryReportedWriteSurvivesSigkill) {
    const unsigned seed = ChooseSeed();
    std::printf("kill test seed %u (SKYSTUNT_TEST_SEED=%u repeats it)\n", seed, seed);
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);

    TempDir dir;
    std::vector<std::string> reported;
    for (int round = 0; round < kKills; ++round) {
        auto lines = RunAndKill(dir.path().string(), round,
                                std::chrono::microseconds(delay(random)), round % 2 == 1);
        reported.insert(reported.end(), lines.begin(), lines.end());
    }
    std::printf("%zu writes reported across %d kills\n", reported.size(), kKills);
    ASSERT_FALSE(reported.empty()) << "no writer got as far as one write";

    auto store = PreferenceStore::Open(dir.path().string());
    ASSERT_TRUE(store->IsPersistent());
    std::map<std::string, std::string> stored;
    for (const PreferenceEntry& entry : store->Entries())
        stored[entry.key] = entry.type + "\t" + entry.value;
    int missing = 0;
    for (const std::string& line : reported) {
        const size_t tab = line.find('\t');
        auto it = stored.find(line.substr(0, tab));
        if (it == stored.end() || it->second != line.substr(tab + 1)) {
            if (++missing <= 10) ADD_FAILURE() << "lost or changed: " << line;
        }
    }
    EXPECT_EQ(missing, 0);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
            << entry.path();
}

}  // namespace
}  // namespace engine
