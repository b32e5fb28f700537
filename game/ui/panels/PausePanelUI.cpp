/*
 * Runs the pause menu around the global time scale. PauseTime saves the current scale and sets 0,
 * PauseGame shows the panel over the frozen game, and OnDisable writes the saved scale back. The
 * button handlers set the scale to 1 before they raise an event or load a scene, so that work does
 * not start frozen.
 */
#include "game/ui/panels/PausePanelUI.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/ads/MyAdsManager.h"
#include "game/ads/PellarisSDK.h"
#include "game/common/SoundManager.h"
#include "game/data/GameSettings.h"
#include "game/ui/panels/PanelActions.h"
#include "game/ui/panels/PanelTweens.h"

using namespace engine;

namespace {

void MuteMusic(bool mute) {
    if (SoundManager* sound = SoundManager::instance.TryGet())
        if (AudioSource* music = sound->musicSource.TryGet()) music->SetMute(mute);
}

void LoadMenu() {
    LoadSceneFromPanel("Menu");
}

}  // namespace

void PausePanelUI::PauseTime() {
    pauseTime = Time::timeScale();
    Time::SetTimeScale(0);
}

void PausePanelUI::PauseGame() {
    // At 0 the game is already frozen; saving again would store 0, and OnDisable would then leave
    // it frozen.
    if (Time::timeScale() != 0) PauseTime();
    MuteMusic(true);
    gameObject().SetActive(true);
    events.onPause.Invoke();
    RunAdsSequence();
}

void PausePanelUI::RunAdsSequence() {
    if (PellarisSDK* ads = PellarisSDK::instance.TryGet()) ads->ShowNative();
    if (MyAdsManager* ads = MyAdsManager::instance.TryGet()) ads->ShowInterstitial();
}

// Bound here rather than in OnEnable, which runs at each showing and would add the listeners
// again.
void PausePanelUI::Start() {
    auto bind = [this](const Ref<Button>& button, void (PausePanelUI::*handler)()) {
        if (Button* b = button.TryGet())
            b->onClick.AddListener(*this, [this, handler] { (this->*handler)(); });
    };
    bind(button_Home, &PausePanelUI::OnClickHomeButton);
    bind(button_Garage, &PausePanelUI::OnClickGarageButton);
    bind(button_Resume, &PausePanelUI::OnClickResumeButton);
    bind(button_Restart, &PausePanelUI::OnClickRestartButton);
}

void PausePanelUI::OnEnable() {
    PlayPanelTweens(gameObject());
}

void PausePanelUI::OnDisable() {
    // This comes after the 1 set by the resume handler: for a game paused at 0.5, the onResume
    // listeners see 1, then hiding the panel sets 0.5.
    Time::SetTimeScale(pauseTime);
    MuteMusic(false);
    RewindPanelTweens(gameObject());
}

void PausePanelUI::OnClickResumeButton() {
    if (PellarisSDK* ads = PellarisSDK::instance.TryGet()) ads->CloseNative();
    PlayPanelClick();
    Time::SetTimeScale(1);
    events.onResume.Invoke();
    gameObject().SetActive(false);
}

void PausePanelUI::OnClickRestartButton() {
    Time::SetTimeScale(1);
    PlayPanelClick();
    ReloadActiveSceneFromPanel();
}

void PausePanelUI::OnClickHomeButton() {
    Time::SetTimeScale(1);
    PlayPanelClick();
    LoadMenu();
}

void PausePanelUI::OnClickGarageButton() {
    Time::SetTimeScale(1);
    Selections& selections = GameSettings::Instance().Selections();
    // Left in the shared settings before the load, because this panel goes away with its scene.
    selections.goToGarage = true;
    selections.fromScreen = "Pause";
    PlayPanelClick();
    LoadMenu();
}
