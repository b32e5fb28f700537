/*
 * Drives the mode screen from opening to the move to level selection. Start binds the buttons,
 * gathers the cards and gives each its owner; after that OnEnable and OnDisable play and rewind
 * the animations at each showing. A tapped card calls SelectMode, which stores the choice and
 * fires Next, and Next goes on at once or after the advert-wait panel.
 */
#include "game/ui/menus/ModeSelectionUI.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TweenAnimation.h"
#include "game/ads/PellarisSDK.h"
#include "game/common/MyFirebaseManager.h"
#include "game/data/GameSettings.h"
#include "game/data/MyIAPManager.h"
#include "game/ui/menus/ButtonClick.h"
#include "game/ui/menus/ModeButtonUI.h"
#include "game/ui/menus/UIManager.h"
#include "game/ui/panels/AdLoadingUI.h"

using namespace engine;
using Menus = UIManager::Menus;

void ModeSelectionUI::Start() {
    const std::pair<Ref<Button>, void (ModeSelectionUI::*)()> bindings[] = {
        {button_Back, &ModeSelectionUI::OnClickBackButton},
        {button_Next, &ModeSelectionUI::OnClickNextButton},
        {button_LeftArrow, &ModeSelectionUI::OnClickLeftArrowButton},
        {button_RightArrow, &ModeSelectionUI::OnClickRightArrowButton},
        {button_IAP_UnlockAllModes, &ModeSelectionUI::OnClickUnlockAllModes},
    };
    // Each listener copies its handler, because the table is gone when Start returns while the
    // clicks come later.
    for (const auto& [button, handler] : bindings)
        if (Button* b = button.TryGet())
            b->onClick.AddListener(*this, [this, handler = handler] { (this->*handler)(); });

    // The cards are found in the row itself, hidden ones included, so whatever the builder put
    // there takes part without being registered.
    modeButtons.clear();
    if (ScrollRect* scroll = scrollRect_Modes.TryGet(); scroll && scroll->content)
        for (ModeButtonUI* card :
             scroll->content->gameObject().GetComponentsInChildren<ModeButtonUI>(true))
            modeButtons.emplace_back(card);
    for (const Ref<ModeButtonUI>& card : modeButtons) card->Init(this);

    // Nothing is sold on this platform; the offer stays out of sight.
    if (MyIAPManager::instance)
        if (Button* b = button_IAP_UnlockAllModes.TryGet()) b->gameObject().SetActive(false);
    started_ = true;
    PlayTweens();
}

void ModeSelectionUI::OnEnable() {
    MyFirebaseManager::LogEvent("MS_", "Open_", 0);
    // Has to come before PlayTweens, which searches active objects only: OnDisable switched the
    // title off, and its drop would be missed.
    ShowAlongside(true);
    // The first showing comes before the animations have woken; Start plays those.
    if (started_) PlayTweens();
}

void ModeSelectionUI::OnDisable() {
    ShowAlongside(false);
    // Works from the remembered list, since a search for active objects would find nothing in a
    // hidden menu. Rewinding puts each animation back at its start for the next showing.
    for (const Ref<TweenAnimation>& tween : played_)
        if (TweenAnimation* t = tween.TryGet()) t->Rewind();
    played_.clear();
}

void ModeSelectionUI::ShowAlongside(bool show) const {
    if (GameObject* title = image_Title.TryGet()) title->SetActive(show);
    if (Button* back = button_Back.TryGet()) back->gameObject().SetActive(show);
}

void ModeSelectionUI::PlayTweens() {
    played_.clear();
    for (TweenAnimation* tween : gameObject().GetComponentsInChildren<TweenAnimation>()) {
        tween->Play();
        played_.emplace_back(tween);
    }
}

void ModeSelectionUI::SelectMode(ModeButtonUI& modeButton) {
    // Clears every card, the chosen one too, so the order matters: clear, then mark and store,
    // then move on, because Next may leave this screen at once.
    DeSelecOtherModes();
    modeButton.SelectMode();
    // Going through the button's event also runs any other listener on it; without a button the
    // handler is called directly.
    if (Button* next = button_Next.TryGet())
        next->onClick.Invoke();
    else
        OnClickNextButton();
}

void ModeSelectionUI::DeSelecOtherModes() {
    for (const Ref<ModeButtonUI>& card : modeButtons)
        if (ModeButtonUI* c = card.TryGet()) c->DeSelectMode();
}

void ModeSelectionUI::OnClickNextButton() {
    if (PellarisSDK* ads = PellarisSDK::instance.TryGet()) ads->ShowNative();
    PlayButtonClick();
    AdLoadingUI* wait = AdLoadingUI::instance.TryGet();
    // Players who removed adverts or unlocked everything skip the wait, and so does a scene
    // without the panel, where nothing would ever call back.
    if (MyIAPManager::UnlockedRemoveAds() || MyIAPManager::UnlockedEverything() || !wait) {
        GoToLevelSelection();
        return;
    }
    // Leaving the menu scene while the panel counts cancels the move.
    wait->Open(false, true, true, [menu = Ref<ModeSelectionUI>(this)] {
        if (menu) GoToLevelSelection();
    });
}

void ModeSelectionUI::GoToLevelSelection() {
    if (UIManager* ui = UIManager::instance.TryGet())
        ui->SetActiveMenu(Menus::LevelSelection, true, "MS", true);
}

void ModeSelectionUI::OnClickBackButton() {
    PlayButtonClick();
    if (UIManager* ui = UIManager::instance.TryGet())
        ui->SetActiveMenu(Menus::MainMenu, true, "MS", true);
}

void ModeSelectionUI::OnClickUnlockAllModes() {
    PlayButtonClick();
    MyIAPManager* ledger = MyIAPManager::instance.TryGet();
    if (!ledger) return;
    ledger->Events().onCompleteUnlockAllModes.AddListener(*this, [this] {
        for (const Ref<ModeButtonUI>& card : modeButtons)
            if (ModeButtonUI* c = card.TryGet()) c->SetLockState(false);
    });
}
