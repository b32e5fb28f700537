#include "game/scenes/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/boot/Loading.h"
#include "game/boot/ProcessManagers.h"
#include "game/boot/SplashScene.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/GameplayBindings.h"
#include "game/scenes/ControllerScene.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/MenuScene.h"

void GameScenes::Register(engine::SceneLoader& scenes, const DesktopAdNetworkConfig& ads) {
    // Build index 0 is where a plain start begins: it makes the process-wide managers, then
    // the splash that leads to the menu.
    scenes.Register(kSplash, 0, [ads](engine::Scene& scene) {
        ProcessManagers::Create(ads);
        SplashScene::Build(scene);
    });
    Loading::RegisterBindings();
    scenes.Register(MenuScene::Name, MenuScene::BuildIndex, MenuScene::Build);
    // Loaded over every gameplay scene; its index comes after the menu and the themes.
    scenes.Register(GamePlayManager::ControllerScene, 10, ControllerScene::Build);
    // Level files bind events to these operations: known before any level is read.
    RegisterGameplayBindings();
    GamePlayScene::Register(scenes);
}
