#include "game/ui/panels/LevelFailedUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/data/GameSettings.h"
#include "game/ui/panels/PanelActions.h"
#include "game/ui/panels/PanelTweens.h"

using namespace engine;

namespace {

constexpr const char* kSkipLevelKey = "LevelFailedUI.SkipLevel";

}  // namespace

void LevelFailedUI::OnEnable() {
    RecordPlayedLevel();
    PlayPanelTweens(gameObject());
    GameSettings& settings = GameSettings::Instance();
    const PlayerConfiguration& config = settings.Configuration().playerConfig;
    const GamePlayVariables& run = settings.GameplayVariables();
    coinsReward = run.coins + config.levelCompleteBonus + run.gift * config.coinsPerGiftPickup;
    Pay(coinsReward);
    StartRoutine(C_PrintStats());
}

void LevelFailedUI::OnDisable() {
    RewindPanelTweens(gameObject());
}

void LevelFailedUI::Start() {
    if (Button* skip = button_SkipLevel.TryGet())
        skip->onClick.AddListener(*this, [this] { OfferSkip(); });
    StartRoutine(C_StartRoutine(false));
}

void LevelFailedUI::SkipLevel() {
    sceneToLoadOnSkipLevel = AdvanceFromPlayedLevel();
}

void LevelFailedUI::OfferSkip() {
    AskOnConfirmation(kSkipLevelText, kSkipLevelKey, [this] { OnClickSkipLevelButton(); });
}

void LevelFailedUI::OnClickSkipLevelButton() {
    PlayPanelClick();
    if (Button* skip = button_SkipLevel.TryGet()) skip->gameObject().SetActive(false);
    // Owned by this panel: a skip earned after the player has restarted or left would move
    // the selection under a run that is not this one, so it is only reported then.
    OfferRewardedAdvert(*this, [this] {
        SkipLevel();
        LoadSceneFromPanel(sceneToLoadOnSkipLevel);
    });
}
