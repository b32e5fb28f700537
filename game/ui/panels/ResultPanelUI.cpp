/*
 * Holds what the result panels have in common: counting up the stats, pacing the adverts, asking
 * before a rewarded one and leaving the scene. RecordPlayedLevel must run before a restart or
 * AdvanceFromPlayedLevel, since both work from the mode and level it stores, not from the current
 * selection. C_StartRoutine binds the leaving buttons and times the adverts. C_PrintStats writes
 * the run time and starts two counters, keeping their handles so that StopCounting can end them
 * early.
 */
#include "game/ui/panels/ResultPanelUI.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/MyAdsManager.h"
#include "game/ads/PellarisSDK.h"
#include "game/common/SoundManager.h"
#include "game/data/GameSettings.h"
#include "game/data/LevelProgression.h"
#include "game/data/MyIAPManager.h"
#include "game/data/VirtualCurrency.h"
#include "game/gameplay/ControllerManager.h"
#include "game/ui/panels/AdLoadingUI.h"
#include "game/ui/panels/PanelActions.h"
#include "game/ui/panels/RewardAdWait.h"

using namespace engine;

namespace {

constexpr float kAdvertsAfter = 2;
constexpr float kBannerAfterAdverts = 1;
// Passed as a speed, it makes C_RunCounter step by scoreCalculationSpeed each frame, regardless of
// frame time. The exact float comparison works because this same constant is handed over.
constexpr float kPerFrame = -1;
constexpr const char* kMenuScene = "Menu";
constexpr const char* kGamePlayScenePrefix = "GamePlay Theme ";

// Both ends are included, and min must not exceed max. The generator is static, so it is seeded
// once and later calls continue its sequence.
std::int32_t RandomLevel(std::int32_t min, std::int32_t max) {
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<std::int32_t>(min, max)(random);
}

}  // namespace

std::int32_t ResultPanelUI::CountStep(std::int32_t from, std::int32_t to, float step) {
    const float current = float(from), target = float(to);
    // A step of nothing (or less) stays put rather than running away from the target.
    if (!(step > 0)) return from;
    // Lands on the target as soon as it is within one step, so the count cannot overshoot: from 0
    // to 10 by 4 gives 4, 8, 10. copysign turns the step downwards when the target is lower.
    const float moved = std::fabs(target - current) <= step
                            ? target
                            : current + std::copysign(step, target - current);
    return std::int32_t(std::trunc(moved));
}

// The numbers are joined without padding: minute 1, seconds 5 and miliseconds 7 give "1:5.7".
std::string ResultPanelUI::TimeText(const GamePlayVariables& run) {
    return std::to_string(run.minute) + ":" + std::to_string(run.seconds) + "." +
           std::to_string(run.miliseconds);
}

Routine ResultPanelUI::C_PrintStats() {
    // The frame's wait means coinsReward and the wallet are read one frame after the start, so
    // values set in between are the ones counted.
    co_await NextFrame();
    GameSettings& settings = GameSettings::Instance();
    GamePlayVariables& run = settings.GameplayVariables();
    if (Text* time = text_TimeElapsed.TryGet()) time->SetText(TimeText(run));
    const float speed = settings.Configuration().settingsConfig.scoreCalculationSpeed;
    rewardCounter_ = StartRoutine(C_RunCounter(0, coinsReward, text_Reward, kPerFrame));
    // Unlike the reward, this counter moves by time, at 10 * speed coins a second. Its target is
    // read once here, so coins paid later do not change it.
    totalCounter_ = StartRoutine(C_RunCounter(0, VirtualCurrency::GetCurrency(CurrencyType::Coin),
                                              text_TotalReward, 10 * speed));
    if (ControllerManager* controller = ControllerManager::instance.TryGet())
        controller->UpdateCoinsText(true);
    // Must come after TimeText, which reads the run time from these same variables.
    run.Reset();
}

// The Ref is taken by value so that the routine keeps its own copy across frames, and it is
// checked at each write in case the label has gone. When from is not below to, the loop is skipped
// and the final value shows at once.
Routine ResultPanelUI::C_RunCounter(std::int32_t from, std::int32_t to, Ref<Text> text,
                                    float speed) {
    const auto show = [&text](std::int32_t value) {
        if (Text* label = text.TryGet()) label->SetText(std::to_string(value));
    };
    while (from < to) {
        const float step =
            speed == kPerFrame
                ? GameSettings::Instance().Configuration().settingsConfig.scoreCalculationSpeed
                : speed * Time::deltaTime();
        from = CountStep(from, to, step);
        show(from);
        co_await NextFrame();
    }
    show(to);
}

// Puts the played mode and level back into the selection first, because AdvanceFromPlayedLevel may
// have moved it on, and the reload should repeat the same level.
void ResultPanelUI::OnClickRestartButton() {
    PlayPanelClick();
    LevelSelection& selection = GameSettings::Instance().Selections().level;
    selection.SetModeNo(playedModeIndex);
    selection.SetLevelNo(playedLevelIndex);
    ReloadActiveSceneFromPanel();
}

// With adverts removed or everything unlocked the menu loads directly; otherwise the load is
// handed to AdLoadingUI as a callback.
void ResultPanelUI::OnClickHomeButton() {
    PlayPanelClick();
    if (MyIAPManager::UnlockedRemoveAds() || MyIAPManager::UnlockedEverything()) {
        LoadSceneFromPanel(kMenuScene);
        return;
    }
    if (AdLoadingUI* wait = AdLoadingUI::instance.TryGet())
        wait->Open(false, true, false, [] { LoadSceneFromPanel(kMenuScene); });
}

