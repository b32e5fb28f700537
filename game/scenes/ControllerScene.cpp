#include "game/scenes/ControllerScene.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/GameSettings.h"
#include "game/gameplay/ControllerManager.h"
#include "game/gameplay/CountDown.h"
#include "game/player/VehicleTemplates.h"
#include "game/scenes/ControllerCameras.h"
#include "game/scenes/ControllerEffects.h"
#include "game/scenes/ControllerHud.h"
#include "game/scenes/CountDownSequence.h"
#include "game/ui/panels/AdDialogueBuilders.h"
#include "game/ui/panels/CountDownUI.h"
#include "game/ui/panels/LevelCompleteUI.h"
#include "game/ui/panels/LevelFailedUI.h"
#include "game/ui/panels/OverlayBuilders.h"
#include "game/ui/panels/PausePanelBuilder.h"
#include "game/ui/panels/PausePanelUI.h"
#include "game/ui/panels/ResultPanelBuilders.h"
#include "game/ui/panels/RewardAdWait.h"
#include "game/ui/panels/SettingsBuilder.h"
#include "game/ui/panels/SettingsUI.h"
#include "game/ui/panels/TriesLeftUI.h"

using namespace engine;

namespace {

// The controller loads the selected bike from the catalogue's templates: the first
// Controller scene of the process registers them.
void EnsureVehicleTemplates() {
    VehicleProperties& catalogue = GameSettings::Instance().VehicleProperties();
    for (const VehicleProperties::VehicleData& entry : catalogue.VehiclesData())
        if (!Templates::Exists(entry.playerVehicle)) {
            RegisterVehicleTemplates(catalogue);
            return;
        }
}

}  // namespace

void ControllerScene::Build(Scene&) {
    EnsureVehicleTemplates();

    GameObject& root = GameObject::Create("[Controller Manager]");
    // It wakes with every reference set, however the scene is being made.
    root.SetActive(false);
    ControllerManager& controller = root.AddComponent<ControllerManager>();

    Transform& camera = ControllerCameras::Build(controller);
    ControllerEffects::Build(controller.particles, controller.cameraSettings.speedEffect, camera);
    RectTransform& hud = ControllerHud::Build(controller);
    controller.countDown = CountDownSequence::Build(hud, *camera.GetComponent<CameraBrain>());
    // Last on the HUD, so they cover everything else on it.
    controller.ui.dialogues.triesLeftPanel = BuildTriesLeftUI(hud);
    controller.ui.dialogues.countDownPanel = BuildCountDownUI(hud);
    // Over the count-down too: the game stands still while the player changes settings.
    SettingsUI& settings = BuildSettingsUI(hud);
    settings.pausesGame = true;
    controller.ui.dialogues.settings = &settings.gameObject();
    // The run's endings and the pause menu, hidden until the controller opens them.
    ControllerManager::Dialogues& dialogues = controller.ui.dialogues;
    dialogues.completePanel = &BuildLevelCompleteUI(hud).gameObject();
    dialogues.failPanel = &BuildLevelFailedUI(hud).gameObject();
    dialogues.pausePanel = &BuildPausePanelUI(hud).gameObject();
    // The panels' advert offers, in the order they stack: the question, then the rewarded
    // advert's wait over it, then the wait before an interstitial over everything.
    AdConfirmationParts question = BuildAdConfirmationPanel(hud);
    controller.adConfirmationPanel = question.panel;
    controller.adYesButton = question.yes;
    controller.adText = question.text;
    controller.ui.reward = BuildRewardAdWait(hud);
    BuildAdLoadingUI(hud);

    root.SetActive(true);
}
