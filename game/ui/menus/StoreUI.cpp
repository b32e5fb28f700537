/*
 * Runs the store's advert offers. A tap on one asks a question on the UI manager's shared panel;
 * its yes requests a rewarded advert, and the reward callback either adds coins or counts one
 * advert towards an unlock. The counts live in Prefs and the unlocks are asked of MyIAPManager, so
 * OnEnable reads both afresh whenever the store is shown, while Start binds the buttons.
 */
#include "game/ui/menus/StoreUI.h"

#include <algorithm>
#include <random>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/GameSettings.h"
#include "game/data/PrefKeys.h"
#include "game/data/VirtualCurrency.h"
#include "game/ui/menus/ButtonClick.h"
#include "game/ui/menus/StoreButtonUI.h"
#include "game/ui/menus/UIManager.h"
#include "game/ui/menus/UnlockDialogueUI.h"

using namespace engine;

namespace {

// The key the store binds the shared question's yes under, so it replaces only its own.
constexpr const char* kQuestionKey = "Store";

// A key with nothing stored reads as 0; a missing label is skipped.
void WriteCount(Text* label, const char* key) {
    if (label) label->SetText(std::to_string(Prefs::GetInt(key, 0)));
}

}  // namespace

void StoreUI::Start() {
    if (Button* back = button_Back.TryGet())
        back->onClick.AddListener(*this, [this] { OnClickBackButton(); });
    const std::pair<Ref<StoreButtonUI>, std::pair<const char*, void (StoreUI::*)()>> questions[] = {
        {button_AD_FreeCoins, {"WATCH AD TO GET 500 COINS", &StoreUI::OnClickFreeCash}},
        {button_UnlockAllVehicles,
         {"WATCH AD TO UNLOCK ALL VEHICLES", &StoreUI::adCallforunlockBike}},
        {button_UnlockEverything,
         {"WATCH AD TO UNLOCK EVERYTHING", &StoreUI::adCallforunlockEverything}},
    };
    for (const auto& [offer, question] : questions) {
        StoreButtonUI* o = offer.TryGet();
        if (!o || !o->button) continue;
        // The question is copied into the listener because the array it comes from is gone once
        // Start returns.
        o->button->onClick.AddListener(*this, [this, o, question = question] {
            PlayButtonClick();
            BindQuestion(o, question.first, question.second);
        });
    }
    // Nothing is sold for money on this platform: those offers stay out of sight.
    for (const Ref<StoreButtonUI>& offer : {button_CoinsPack_1, button_RemoveAds})
        if (StoreButtonUI* o = offer.TryGet()) o->gameObject().SetActive(false);
}

void StoreUI::OnEnable() {
    adcount();
    ShowAlongside(true);
    ValidateIAPButtons();
    ListenToAnUnlockDialogue();
}

void StoreUI::ListenToAnUnlockDialogue() {
    UIManager* ui = UIManager::instance.TryGet();
    if (!ui) return;
    // Either dialogue may be closed by the scene; which one the badges follow is a coin
    // toss, unless the levels are already unlocked and only "everything" is left to offer.
    static std::mt19937 random{std::random_device{}()};
    // A draw of 1 picks the "everything" dialogue; on a 0 it is still picked when either unlock is
    // already owned.
    const bool everything = std::uniform_int_distribution<int>(0, 1)(random) == 1 ||
                            MyIAPManager::UnlockedAllLevels() || MyIAPManager::UnlockedEverything();
    const Ref<GameObject>& root =
        everything ? ui->Dialogues().unlockEverything : ui->Dialogues().unlockAllLevels;
    GameObject* dialogueObject = root.TryGet();
    UnlockDialogueUI* dialogue =
        dialogueObject ? dialogueObject->GetComponent<UnlockDialogueUI>() : nullptr;
    if (!dialogue) return;
    // Emptied before adding, so reopening the store does not stack up listeners; this also drops
    // listeners that other code put on the event.
    dialogue->Events().onClose.RemoveAllListeners();
    dialogue->Events().onClose.AddListener(*this, [this] { ValidateIAPButtons(); });
}

void StoreUI::OnDisable() {
    ShowAlongside(false);
}

void StoreUI::ShowAlongside(bool show) const {
    if (Text* title = text_Title.TryGet()) title->gameObject().SetActive(show);
    if (Button* back = button_Back.TryGet()) back->gameObject().SetActive(show);
}

void StoreUI::adcount() const {
    WriteCount(unlockAllAdCount.TryGet(), PrefKeys::AdCountAll);
    WriteCount(bikeAdCount.TryGet(), PrefKeys::AdCountBike);
}

void StoreUI::ValidateIAPButtons() const {
    // Owning everything claims all four badges, whatever the single unlocks say.
    const bool everything = MyIAPManager::UnlockedEverything();
    const std::pair<Ref<StoreButtonUI>, bool> badges[] = {
        {button_CoinsPack_1, MyIAPManager::UnlockedCoinsPack1() || everything},
        {button_RemoveAds, MyIAPManager::UnlockedRemoveAds() || everything},
        {button_UnlockAllVehicles, MyIAPManager::UnlockedAllVehicles() || everything},
        {button_UnlockEverything, everything},
    };
    for (const auto& [offer, claimed] : badges)
        if (StoreButtonUI* o = offer.TryGet()) o->SetClaimed(claimed);
}

