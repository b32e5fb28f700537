#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelinePlayer.h"
#include "engine/timeline/TimelineSystem.h"
#include "tests/support/EngineFixture.h"

namespace engine::test {

// The engine fixture with the timeline and camera systems and a player whose notifications
// and signals go into the journal as "played", "paused", "stopped" and "signal NAME @ F"
// (F: frames since the test began playing).
class TimelineTest : public EngineTest {
protected:
    TimelineTest() {
        engine->AddSystem<TimelineSystem>();
        engine->AddSystem<CameraSystem>();
        asset = std::make_shared<TimelineAsset>("Test");
        director = &GameObject::Create("Director").AddComponent<TimelinePlayer>(asset);
        director->played.AddListener([this] { journal.push_back("played"); });
        director->paused.AddListener([this] { journal.push_back("paused"); });
        director->stopped.AddListener([this] { journal.push_back("stopped"); });
        director->signalFired.AddListener([this](const std::string& name) {
            journal.push_back("signal " + name + " @ " +
                              std::to_string(Time::frameCount() - startFrame));
        });
    }
    ~TimelineTest() override { Time::SetTimeScale(1); }

    // Plays between frames: the next frame is the first to move the time on.
    void Play() {
        startFrame = Time::frameCount();
        director->Play();
    }
    int Count(const std::string& entry) const {
        return int(std::count(journal.begin(), journal.end(), entry));
    }

    std::shared_ptr<TimelineAsset> asset;
    TimelinePlayer* director = nullptr;
    long startFrame = 0;
};

}  // namespace engine::test
