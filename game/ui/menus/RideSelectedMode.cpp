/*
 * Builds the scene name from the stored mode number, so mode 2 gives "GamePlay Theme 2", and loads
 * it with whichever loader is present.
 */
#include "game/ui/menus/RideSelectedMode.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "game/boot/LoadingUI.h"
#include "game/data/GameSettings.h"

void RideSelectedMode() {
    const std::string scene =
        "GamePlay Theme " + std::to_string(GameSettings::Instance().Selections().level.ModeNo());
    if (LoadingUI* loading = LoadingUI::instance.TryGet())
        loading->LoadScene(scene, true, LoadingUI::kDefaultTitle);
    else
        engine::SceneManager::LoadSceneAsync(scene);
}
