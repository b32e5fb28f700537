/*
 * Runs the dialogue's three ways out: cancel, the store, or coins for an advert. Start binds the
 * buttons, and showing or hiding the object plays or rewinds its animations. All three handlers
 * close it by deactivating the object, which leads to OnDisable, but the advert one does so only
 * when the reward arrives.
 */
#include "game/ui/menus/NotEnoughCashPanelUI.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TweenAnimation.h"
#include "game/data/GameSettings.h"
#include "game/data/VirtualCurrency.h"
#include "game/ui/menus/ButtonClick.h"
#include "game/ui/menus/UIManager.h"

using namespace engine;

void NotEnoughCashPanelUI::Start() {
    const std::pair<Ref<Button>, void (NotEnoughCashPanelUI::*)()> bindings[] = {
        {button_Cancel, &NotEnoughCashPanelUI::OnClickCancelButton},
        {button_Store, &NotEnoughCashPanelUI::OnClickStoreButton},
        {button_FreeCash, &NotEnoughCashPanelUI::OnClickFreeCashButton},
    };
    for (const auto& [button, handler] : bindings)
        if (Button* b = button.TryGet())
            b->onClick.AddListener(*this, [this, handler = handler] { (this->*handler)(); });
}

void NotEnoughCashPanelUI::OnEnable() {
    played_.clear();
    for (TweenAnimation* tween : gameObject().GetComponentsInChildren<TweenAnimation>(true)) {
        tween->Play();
        played_.emplace_back(tween);
    }
}

void NotEnoughCashPanelUI::OnDisable() {
    // Rewound here so that the next opening plays from the first frame again.
    for (const Ref<TweenAnimation>& tween : played_)
        if (TweenAnimation* t = tween.TryGet()) t->Rewind();
    played_.clear();
}

void NotEnoughCashPanelUI::OnClickCancelButton() {
    PlayButtonClick();
    gameObject().SetActive(false);
}

void NotEnoughCashPanelUI::OnClickStoreButton() {
    PlayButtonClick();
    if (UIManager* ui = UIManager::instance.TryGet())
        ui->SetActiveMenu(UIManager::Menus::Store, true, "NotEnoughCash", true);
    gameObject().SetActive(false);
}

void NotEnoughCashPanelUI::OnClickFreeCashButton() {
    PlayButtonClick();
    UIManager* ui = UIManager::instance.TryGet();
    if (!ui) return;
    // Until the reward comes the dialogue stays open and no coins are added. The callback holds a
    // reference to the object instead of this component: the coins are paid even if the dialogue
    // is gone by then, and only the closing is skipped.
    ui->OfferRewardedAd([dialogue = Ref<GameObject>(&gameObject())] {
        VirtualCurrency::AddCurrency(
            CurrencyType::Coin, GameSettings::Instance().Configuration().playerConfig.freeCoins);
        if (GameObject* d = dialogue.TryGet()) d->SetActive(false);
    });
}
