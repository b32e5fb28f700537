/*
 * Settles a completed run when the panel shows and handles its next and double-reward buttons.
 * OnEnable moves the selection on, works out coinsReward and pays it with the run's coins; Start
 * wires the buttons and starts the timed part. The next button loads the scene name stored by
 * OnEnable, while doubling goes from the confirmation to the advert and then to a grant that pays
 * coinsReward a second time.
 */
#include "game/ui/panels/LevelCompleteUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/PellarisSDK.h"
#include "game/data/GameSettings.h"
#include "game/data/VirtualCurrency.h"
#include "game/gameplay/ControllerManager.h"
#include "game/ui/panels/PanelActions.h"

using namespace engine;

namespace {

constexpr const char* kDoubleRewardKey = "LevelCompleteUI.DoubleReward";

}  // namespace

void LevelCompleteUI::OnEnable() {
    // Runs on each enable, so the panel has to be shown once per completed run, or the level
    // advance and the pay are repeated.
    RecordPlayedLevel();
    sceneToLoadOnNextClick = AdvanceFromPlayedLevel();

    GameSettings& settings = GameSettings::Instance();
    const PlayerConfiguration& config = settings.Configuration().playerConfig;
    const GamePlayVariables& run = settings.GameplayVariables();
    // Leaves out the run's own coins, so doubling does not double them: a bonus of 100 and 3 gifts
    // at 20 make 160, the offer reads 320, and with 50 coins picked up the wallet gets 210 now.
    coinsReward = config.levelCompleteBonus + run.gift * config.coinsPerGiftPickup;
    if (Text* doubled = text_DoubleReward.TryGet())
        doubled->SetText(std::to_string(2 * coinsReward));
    Pay(run.coins + coinsReward);
    StartRoutine(C_PrintStats());
}

void LevelCompleteUI::Start() {
    if (Button* next = button_Next.TryGet())
        next->onClick.AddListener(*this, [this] { OnClickNextButton(); });
    if (Button* doubling = button_DoubleReward.TryGet())
        doubling->onClick.AddListener(*this, [this] { OfferDoubleReward(); });
    StartRoutine(C_StartRoutine(true));
}

void LevelCompleteUI::OnClickNextButton() {
    if (PellarisSDK* ads = PellarisSDK::instance.TryGet()) ads->CloseNative();
    PlayPanelClick();
    LoadSceneFromPanel(sceneToLoadOnNextClick);
}

void LevelCompleteUI::OfferDoubleReward() {
    AskOnConfirmation(kDoubleRewardText, kDoubleRewardKey, [this] { OnClickDoubleRewardButton(); });
}

void LevelCompleteUI::OnClickDoubleRewardButton() {
    PlayPanelClick();
    if (ControllerManager* controller = ControllerManager::instance.TryGet())
        if (GameObject* panel = controller->adConfirmationPanel.TryGet()) panel->SetActive(false);
    // The bonus is owed once the advert has been watched, even if the player has left this
    // panel by the time the reward comes: the grant lives with the ad manager and pays the
    // wallet, and touches the panel only while it is still there.
    const Object& owner = PellarisSDK::instance ? static_cast<const Object&>(*PellarisSDK::instance)
                                                : static_cast<const Object&>(*this);
    // The amount is copied at the click and the panel is held by a Ref, so Pay has to work without
    // a panel object.
    OfferRewardedAdvert(owner, [panel = Ref<LevelCompleteUI>(this), bonus = coinsReward] {
        Pay(bonus);
        LevelCompleteUI* self = panel.TryGet();
        if (!self) {
            Log::Info("LevelCompleteUI: the double reward of " + std::to_string(bonus) +
                      " coins was paid after the panel closed");
            return;
        }
        // A count-up still on its way would end on the balance from before.
        self->StopCounting();
        if (Text* reward = self->text_Reward.TryGet()) reward->SetText(std::to_string(2 * bonus));
        if (ControllerManager* controller = ControllerManager::instance.TryGet())
            controller->UpdateCoinsText(true);
        // Read after Pay, so the total already holds the bonus.
        if (Text* total = self->text_TotalReward.TryGet())
            total->SetText(std::to_string(VirtualCurrency::GetCurrency(CurrencyType::Coin)));
        // Hidden once the reward is granted, so the bonus is doubled once.
        if (Button* doubling = self->button_DoubleReward.TryGet())
            doubling->gameObject().SetActive(false);
    });
}
