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

// Destroys other objects and components from its own OnDestroy, as a manager tearing down
// what it made would: the engine may be releasing those targets in the same pass.
class Dismantler : public engine::Component {
public:
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Component> component;
    void OnDestroy() override {
        if (object) engine::Destroy(*object);
        if (component) engine::Destroy(*component);
    }
};
