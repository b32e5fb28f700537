/*
 * Takes a gameplay scene from loading to a running mission. Start launches one coroutine that
 * loads the controller scene on top, chooses and activates the mission, places the bike, sets sky
 * and music, and then lifts the loading screen. The order matters: missions must have been
 * gathered in Awake before one is chosen, and the bike can be placed only once
 * ControllerManager::instance is there. After that, the mission's and cut scene's events are
 * passed on to this object's own listeners.
 */
#include "game/gameplay/GamePlayManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterial.h"
#include "engine/vehicle/BikeSettings.h"
#include "game/ads/MyAdsManager.h"
#include "game/common/SoundManager.h"
#include "game/common/Utils.h"
#include "game/data/GameSettings.h"
#include "game/gameplay/ControllerManager.h"
#include "game/gameplay/CutScene.h"
#include "game/gameplay/LoadingScreen.h"
#include "game/gameplay/Mission.h"

using namespace engine;

namespace {

// A scene load reports 0..0.9 while it builds; the last tenth is its activation.
constexpr float kBuiltProgress = 0.9f;
// Seconds between lifting the loading screen and asking for the banner.
constexpr float kBannerDelay = 3;

}  // namespace

float GamePlayManager::LoadProgress(float operationProgress) {
    // A reported 0.45 shows as 0.5, and anything from 0.9 up shows as 1, so the bar does not run
    // past full during activation.
    return Math::Clamp01(operationProgress / kBuiltProgress);
}

void GamePlayManager::Awake() {
    BikeSettings::SetControlType(ControlType::Mobile);
    instance = this;
    // Inactive missions are gathered too, since a mission is switched on only after it is chosen.
    // The order found here is the index that ChooseMission uses.
    missions.clear();
    if (Transform* container = missionsContainer.TryGet())
        for (Mission* mission : container->gameObject().GetComponentsInChildren<Mission>(true))
            missions.emplace_back(mission);
}

void GamePlayManager::Start() {
    StartRoutine(C_Start());
}

Routine GamePlayManager::C_Start() {
    // Done before the first wait, so the controller scene loads against fresh run values.
    GameSettings::Instance().GameplayVariables().Reset();
    if (Light* light = shadowLight.TryGet())
        light->gameObject().SetActive(!Utils::Device::IsLowMemory());

    co_await C_LoadControllerScene();

    Mission* mission = ChooseMission();
    if (mission) {
        activeMission = mission;
        mission->gameObject().SetActive(true);
        mission->Events().onMissionStart.AddListener(*this, [this] { OnMissionStart(); });
        mission->Events().onMissionComplete.AddListener(*this, [this] { OnMissionComplete(); });
        // With cut scenes disabled InitCutScene is not called, so these two callbacks are never
        // handed to the mission.
        if (!GameSettings::Instance().Configuration().playerConfig.disableCutScenes)
            mission->InitCutScene([this] { OnCutSceneStart(); }, [this] { OnCutSceneEnded(); });
        ControllerManager* controller = ControllerManager::instance.TryGet();
        // Placing needs both the controller and a spawn point. If either is missing the run still
        // goes on; when both are, the log names the controller.
        if (Transform* spawn = mission->SpawnPoint(); controller && spawn)
            controller->UpdatePlayerTransformation(*spawn);
        else
            Log::Error("GamePlayManager: the bike cannot be placed (" +
                       std::string(controller ? "the mission has no spawn point"
                                              : "no controller was loaded") +
                       ")");
    }
    PickSky();
    if (mission) PlayMusic(*mission);

    // One frame passes with the mission active and the bike placed before the loading screen is
    // taken away.
    co_await NextFrame();
    if (LoadingScreen* screen = FindLoadingScreen()) screen->DeactivateLoadingScreen();
    co_await WaitForSeconds(kBannerDelay);
    Log::Info("GamePlayManager: bottom banner requested");
    if (MyAdsManager* ads = MyAdsManager::instance.TryGet()) ads->ShowBottomBanner();
}

