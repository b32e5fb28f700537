#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct GameAdBannerListener;
struct GameAdLoadListener;
struct GameAdRewardShowListener;
struct GameAdShowListener;
struct InitListener;
struct OnOpenAdLoadListener;
struct OnOpenAdShowListener;

// An advertising SDK as the bridge sees it: one operation per SDK call, named after it. The
// desktop build runs the house advert network; a phone build puts its JNI backend here.
//
// Threads: the operations are called on the main thread, and a network calls its listeners
// on the main thread only. An SDK that reports on threads of its own hands every report to
// the engine's main-thread dispatcher first: no game code ever runs off the main thread.
// A network keeps each listener for as long as it may still report to it.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void SetInitListener(std::shared_ptr<InitListener> listener) = 0;
    // Starts initialising in the "test" or "release" environment; the state arrives later
    // through the registered init listener.
    virtual void Init(const std::string& env, bool isDebuggable) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadInterstitial(std::shared_ptr<GameAdLoadListener> listener) = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial(std::shared_ptr<GameAdShowListener> listener) = 0;

    virtual void LoadReward(std::shared_ptr<GameAdLoadListener> listener) = 0;
    virtual bool IsRewardReady() const = 0;
    virtual void ShowReward(std::shared_ptr<GameAdRewardShowListener> listener) = 0;

    // A size or margin of -1 asks for the network's default.
    virtual void ConfigBanner(std::int32_t width, std::int32_t height, std::int32_t marginLeft,
                              std::int32_t vertical, std::int32_t horizontal) = 0;
    // Loads a banner and shows it with the last banner configuration.
    virtual void LoadBanner(std::shared_ptr<GameAdBannerListener> listener) = 0;

    virtual void LoadAppOpenAd(std::shared_ptr<OnOpenAdLoadListener> listener) = 0;
    virtual bool IsOpenAppAdReady() const = 0;
    virtual void ShowAppOpenAd(std::shared_ptr<OnOpenAdShowListener> listener) = 0;

    virtual void LoadNative(std::shared_ptr<GameAdLoadListener> listener) = 0;
    virtual bool IsNativeReady() const = 0;
    // Lays the loaded native advert over the game in this rectangle (pixels, origin at the
    // top left) with layout template templateType; it stays until CloseNative.
    virtual void ShowNative(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                            std::int32_t templateType,
                            std::shared_ptr<GameAdShowListener> listener) = 0;
    virtual void CloseNative() = 0;
};
