/*
 * Gives panel buttons their click sound and two ways to another scene, by name or by reloading the
 * active one, both through the loading screen.
 */
#include "game/ui/panels/PanelActions.h"

#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/boot/LoadingUI.h"
#include "game/common/SoundManager.h"
#include "game/data/GameSettings.h"

using namespace engine;

void PlayPanelClick() {
    if (SoundManager* sound = SoundManager::instance.TryGet())
        sound->PlaySound(GameSettings::Instance().SoundClips().buttonClick);
}

void LoadSceneFromPanel(std::string sceneName) {
    if (LoadingUI* loading = LoadingUI::instance.TryGet())
        loading->LoadScene(std::move(sceneName), true, LoadingUI::kDefaultTitle);
}

void ReloadActiveSceneFromPanel() {
    LoadingUI* loading = LoadingUI::instance.TryGet();
    const Scene* active = SceneManager::GetActiveScene();
    // Without a loading screen or an active scene the request is dropped and nothing changes.
    if (loading && active) loading->LoadScene(active->buildIndex(), true, LoadingUI::kDefaultTitle);
}