void ResultPanelUI::OnClickGarageButton() {
    Selections& selections = GameSettings::Instance().Selections();
    selections.goToGarage = true;
    selections.fromScreen = std::string(GarageTag());
    PlayPanelClick();
    LoadSceneFromPanel(kMenuScene);
}

void ResultPanelUI::Update() {
    if (!interstitialAdClosed) return;
    // Cleared before acting, so one closed interstitial hides the banner once rather than every
    // frame.
    interstitialAdClosed = false;
    if (GameObject* banner = Banner()) banner->SetActive(false);
}

// The indices are stored before the label is checked, so restart and advance work on a panel
// without a level text.
void ResultPanelUI::RecordPlayedLevel() {
    LevelSelection& selection = GameSettings::Instance().Selections().level;
    playedModeIndex = selection.ModeNo();
    playedLevelIndex = selection.LevelNo();
    Text* label = text_Level.TryGet();
    if (!label) return;
    const LevelsConfiguration::ModeDetail* mode =
        GameSettings::Instance().Configuration().levelsConfig.Mode(playedModeIndex);
    // A mode named "Desert" at level 3 reads "DESERT - LEVEL 3"; without a mode entry it is just
    // "LEVEL 3". The unsigned char parameter matters because toupper is undefined for negative
    // values.
    std::string name = mode ? mode->name + " - " : std::string();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    label->SetText(name + "LEVEL " + std::to_string(playedLevelIndex));
}

// The mode is read back after Advance has updated the selection, so the scene name follows the new
// mode: mode 2 gives "GamePlay Theme 2".
std::string ResultPanelUI::AdvanceFromPlayedLevel() {
    GameSettings& settings = GameSettings::Instance();
    LevelProgression::Advance(settings, playedModeIndex, playedLevelIndex, RandomLevel);
    return kGamePlayScenePrefix + std::to_string(settings.Selections().level.ModeNo());
}

void ResultPanelUI::Pay(std::int32_t amount) {
    if (VirtualCurrency::instance) VirtualCurrency::AddCurrency(CurrencyType::Coin, amount);
}

Routine ResultPanelUI::C_StartRoutine(bool playLevelComplete) {
    if (playLevelComplete)
        if (SoundManager* sound = SoundManager::instance.TryGet())
            sound->PlaySound(GameSettings::Instance().SoundClips().LevelComplete);
    // Bound before the first wait, so the player can leave without sitting through the advert
    // delays.
    BindLeavingButtons();
    co_await WaitForSeconds(kAdvertsAfter);
    if (PellarisSDK* ads = PellarisSDK::instance.TryGet()) ads->ShowNative();
    if (MyAdsManager* ads = MyAdsManager::instance.TryGet()) ads->ShowInterstitial();
    co_await WaitForSeconds(kBannerAfterAdverts);
    if (GameObject* banner = Banner()) banner->SetActive(false);
}

void ResultPanelUI::BindLeavingButtons() {
    auto bind = [this](const Ref<Button>& button, void (ResultPanelUI::*handler)()) {
        if (Button* b = button.TryGet())
            b->onClick.AddListener(*this, [this, handler] { (this->*handler)(); });
    };
    bind(button_Restart, &ResultPanelUI::OnClickRestartButton);
    bind(button_Home, &ResultPanelUI::OnClickHomeButton);
    bind(button_Garage, &ResultPanelUI::OnClickGarageButton);
}

// Returns false, with onYes never called, when there is no panel to ask on, so the caller can tell
// that no question was shown.
bool ResultPanelUI::AskOnConfirmation(std::string_view text, const char* key,
                                      std::function<void()> onYes) {
    ControllerManager* controller = ControllerManager::instance.TryGet();
    GameObject* panel = controller ? controller->adConfirmationPanel.TryGet() : nullptr;
    if (!panel) {
        Log::Warning("ResultPanelUI: the controller has no advert confirmation panel to ask on");
        return false;
    }
    panel->SetActive(true);
    if (Text* question = controller->adText.TryGet()) question->SetText(text);
    if (Button* yes = controller->adYesButton.TryGet()) {
        // Removing the previous listener under this key first keeps a single answer per key;
        // otherwise, asking twice would run the action twice on one tap.
        yes->onClick.RemoveListener(*this, key);
        yes->onClick.AddListener(*this, key, std::move(onYes));
    }
    return true;
}

// On false the grant has been neither called nor passed on; on true the dialogue holds it.
bool ResultPanelUI::OfferRewardedAdvert(const Object& owner, std::function<void()> grant) {
    ControllerManager* controller = ControllerManager::instance.TryGet();
    RewardAdWait* dialog = controller ? controller->ui.reward.TryGet() : nullptr;
    if (!dialog) {
        Log::Warning("ResultPanelUI: the scene has no rewarded advert dialogue");
        return false;
    }
    dialog->Offer(owner, std::move(grant));
    return true;
}

// A stopped counter does not reach its closing write, so its label keeps the last number shown.
void ResultPanelUI::StopCounting() {
    StopRoutine(rewardCounter_);
    StopRoutine(totalCounter_);
}
