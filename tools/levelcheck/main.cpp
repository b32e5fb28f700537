// levelcheck: rides levels headless (no window, no GL) with the autopilot on the bike and
// says for each whether it was completed, its time against its par, the deaths, the coins
// and the CPU time of its frames. A level not completed within three times its par fails;
// the exit status is 1 when any level failed, 2 for a bad command line.
//
//   levelcheck                 every level of every playable mode
//   levelcheck --level 1-2     mode 1, level 2 (may be given more than once)
//   levelcheck --vehicle 3     ride the catalogue's vehicle 3 (default 1)
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/GameSettings.h"
#include "tools/levelcheck/LevelRun.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

bool ParseInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end;
}

// "M-L": mode M, level L, both from 1.
bool ParseLevel(std::string_view text, std::pair<int, int>& level) {
    const auto dash = text.find('-');
    return dash != std::string_view::npos && ParseInt(text.substr(0, dash), level.first) &&
           ParseInt(text.substr(dash + 1), level.second) && level.first >= 1 && level.second >= 1;
}

int Usage(const std::string& why) {
    std::fprintf(stderr, "levelcheck: %s\nusage: levelcheck [--level M-L]... [--vehicle N]\n",
                 why.c_str());
    return kUsage;
}

std::vector<std::pair<int, int>> EveryLevel() {
    std::vector<std::pair<int, int>> levels;
    for (const auto& mode : GameSettings::Instance().Configuration().levelsConfig.modesDetail) {
        if (mode.isComingSoon) continue;
        for (int k = 1; k <= mode.totalLevels; ++k) levels.emplace_back(mode.id, k);
    }
    return levels;
}

void Report(const LevelRun& run, const LevelRun::Result& r) {
    std::printf("level %d-%d", run.mode, run.level);
    if (r.frames == 0) {
        // Never ridden: the file itself is at fault.
        std::printf(": NOT COMPLETED - %s\n", r.why.c_str());
    } else {
        std::printf(" \"%s\": %s in %.1f s (par %.0f s, limit %.0f s)", r.name.c_str(),
                    r.completed ? "completed" : "NOT COMPLETED", double(r.seconds),
                    double(r.parTime), double(r.parTime * LevelRun::parLimit));
        if (!r.completed)
            std::printf(" - %s; the bike got %.0f m along the %.0f m racing line", r.why.c_str(),
                        double(r.reached), double(r.lineLength));
        std::printf(
            "\n  deaths %d, coins %d of %d, frame CPU mean %.2f ms, p99 %.2f ms (%d frames)\n",
            r.deaths, r.coins, r.coinsPlaced, r.meanFrameMs, r.p99FrameMs, r.frames);
    }
    for (const std::string& goal : r.goalsLeft) std::printf("  goal left: %s\n", goal.c_str());
    for (const std::string& error : r.errors) std::printf("  error: %s\n", error.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<int, int>> levels;
    int vehicle = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "--level" || arg == "--vehicle") && i + 1 >= argc)
            return Usage(std::string(arg) + " needs a value");
        if (arg == "--level") {
            std::pair<int, int> level;
            if (!ParseLevel(argv[++i], level))
                return Usage("--level takes M-L (mode and level from 1), not '" +
                             std::string(argv[i]) + "'");
            levels.push_back(level);
        } else if (arg == "--vehicle") {
            if (!ParseInt(argv[++i], vehicle) || vehicle < 1)
                return Usage("--vehicle takes a vehicle number from 1, not '" +
                             std::string(argv[i]) + "'");
        } else {
            return Usage("unknown argument '" + std::string(arg) + "'");
        }
    }
    if (!GameSettings::Load()) {
        std::fprintf(stderr, "levelcheck: the settings asset does not load (see above)\n");
        return kFailed;
    }
    // From here the log's errors are gathered per level and printed with its report.
    engine::Log::SetEchoToStderr(false);
    if (levels.empty()) levels = EveryLevel();

    int failed = 0;
    for (const auto& [mode, level] : levels) {
        const LevelRun run{mode, level, vehicle};
        const LevelRun::Result result = run.Ride();
        Report(run, result);
        if (!result.completed) ++failed;
    }
    std::printf("%zu level(s), %d failed\n", levels.size(), failed);
    return failed ? kFailed : 0;
}