void StoreUI::BindQuestion(const StoreButtonUI* offer, std::string_view text,
                           void (StoreUI::*confirm)()) {
    UIManager* ui = UIManager::instance.TryGet();
    if (!ui || !offer) return;
    if (GameObject* panel = ui->adConfirmationPanel.TryGet()) panel->SetActive(true);
    if (Text* question = ui->adText.TryGet()) question->SetText(text);
    if (Button* yes = ui->adYesButton.TryGet()) {
        // Drops the action of the store's previous question, so a yes runs the latest one alone.
        yes->onClick.RemoveListener(*this, kQuestionKey);
        yes->onClick.AddListener(*this, kQuestionKey, [this, confirm] { (this->*confirm)(); });
    }
}

void StoreUI::OnClickFreeCash() {
    UIManager* ui = UIManager::instance.TryGet();
    if (!ui) return;
    // The question stays up while the advert plays and goes with its reward.
    ui->OfferRewardedAd([panel = ui->adConfirmationPanel] {
        if (GameObject* p = panel.TryGet()) p->SetActive(false);
        // The amount is read when the reward arrives. The callback holds the panel and not the
        // store, so the coins are added even if the store has gone by then, unlike the counted
        // adverts of OfferCount.
        VirtualCurrency::AddCurrency(
            CurrencyType::Coin, GameSettings::Instance().Configuration().playerConfig.freeCoins);
    });
}

void StoreUI::adCallforunlockBike() {
    OfferCount(&StoreUI::adCountforUnlockBikes);
}

void StoreUI::adCallforunlockEverything() {
    OfferCount(&StoreUI::adCountforEverything);
}

void StoreUI::OfferCount(void (StoreUI::*step)()) {
    UIManager* ui = UIManager::instance.TryGet();
    if (!ui) return;
    // A reward that comes back after the store is gone counts nothing.
    ui->OfferRewardedAd([store = Ref<StoreUI>(this), step] {
        if (StoreUI* s = store.TryGet()) (s->*step)();
    });
}

// Bundles what CountAdvert needs for this offer: its Prefs key, limit, label, card and the ledger
// call made once the limit is reached.
void StoreUI::adCountforUnlockBikes() {
    CountAdvert(PrefKeys::AdCountBike, kAdvertsForAllVehicles, bikeAdCount.TryGet(),
                button_UnlockAllVehicles.TryGet(), &MyIAPManager::OnCompleteUnlockAllVehicles);
}

void StoreUI::adCountforEverything() {
    CountAdvert(PrefKeys::AdCountAll, kAdvertsForEverything, unlockAllAdCount.TryGet(),
                button_UnlockEverything.TryGet(), &MyIAPManager::OnCompleteUnLockEverything);
}

void StoreUI::CountAdvert(const char* key, int limit, Text* label, StoreButtonUI* offer,
                          Complete complete) {
    // A stored value out of range (an older build, a hand-edited file) is held to the limits.
    const int count = std::clamp(Prefs::GetInt(key, 0) + 1, 0, limit);
    // Saved before WriteCount, which reads the number back from Prefs. With a limit of 10, a
    // stored 3 becomes 4 and the method ends below; 9 becomes 10 and goes on to the unlock; 40 is
    // held to 10 and does the same.
    Prefs::SetInt(key, count);
    WriteCount(label, key);
    if (count != limit) return;
    if (MyIAPManager* ledger = MyIAPManager::instance.TryGet())
        (ledger->*complete)({}, {});
    else
        Log::Error("StoreUI: no unlock ledger in the process; the unlock is not stored");
    // At the limit there is nothing left to count, so the offer's button stops taking taps.
    if (offer && offer->button) offer->button->SetInteractable(false);
}

void StoreUI::OnClickBackButton() {
    PlayButtonClick();
    if (UIManager* ui = UIManager::instance.TryGet())
        ui->SetActiveMenu(UIManager::Menus::MainMenu, true, "Shop", true);
}

// Like the three handlers after it, plays the click only while its unlock is not owned, and starts
// no purchase.
void StoreUI::OnClickCoinsPack_1() {
    if (!MyIAPManager::UnlockedCoinsPack1()) PlayButtonClick();
}

void StoreUI::OnClickRemoveAds() {
    if (MyIAPManager::UnlockedRemoveAds()) return;
    Log::Info("Remove ad btn clicked");
    PlayButtonClick();
}

void StoreUI::OnClickUnlockAllVehicles() {
    if (!MyIAPManager::UnlockedAllVehicles()) PlayButtonClick();
}

void StoreUI::OnClickUnlockEverything() {
    if (!MyIAPManager::UnlockedEverything()) PlayButtonClick();
}
