#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
class Transform;
struct SkyMaterial;
}  // namespace engine

class LoadingScreen;
class Mission;

// The driver of a mode's gameplay scene ("GamePlay Theme N"), which holds every level of
// the mode as a mission. It loads the shared Controller scene on top, starts the mission
// of the selected level, places the bike at its spawn point, picks the sky and the music,
// and then relays the mission's and its cut scene's events to the controller.
class GamePlayManager : public engine::Component {
public:
    struct Event {
        engine::Event<> onControllerLoaded;  // declared for content; the game never raises it
        engine::Event<> onMissionStart;
        engine::Event<> onMissionComplete;
        engine::Event<> onCutSceneStarted;
        engine::Event<> onCutSceneEnded;
    };

    static constexpr const char* ControllerScene = "Controller";
    static constexpr const char* LoadingTitle = "Loading Controller...";

    static inline engine::Ref<GamePlayManager> instance;

    // Entry k is level k: levels are numbered from 1, so entry 0 is never chosen by them.
    std::vector<engine::Ref<Mission>> missions;
    bool debug = false;
    std::int32_t debugLevelNo = 0;
    engine::Ref<engine::Transform> missionsContainer;
    engine::Ref<engine::Light> shadowLight;
    std::vector<std::shared_ptr<engine::SkyMaterial>> skyboxes;
    Event events;
    engine::Ref<Mission> activeMission;

    Event& Events() { return events; }
    // The level number this run plays (after any fall-back); -1 before the start routine
    // has chosen it.
    std::int32_t LevelNo() const { return levelNo_; }

    // The loading bar's fraction for a scene load's progress, which stops at 0.9 while the
    // scene is built.
    static float LoadProgress(float operationProgress);

    void SkipCutScene();
    void SetActiveRampColliders(bool setActive);

    // Relays, listening to the active mission and its cut scene.
    void OnMissionStart();
    void OnMissionComplete();
    void OnCutSceneStart();
    void OnCutSceneEnded();

    void Awake() override;
    void Start() override;

private:
    engine::Routine C_Start();
    engine::Routine C_LoadControllerScene();
    Mission* ChooseMission();
    void PlayMusic(const Mission& mission);
    void PickSky();
    static LoadingScreen* FindLoadingScreen();

    std::int32_t levelNo_ = -1;
    std::mt19937 random_{std::random_device{}()};
};
