#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/data/GameSettings.h"
#include "game/gameplay/ControllerManager.h"
#include "game/gameplay/Mission.h"
#include "game/gameplay/Objective.h"
#include "game/gameplay/SubObjective.h"
#include "tests/game/GameTestFixture.h"

// Fresh settings for every test, and builders for a mission's tree of goals as a level
// file lays it out: the mission, its "Primary Obj Container", objectives each with a
// "SubObjContainer" of sub-objectives.
class MissionTest : public GameTest {
protected:
    MissionTest() {
        GameSettings::Unload();
        settings = &GameSettings::Instance();
    }
    ~MissionTest() override {
        engine.reset();
        ControllerManager::instance.Reset();
        GameSettings::Unload();
        engine::Time::SetTimeScale(1);
    }

    PlayerConfiguration& Config() { return settings->Configuration().playerConfig; }
    GamePlayVariables& Run() { return settings->GameplayVariables(); }

    // An inactive mission with an empty container for its objectives; Wake activates it.
    Mission& BuildMission(const std::string& name = "Mission") {
        engine::GameObject& root = engine::GameObject::Create(name);
        root.SetActive(false);
        Mission& mission = root.AddComponent<Mission>();
        mission.primaryObjsContainer =
            engine::GameObject::Create("Primary Obj Container", &root.transform()).transform();
        return mission;
    }

    Objective& AddObjective(Mission& mission, int subObjectives) {
        engine::Transform& container = *mission.primaryObjsContainer;
        engine::GameObject& o = engine::GameObject::Create(
            "Obj (" + std::to_string(container.childCount() + 1) + ")", &container);
        Objective& objective = o.AddComponent<Objective>();
        engine::GameObject& subs = engine::GameObject::Create("SubObjContainer", &o.transform());
        objective.subObjContainer = subs.transform();
        for (int i = 0; i < subObjectives; ++i)
            engine::GameObject::Create("Sub Obj (" + std::to_string(i + 1) + ")", &subs.transform())
                .AddComponent<SubObjective>();
        return objective;
    }

    // The sub-objectives of an objective as built, before it has collected them.
    static std::vector<SubObjective*> Subs(Objective& objective) {
        return objective.subObjContainer->gameObject().GetComponentsInChildren<SubObjective>(true);
    }

    // Activates the mission as the scene driver does and lets everything start.
    void Wake(Mission& mission) {
        mission.gameObject().SetActive(true);
        Frames(1);
    }

    // A controller that only answers calls: awake (so it is the instance) but never
    // started, so it loads no bike.
    ControllerManager& QuietController() {
        engine::GameObject& o = engine::GameObject::Create("[Controller Manager]");
        o.SetActive(false);
        ControllerManager& controller = o.AddComponent<ControllerManager>();
        controller.SetEnabled(false);
        o.SetActive(true);
        return controller;
    }

    GameSettings* settings = nullptr;
};
