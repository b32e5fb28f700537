#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/ads/AdCallbackQueue.h"
#include "game/ads/AdCallbacks.h"
#include "game/ads/AdFormat.h"
#include "game/ads/AdNetwork.h"
#include "game/ads/AdPresentation.h"
#include "game/ads/BannerPlacement.h"
#include "game/ads/DesktopAdNetworkConfig.h"
#include "game/ads/HouseAd.h"
#include "game/ads/HouseAdServer.h"

namespace engine {
class MainThreadDispatcher;
}

// The desktop build's advert network: house adverts for the game's own content. It behaves
// like a real network: initialising and loading go to its server on a worker thread and are
// answered after the configured latency, a share of loads goes unfilled, and adverts are
// shown through a presentation. Every answer and every report reaches the game on the main
// thread, released by the callback queue at a moment fixed when the request was made.
//
// Showing: a full-screen advert takes the loaded one of its kind; only one is on screen at
// a time. An interstitial gets its close button after 5 s; a rewarded advert must be
// watched for 15 s (its skip button forfeits the reward) and is replaced by a new load once
// it closes; an app-open advert can be left at once. A native advert stays in its rectangle
// until CloseNative; a banner stays once shown. All times are on the engine's unscaled
// clock, so a paused game still loads and counts down. Started debuggable, it logs how it
// was set up. Main thread only.
class DesktopAdNetwork : public AdNetwork {
public:
    using Clock = AdCallbackQueue::Clock;

    static constexpr float kInterstitialCloseDelay = 5;
    static constexpr float kRewardedWatchTime = 15;

    // Error codes of the network's own failures (the server's "no fill" is
    // HouseAdServer::kNoFill).
    static constexpr std::int32_t kNotInitialized = 1;
    static constexpr std::int32_t kNoAnswer = 2;
    static constexpr std::int32_t kNotLoaded = 4;
    static constexpr std::int32_t kAnotherOnScreen = 5;
    static constexpr std::int32_t kInvalidNative = 6;
    // The initialisation state when the server never answered.
    static constexpr std::int32_t kInitNoAnswer = 504;

    // Throws std::invalid_argument when config.Problem() names a fault. The clock defaults
    // to the engine's unscaled time.
    DesktopAdNetwork(const DesktopAdNetworkConfig& config, engine::MainThreadDispatcher& dispatcher,
                     AdPresentation& presentation, Clock clock = {});
    ~DesktopAdNetwork() override;
    DesktopAdNetwork(const DesktopAdNetwork&) = delete;
    DesktopAdNetwork& operator=(const DesktopAdNetwork&) = delete;

    void SetInitListener(std::shared_ptr<InitListener> listener) override;
    void Init(const std::string& env, bool isDebuggable) override;
    bool IsInitialized() const override { return initialized_; }

    void LoadInterstitial(std::shared_ptr<GameAdLoadListener> listener) override;
    bool IsInterstitialReady() const override { return Ready(AdFormat::Interstitial); }
    void ShowInterstitial(std::shared_ptr<GameAdShowListener> listener) override;

    void LoadReward(std::shared_ptr<GameAdLoadListener> listener) override;
    bool IsRewardReady() const override { return Ready(AdFormat::Rewarded); }
    void ShowReward(std::shared_ptr<GameAdRewardShowListener> listener) override;

    void ConfigBanner(std::int32_t width, std::int32_t height, std::int32_t marginLeft,
                      std::int32_t vertical, std::int32_t horizontal) override;
    void LoadBanner(std::shared_ptr<GameAdBannerListener> listener) override;

    void LoadAppOpenAd(std::shared_ptr<OnOpenAdLoadListener> listener) override;
    bool IsOpenAppAdReady() const override { return Ready(AdFormat::AppOpen); }
    void ShowAppOpenAd(std::shared_ptr<OnOpenAdShowListener> listener) override;

    void LoadNative(std::shared_ptr<GameAdLoadListener> listener) override;
    bool IsNativeReady() const override { return Ready(AdFormat::Native); }
    void ShowNative(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    std::int32_t templateType,
                    std::shared_ptr<GameAdShowListener> listener) override;
    void CloseNative() override;

private:
    struct ShowCallbacks {
        AdAction shown;
        AdAction impression;
        AdAction clicked;
        AdAction closed;
        AdAction earned;
        AdErrorAction failed;
    };
    struct FullScreenShow {
        std::uint64_t id = 0;
        AdFormat format = AdFormat::Interstitial;
        ShowCallbacks callbacks;
        bool closable = false;
        bool closing = false;  // the player closed it; the close is being released
    };

    bool Ready(AdFormat format) const { return loaded_.contains(format); }
    void ReportState(std::int32_t state, const std::string& message);
    void Load(std::function<void(const HouseAd&)> filled, AdErrorAction failed);
    void LoadInto(AdFormat format, AdAction loaded, AdErrorAction failed);
    std::optional<HouseAd> Take(AdFormat format);
    void ShowFullScreen(AdFormat format, ShowCallbacks callbacks);
    void CountDown(std::uint64_t id, int secondsLeft);
    void CloseFullScreen();
    void FinishFullScreen(std::uint64_t id);
    void Click(AdSurface surface);
    void ReleaseNow(AdAction action);
    void Fail(const AdErrorAction& failed, std::int32_t code, std::string message);

    const DesktopAdNetworkConfig config_;
    AdPresentation& presentation_;
    HouseAdServer server_;
    // After the server: pending callbacks are dropped before the worker stops.
    AdCallbackQueue queue_;

    std::shared_ptr<InitListener> initListener_;
    bool initialized_ = false;
    std::map<AdFormat, HouseAd> loaded_;
    BannerPlacement bannerPlacement_;
    std::shared_ptr<GameAdBannerListener> banner_;  // of the banner on screen
    std::optional<FullScreenShow> fullScreen_;
    std::optional<ShowCallbacks> native_;  // of the native advert on screen
    std::uint64_t lastShowId_ = 0;
};