Routine GamePlayManager::C_LoadControllerScene() {
    if (LoadingScreen* screen = FindLoadingScreen()) screen->ActivateLoadingScreen();
    // An unknown scene never reports done: waiting for it would hold the run for ever.
    if (!Engine::Current().scenes().IsRegistered(ControllerScene)) {
        Log::Error(std::string("GamePlayManager: the scene \"") + ControllerScene +
                   "\" is not registered; the run goes on without a controller");
        co_return;
    }
    // Additive keeps the gameplay scene loaded; a load that replaced it would take this manager
    // and its missions away.
    AsyncOperation load = SceneManager::LoadSceneAsync(ControllerScene, LoadSceneMode::Additive);
    while (!load.isDone()) {
        if (LoadingScreen* screen = FindLoadingScreen())
            screen->SetProgress(LoadProgress(load.progress()), LoadingTitle);
        co_await NextFrame();
    }
}

Mission* GamePlayManager::ChooseMission() {
    std::int32_t level =
        debug ? debugLevelNo : GameSettings::Instance().Selections().level.LevelNo();
    const auto count = std::int32_t(missions.size());
    // Valid levels run from 0 to count - 1: with 5 missions, level 5 is already out of range and
    // level 1 is played.
    if (level < 0 || level >= count) {
        // A stale or hand-edited selection must not end the game: level 1 is always there
        // in a playable mode.
        Log::Error("GamePlayManager: level " + std::to_string(level) + " is not among the " +
                   std::to_string(count) + " missions of this scene; playing level 1");
        level = 1;
        // Entry 0 counts as a mission, so level 1 needs at least two of them. With only one,
        // nothing is chosen and the caller carries on without a mission.
        if (level >= count) {
            Log::Error("GamePlayManager: this scene has no mission for level 1 either");
            return nullptr;
        }
    }
    levelNo_ = level;
    Mission* mission = missions[std::size_t(level)].TryGet();
    if (!mission)
        Log::Error("GamePlayManager: the mission of level " + std::to_string(level) +
                   " no longer exists");
    return mission;
}

void GamePlayManager::PlayMusic(const Mission& mission) {
    SoundManager* sound = SoundManager::instance.TryGet();
    if (!sound) return;
    GameSettings& settings = GameSettings::Instance();
    const std::vector<std::string>& tracks =
        settings.SoundClips().GamePlayMusics(settings.Selections().level.ModeNo());
    if (tracks.empty()) return;
    // Level k plays track k - 1; entry 0 (missionNo 0) has no track of its own and takes the
    // first one.
    const int number = mission.MissionNo();
    // The tracks repeat when there are more missions than tracks: with 3 tracks, mission 5 gives
    // (5 - 1) % 3 = 1, the second track. The test for 0 or less also keeps a negative number from
    // turning into a huge unsigned index.
    const std::size_t track = number <= 0 ? 0 : std::size_t(number - 1) % tracks.size();
    sound->PlayMusic(tracks[track]);
}

void GamePlayManager::PickSky() {
    // An empty list must leave here, because size() - 1 would wrap round to a huge upper bound.
    // The sky of the scene then stays as it is.
    if (skyboxes.empty()) return;
    std::uniform_int_distribution<std::size_t> pick(0, skyboxes.size() - 1);
    RenderSettings::Of(gameObject().scene()).UseSky(skyboxes[pick(random_)]);
}

LoadingScreen* GamePlayManager::FindLoadingScreen() {
    // Searched for on each call, so the coroutines hold no pointer to the screen across a wait,
    // during which it could be destroyed.
    return GameObject::FindObjectOfType<LoadingScreen>(true);
}

void GamePlayManager::SkipCutScene() {
    // This raises no event itself; onCutSceneEnded follows from the cut scene's own end, as it
    // does when the scene plays through.
    if (Mission* mission = activeMission.TryGet())
        if (CutScene* scene = mission->GetCutScene()) scene->Skip();
}

void GamePlayManager::SetActiveRampColliders(bool setActive) {
    if (Mission* mission = activeMission.TryGet()) mission->SetActiveRampColliders(setActive);
}

// The four handlers from here on only relay, so others can listen to this manager before any
// mission has been chosen.
void GamePlayManager::OnMissionStart() {
    events.onMissionStart.Invoke();
}

void GamePlayManager::OnMissionComplete() {
    events.onMissionComplete.Invoke();
}

void GamePlayManager::OnCutSceneStart() {
    events.onCutSceneStarted.Invoke();
}

void GamePlayManager::OnCutSceneEnded() {
    events.onCutSceneEnded.Invoke();
}
