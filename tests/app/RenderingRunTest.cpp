// The executable's window, renderer and screenshots, as CI runs them: no display, no GPU.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/RunProcess.h"
#include "tests/support/TempDir.h"
#include "tools/imagecheck/ImageCheck.h"

namespace {

const std::string kGame = SKYSTUNT_EXECUTABLE;

class RenderingRun : public ::testing::Test {
protected:
    engine::test::TempDir data;
    engine::test::ProcessResult Run(std::vector<std::string> args,
                                    std::vector<std::string> env = {}) {
        args.push_back("--data-dir");
        args.push_back((data.path() / "saves").string());
        return engine::test::RunProcess(kGame, args, env);
    }
    // The executable's own one-line reasons (the log may say more above them).
    static int ErrorLines(const std::string& err) {
        int lines = 0;
        for (std::size_t at = 0; (at = err.find("skystunt: ", at)) != std::string::npos; ++at)
            lines += at == 0 || err[at - 1] == '\n';
        return lines;
    }
};

// The dummy video driver has no GL at all: a run that opened a window or a context would
// fail on it.
TEST_F(RenderingRun, APlainHeadlessRunOpensNoWindowAndNoGlContext) {
    engine::test::ProcessResult r = Run(
        {"--headless", "--scene", "RenderShowcase", "--frames", "5"}, {"SDL_VIDEODRIVER=dummy"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(RenderingRun, AHeadlessScreenshotIsAWindowSizedPicture) {
    std::string shot = data / "shot.png";
    engine::test::ProcessResult r =
        Run({"--headless", "--scene", "BenchReference", "--frames", "3", "--screenshot", shot});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string error;
    auto facts = imagecheck::AnalyseFile(shot, error);
    ASSERT_TRUE(facts) << error;
    EXPECT_EQ(facts->width, 1280);
    EXPECT_EQ(facts->height, 720);
    EXPECT_EQ(imagecheck::Shortfall(*facts, {}), "") << "2,001 cubes on a dark ground";
}

struct StartFault {
    std::string name;
    std::vector<std::string> env;
    std::string message;
};

// Without the GL the renderer needs, one line says why and the run stops with 1.
TEST_F(RenderingRun, NoUsableGlContextIsOneLineAndExitCodeOne) {
    const StartFault faults[] = {
        {"GL older than 3.3", {"MESA_GL_VERSION_OVERRIDE=3.0"}, "OpenGL 3.3"},
        {"a video driver without GL", {"SDL_VIDEODRIVER=dummy"}, "OpenGL 3.3"},
    };
    for (const StartFault& f : faults) {
        SCOPED_TRACE(f.name);
        engine::test::ProcessResult r =
            Run({"--headless", "--frames", "2", "--screenshot", data / "never.png"}, f.env);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(f.message), std::string::npos) << r.err;
        EXPECT_EQ(ErrorLines(r.err), 1) << r.err;
        EXPECT_FALSE(std::filesystem::exists(data / "never.png"));
    }
}

TEST_F(RenderingRun, AScreenshotIntoAMissingFolderIsRefusedBeforeTheRun) {
    engine::test::ProcessResult r =
        Run({"--headless", "--frames", "2", "--screenshot", data / "no/such/folder/shot.png"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(ErrorLines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("no/such/folder/shot.png"), std::string::npos) << r.err;
}

TEST_F(RenderingRun, StatsReportFramesDrawCallsAndCpuTime) {
    engine::test::ProcessResult r = Run({"--headless", "--scene", "BenchReference", "--frames",
                                         "20", "--screenshot", data / "s.png", "--stats"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* figure : {"fps mean", "p50", "p99", "draw calls 1.0 a frame", "CPU frame ms"})
        EXPECT_NE(r.out.find(figure), std::string::npos) << figure << " in " << r.out;
}

// With a renderer, the garage's list and the level cards take their pictures of the bikes
// and the courses in the middle of the menu scene, and the menu carries on round them.
TEST_F(RenderingRun, TheMenusTakeTheirPicturesAndCarryOn) {
    const std::string script = data / "pictures.script";
    std::ofstream(script) << "until expect-active Canvas/MainMenu/Column/button_Play 5\n"
                             "wait-real 1\n"
                             "click Canvas/MainMenu/Column/button_Play\n"
                             "until expect-active \"Canvas/ModeSelection/scrollRect_Modes/"
                             "Viewport/Content/Mode 1\" 5\n"
                             "wait-real 1\n"
                             "click \"Canvas/ModeSelection/scrollRect_Modes/Viewport/Content/"
                             "Mode 1\"\n"
                             "until expect-active \"Canvas/LevelSelection/scrollRect_Levels/"
                             "Viewport/Content/Level 1/image_CoursePane/image_Course\" 10\n"
                             "frames 5\n";
    const std::string shot = data / "levels.png";
    engine::test::ProcessResult r = Run({"--headless", "--scene", "Menu", "--ads-fill", "0",
                                         "--script", script, "--screenshot", shot});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string error;
    auto facts = imagecheck::AnalyseFile(shot, error);
    ASSERT_TRUE(facts) << error;
    EXPECT_EQ(imagecheck::Shortfall(*facts, {}), "");
}

}  // namespace
