#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Prefs.h"

// A fresh headless engine at 60 frames a second, an empty in-memory preference store, and
// the log captured, for every test.
class GameTest : public ::testing::Test {
protected:
    GameTest() {
        engine::Log::SetEchoToStderr(false);
        logId_ = engine::Log::AddListener(
            [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        store = engine::PreferenceStore::OpenInMemory();
        engine::Prefs::Use(store.get());
        engine = std::make_unique<engine::Engine>(
            engine::EngineOptions{.headless = true, .fixedFrameTime = 1.0f / 60});
    }
    ~GameTest() override {
        engine.reset();
        engine::Prefs::Use(nullptr);
        store.reset();
        engine::Log::RemoveListener(logId_);
        engine::Log::SetEchoToStderr(true);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    // Frames until that much scaled game time has passed (a little more, never less); the
    // time scale must be above 0.
    void RunFor(double seconds) {
        const double until = engine::Time::time() + seconds;
        while (engine::Time::time() < until) engine->Step();
    }
    bool Logged(std::string_view text) const {
        for (const std::string& line : log)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    int CountLogged(std::string_view text) const {
        int n = 0;
        for (const std::string& line : log) n += line.find(text) != std::string::npos;
        return n;
    }

    std::unique_ptr<engine::PreferenceStore> store;
    std::unique_ptr<engine::Engine> engine;
    std::vector<std::string> log;

private:
    int logId_ = 0;
};
