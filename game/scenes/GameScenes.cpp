#include "game/scenes/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/boot/ProcessManagers.h"

void GameScenes::Register(engine::SceneLoader& scenes, const DesktopAdNetworkConfig& ads) {
    // Build index 0 is where a plain start begins: it makes the process-wide managers.
    scenes.Register(kSplash, 0, [ads](engine::Scene&) { ProcessManagers::Create(ads); });
}
