#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::test {

// A fresh headless engine at 60 frames a second for every test, with the log captured
// (and kept off stderr: tests provoke errors on purpose).
class EngineTest : public ::testing::Test {
public:
    EngineTest() {
        Log::SetEchoToStderr(false);
        logId_ =
            Log::AddListener([this](LogLevel, std::string_view line) { log.emplace_back(line); });
        engine =
            std::make_unique<Engine>(EngineOptions{.headless = true, .fixedFrameTime = 1.0f / 60});
    }
    ~EngineTest() override {
        engine.reset();
        Log::RemoveListener(logId_);
        Log::SetEchoToStderr(true);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    // Frames until that much scaled game time has passed (a little more, never less); the
    // time scale must be above 0.
    void RunFor(double seconds) {
        const double until = Time::time() + seconds;
        while (Time::time() < until) engine->Step();
    }
    int CountLogged(std::string_view text) const {
        int n = 0;
        for (const std::string& line : log) n += line.find(text) != std::string::npos;
        return n;
    }
    bool Logged(std::string_view text) const { return CountLogged(text) > 0; }

    // Declared before the engine, so components that write here at shutdown still can.
    std::vector<std::string> journal;
    std::vector<std::string> log;
    std::unique_ptr<Engine> engine;

private:
    int logId_ = 0;
};

}  // namespace engine::test
