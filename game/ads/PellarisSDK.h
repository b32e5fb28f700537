#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ads/RewardedShowEnd.h"

struct GameAdShowListener;

// The ad manager: every advert of the game goes through it, and it talks to the advertising
// SDK only through AdHelper. It initialises the SDK, preloads one advert of each kind once
// the SDK is up, shows each kind on request (asking for a load when none is ready), keeps a
// pause of running game time between interstitials, places native adverts, and turns the
// SDK's earned reward into OnRewardAdReward. Every SDK callback is written to the log with a
// fixed text. A callback that arrives after this manager is gone does nothing.
//
// Rewarded offers: a screen clears every listener of OnRewardAdReward, adds its own grant
// (OfferReward does both) and opens its rewarded-advert dialogue. So only the latest offer is
// ever granted, 0.5 s of game time after the SDK reports the reward.
class PellarisSDK : public engine::Component {
public:
    // The top banner's height in the advert screen's pixels, which are as tall as the UI's
    // 1080-unit reference canvas: screens keep their top this far clear where they can.
    static constexpr std::int32_t kTopBannerHeight = 140;

    enum class Position : std::int32_t {
        LeftTop = 0,
        LeftCenter = 1,
        LeftBottom = 2,
        CenterTop = 3,
        Center = 4,
        CenterBottom = 5,
        RightTop = 6,
        RightCenter = 7,
        RightBottom = 8,
    };

    // The first ad manager stays for the whole process; a later copy removes its own object.
    static inline engine::Ref<PellarisSDK> instance;

    engine::Event<> OnRewardAdReward;
    // Once per ShowRewardedAd: how that show ended, so a dialogue can tell the player.
    engine::Event<RewardedShowEnd> OnRewardAdEnded;
    std::string buildType;  // the SDK environment: "test" or "release"
    bool testBuild = false;
    // Seconds of running game time from the close of one interstitial to the next one.
    float adTime = 0;
    float adTimer = 0;
    bool isAdshow = true;                     // an interstitial may be shown now
    Position adPosition = Position::LeftTop;  // of the last native advert shown
    std::int32_t adWidth = 512;
    std::int32_t adHeight = 512;

    // Initialises the SDK (every copy does), then keeps the first instance.
    void Awake() override;
    // Counts the pause between interstitials in scaled time.
    void Update() override;

    void InitAds();
    void ServerInitialized() { InitAds(); }

    void ShowBanner();
    void ShowBannerBottom();
    void bannerCalling();
    // Does nothing on purpose: a banner, once shown, stays for the rest of the process.
    void HideBanner() {}

    void ShowInterstitial();
    void LoadInterstitial();

    void ShowRewardedAd();
    void LoadRewardAd();
    bool IsRewardedLoaded();
    bool isRewardAdLoaded() { return IsRewardedLoaded(); }
    // The rewarded protocol's first two steps: grant replaces every listener of
    // OnRewardAdReward, and is dropped if owner is destroyed before the reward comes.
    void OfferReward(const engine::Object& owner, std::function<void()> grant);

    void LoadOpenAd();
    void ShowOpenAd();

    void LoadNative();
    void ShowNative();
    void showNativeModeSelection();
    void showNativeShop();
    void CloseNative();

    // The top-left corner of a width x height rectangle at that place on the screen, moved
    // by the margins (pixels, origin at the top left).
    std::pair<std::int32_t, std::int32_t> CalculatePosition(Position position, std::int32_t width,
                                                            std::int32_t height,
                                                            std::int32_t marginX,
                                                            std::int32_t marginY) const;

    // Makes showNativeModeSelection and showNativeShop available to events bound in content.
    static void RegisterBindings();

private:
    void OnInitialization(std::int32_t state);
    void OnRewardEarned();
    void EndRewardedShow(RewardedShowEnd end);
    engine::Routine rewardCall();
    bool rewardEarned_ = false;  // during the rewarded show in progress
    // The readiness test, logs and call every native show shares; false when none is ready.
    bool DisplayNative(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                       Position position);
    std::shared_ptr<GameAdShowListener> NativeShowListener();
};
