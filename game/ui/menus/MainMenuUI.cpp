/*
 * Drives the main menu from its first showing to its hiding. Start binds the buttons to their
 * handlers, hides those whose screen the UIManager does not have, and sets started_; from then on
 * OnEnable plays the entrance itself. PlayTweens records what it played in played_ and OnDisable
 * rewinds that list, so the two belong together. A click ends in a request to the UIManager
 * singleton for a menu, a dialogue or a rewarded advert, or in a link handed to the platform's
 * opener.
 */
#include "game/ui/menus/MainMenuUI.h"

#include <string>
#include <utility>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"
#include "game/ads/MyAdsManager.h"
#include "game/boot/LoadingUI.h"
#include "game/common/MyFirebaseManager.h"
#include "game/common/ObjectActive.h"
#include "game/data/GameSettings.h"
#include "game/data/Links.h"
#include "game/data/VirtualCurrency.h"
#include "game/ui/menus/ButtonClick.h"
#include "game/ui/menus/UIManager.h"

using namespace engine;

namespace {

using Menus = UIManager::Menus;
using DialoguesEnum = UIManager::DialoguesEnum;

// Drops the request when no manager is alive, so the click handlers need no check of their own.
void ShowMenu(Menus menu) {
    if (UIManager* ui = UIManager::instance.TryGet()) ui->SetActiveMenu(menu, true, "MM", true);
}

// Without a manager the answer is false, which makes Start hide the button rather than leave it
// dead.
bool Offers(Menus menu) {
    const UIManager* ui = UIManager::instance.TryGet();
    return ui && ui->HasMenu(menu);
}

bool Offers(DialoguesEnum which) {
    const UIManager* ui = UIManager::instance.TryGet();
    return ui && ui->HasDialogue(which);
}

void OpenDialogue(DialoguesEnum which) {
    if (UIManager* ui = UIManager::instance.TryGet()) ui->SetActiveDialogue(which, true);
}

}  // namespace

void MainMenuUI::Start() {
    const std::pair<Ref<Button>, void (MainMenuUI::*)()> bindings[] = {
        {button_Play, &MainMenuUI::OnClickPlayButton},
        {button_Quit, &MainMenuUI::OnClickQuitButton},
        {button_Settings, &MainMenuUI::OnClickSettingsButton},
        {button_Garage, &MainMenuUI::OnClickGarageButton},
        {button_RateUs, &MainMenuUI::OnClickRateUsButton},
        {button_DailyReward, &MainMenuUI::OnClickDailyRewardButton},
        {button_Shop, &MainMenuUI::OnClickShopButton},
        {button_MoreGames, &MainMenuUI::OnClickMoreGamesButton},
        {button_PrivacyPolicy, &MainMenuUI::OnClickPrivacyPolicy},
        {button_Ad_FreeCoins, &MainMenuUI::OnClickAdFreeCoinsButton},
        {button_IAP_RemoveAds, &MainMenuUI::OnClickIAPRemoveAdsButton},
        {button_IAP_UnlockAll, &MainMenuUI::OnClickIAPUnlockAllButton},
    };
    // Buttons left unset in the scene are skipped. The listener outlives this local table, so it
    // holds its own copy of the member pointer instead of a reference into the table.
    for (const auto& [button, handler] : bindings)
        if (Button* b = button.TryGet())
            b->onClick.AddListener(*this, [this, handler = handler] { (this->*handler)(); });

    // A button that would lead nowhere is not offered.
    SetObjectActive(button_Garage, Offers(Menus::VehicleSelection));
    SetObjectActive(button_Shop, Offers(Menus::Store));
    SetObjectActive(button_Settings, Offers(DialoguesEnum::Settings));
    SetObjectActive(button_DailyReward, Offers(DialoguesEnum::DailyReward));
    // The manager may have woken after this menu's first showing.
    SetObjectActive(button_Quit, Offers(DialoguesEnum::QuitGame));
    // Never cleared again: every later showing plays its tweens from OnEnable, and only the first
    // one relies on the call below.
    started_ = true;
    PlayTweens();
}

void MainMenuUI::OnEnable() {
    if (MyAdsManager* ads = MyAdsManager::instance.TryGet()) ads->ShowTopBanner();
    ShowAlongside(true);
    // The first showing comes before the animations below have woken; Start plays those.
    if (started_) PlayTweens();
}

