#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

// A headless engine at 60 frames a second, with the log captured.
class CoreTest : public ::testing::Test {
public:
    CoreTest() {
        engine::Log::SetEchoToStderr(false);
        logId_ = engine::Log::AddListener(
            [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        engine = std::make_unique<engine::Engine>(
            engine::EngineOptions{.headless = true, .fixedFrameTime = 1.0f / 60});
    }
    ~CoreTest() override {
        engine.reset();
        engine::Log::RemoveListener(logId_);
        engine::Log::SetEchoToStderr(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    bool Logged(std::string_view text) const {
        for (auto& line : log)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // Declared before the engine, so components that write here at shutdown still can.
    std::vector<std::string> journal;
    std::vector<std::string> log;
    std::unique_ptr<engine::Engine> engine;

private:
    int logId_ = 0;
};

// Writes "<label>.<Callback>" into a shared journal for every lifecycle call.
class Recorder : public engine::Component {
public:
    // everyPhase also notes FixedUpdate and LateUpdate, which most tables leave out.
    Recorder(std::vector<std::string>& journal, std::string label, bool everyPhase = false)
        : journal_(journal), label_(std::move(label)), everyPhase_(everyPhase) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (everyPhase_) Note("FixedUpdate");
    }
    void Update() override { Note("Update"); }
    void LateUpdate() override {
        if (everyPhase_) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::vector<std::string>& journal_;
    std::string label_;

private:
    bool everyPhase_;
    void Note(const char* what) { journal_.push_back(label_ + "." + what); }
};
