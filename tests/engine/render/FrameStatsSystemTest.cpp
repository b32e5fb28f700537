#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/FrameStatsSystem.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using FrameStatsSystemTest = test::EngineTest;

// A scene is activated after the frame that finished building it has drawn, so the load is
// timed to the end of the frame after that one; a second load of the same scene is timed
// on its own.
TEST_F(FrameStatsSystemTest, TimesEachSceneLoadToTheFirstFrameThatDrawsIt) {
    engine->scenes().Register("Quick", 0, [](Scene&) {});
    auto& stats =
        engine->AddSystem<FrameStatsSystem>(nullptr, &engine->scenes(), FrameStatsSystem::NowMs());
    EXPECT_NE(stats.Report().find("stats: no scene drawn"), std::string::npos);

    SceneManager::LoadSceneAsync("Quick");
    Frames(1);
    EXPECT_NE(stats.Report().find("Quick not shown"), std::string::npos) << stats.Report();
    Frames(1);
    const std::regex shown(R"(Quick first drawn \d+ ms after start; scene loads, asked to )"
                           R"(first frame drawn: Quick \d+ ms\n$)");
    EXPECT_TRUE(std::regex_search(stats.Report(), shown)) << stats.Report();

    SceneManager::LoadSceneAsync("Quick");
    Frames(2);
    EXPECT_TRUE(std::regex_search(stats.Report(), std::regex(R"(Quick \d+ ms, Quick \d+ ms\n$)")))
        << stats.Report();
}

}  // namespace
}  // namespace engine