// Weak references are kept because a tween may be destroyed while the menu shows; OnDisable then
// passes over it. Clearing first keeps a second call from listing the same tween twice.
void MainMenuUI::PlayTweens() {
    played_.clear();
    for (TweenAnimation* tween : gameObject().GetComponentsInChildren<TweenAnimation>()) {
        tween->Play();
        played_.emplace_back(tween);
    }
}

void MainMenuUI::OnDisable() {
    ShowAlongside(false);
    for (const Ref<TweenAnimation>& tween : played_)
        if (TweenAnimation* t = tween.TryGet()) t->Rewind();
    played_.clear();
}

void MainMenuUI::ShowAlongside(bool show) const {
    SetObjectActive(vCam, show);
    // Asked afresh at each showing, since Start's answer would otherwise be overwritten here: with
    // show true but no quit dialogue in the scene, the button stays hidden.
    SetObjectActive(button_Quit, show && Offers(DialoguesEnum::QuitGame));
    SetObjectActive(text_Title, show);
    if (GameObject* header = Header_Img.TryGet()) header->SetActive(show);
}

// The first-banner flag is raised once at most, and a loading screen that is already gone does not
// stop the way to mode selection.
void MainMenuUI::OnClickPlayButton() {
    LoadingUI* loading = LoadingUI::instance.TryGet();
    if (loading && !loading->firstBannerCalled()) loading->SetFirstBannerCalled(true);
    PlayButtonClick();
    ShowMenu(Menus::ModeSelection);
}

void MainMenuUI::OnClickQuitButton() {
    PlayButtonClick();
    OpenDialogue(DialoguesEnum::QuitGame);
}

void MainMenuUI::OnClickSettingsButton() {
    PlayButtonClick();
    OpenDialogue(DialoguesEnum::Settings);
}

void MainMenuUI::OnClickGarageButton() {
    PlayButtonClick();
    // The garage offers a way back to this menu instead of starting a run.
    GameSettings::Instance().GameplayVariables().garageVisited = true;
    // Comes after the flag, so whatever runs while the garage opens already sees it set.
    ShowMenu(Menus::VehicleSelection);
}

void MainMenuUI::OnClickRateUsButton() {
    PlayButtonClick();
    OpenLink(LinkEnum::RateUs, "Invalid URL of RateUs!");
}

void MainMenuUI::OnClickDailyRewardButton() {
    PlayButtonClick();
    OpenDialogue(DialoguesEnum::DailyReward);
}

void MainMenuUI::OnClickShopButton() {
    PlayButtonClick();
    ShowMenu(Menus::Store);
}

void MainMenuUI::OnClickMoreGamesButton() {
    PlayButtonClick();
    OpenLink(LinkEnum::MoreGames, "Invalid URL of MoreGames!");
}

void MainMenuUI::OnClickPrivacyPolicy() {
    PlayButtonClick();
    OpenLink(LinkEnum::PrivacyPolicy, "Invalid URL of Privacy Policy!");
}

void MainMenuUI::OnClickAdFreeCoinsButton() {
    PlayButtonClick();
    UIManager* ui = UIManager::instance.TryGet();
    if (!ui) return;
    // The callback captures nothing, so it does not depend on this menu still being there when the
    // advert ends. The amount is read from the configuration at that moment.
    ui->OfferRewardedAd([] {
        MyFirebaseManager::LogEvent("RewardedAd_", "FreeCash_", 0);
        VirtualCurrency::AddCurrency(
            CurrencyType::Coin, GameSettings::Instance().Configuration().playerConfig.freeCoins);
    });
}

void MainMenuUI::OnClickIAPRemoveAdsButton() {
    PlayButtonClick();
}

void MainMenuUI::OnClickIAPUnlockAllButton() {
    PlayButtonClick();
}

void MainMenuUI::OpenLink(LinkEnum link, std::string_view invalidMessage) {
    // A link with no entry gives null and an entry may hold an empty address; both take the error
    // path, so the opener is never handed an empty string.
    const Link* entry = GameSettings::Instance().Links().Find(link);
    if (!entry || entry->url.empty()) {
        Log::Error(std::string(invalidMessage));
        return;
    }
    // The opener takes web links only and never goes through a shell.
    UrlOpener::Open(entry->url);
}
