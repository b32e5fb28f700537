#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

using CoreTest = engine::test::EngineTest;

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
