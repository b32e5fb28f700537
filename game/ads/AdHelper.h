#pragma once

#include <cstdint>
#include <memory>
#include <string>

class AdNetwork;
struct GameAdBannerListener;
struct GameAdLoadListener;
struct GameAdRewardShowListener;
struct GameAdShowListener;
struct InitListener;
struct OnOpenAdLoadListener;
struct OnOpenAdShowListener;

// The game's only way to the advertising SDK: one-line operations, each forwarding to one
// call of the advert network. Without a network (none installed, or not while the engine
// runs) every operation does nothing and every query answers false, so no advert is ever
// shown and no reward ever raised. Main thread only.
class AdHelper {
public:
    AdHelper() = delete;

    // The network is installed by whoever owns it for the engine's lifetime (the advert
    // network host) and removed before it goes; null removes it.
    static void SetNetwork(AdNetwork* network);
    static AdNetwork* network();

    // Register the init listener first: the state arrives through it.
    static void InitSDK(const std::string& env, bool isDebuggable);
    static void InitListener(std::shared_ptr<::InitListener> initListener);
    static bool IsInitialized();

    static void LoadInterstitial(std::shared_ptr<GameAdLoadListener> listener);
    static bool IsInterstitialReady();
    static void ShowInterstitial(std::shared_ptr<GameAdShowListener> listener);

    static void LoadReward(std::shared_ptr<GameAdLoadListener> listener);
    static bool IsRewardReady();
    static void ShowReward(std::shared_ptr<GameAdRewardShowListener> listener);

    static void LoadBanner(std::shared_ptr<GameAdBannerListener> listener);
    // The network's default size and margin, this vertical placement, horizontal placement 0.
    static void ConfigBanner(std::int32_t vertical);
    static void ConfigBanner(std::int32_t width, std::int32_t height, std::int32_t marinLeft,
                             std::int32_t vertical, std::int32_t horizontal);

    static void LoadOpenAd(std::shared_ptr<OnOpenAdLoadListener> listener);
    static bool IsOpenAdReady();
    static void ShowOpenAd(std::shared_ptr<OnOpenAdShowListener> listener);

    static void LoadNative(std::shared_ptr<GameAdLoadListener> listener);
    static void ShowNative(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           std::int32_t templateType, std::shared_ptr<GameAdShowListener> listener);
    static bool IsNativeReady();
    static void CloseNative();
};
