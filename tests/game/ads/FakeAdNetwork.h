/*
 * Stands in for the advert SDK by turning requests into text entries and stored listeners, with no
 * work of its own. A request appends its name, and for some its arguments, to one shared list,
 * then moves the listener it was given into a member. A test sets the readiness flags, makes the
 * game code issue a request, compares the list, and calls the stored listener to play the SDK's
 * answer. That listener exists only after the matching request, so the request has to come first.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdNetwork.h"
#include "game/ads/GameAdBannerListener.h"
#include "game/ads/GameAdLoadListener.h"
#include "game/ads/GameAdRewardShowListener.h"
#include "game/ads/GameAdShowListener.h"
#include "game/ads/InitListener.h"
#include "game/ads/OnOpenAdLoadListener.h"
#include "game/ads/OnOpenAdShowListener.h"

// An advert network the test drives by hand: it records every call with its arguments,
// answers the readiness queries from its flags and keeps the last listener of each request,
// so a test fires any SDK callback at the moment it chooses.
class FakeAdNetwork : public AdNetwork {
public:
    // Only the test changes these flags. Init, the loads and the shows leave them alone, so an
    // advert stays ready after it was shown until the test clears its flag.
    bool initialized = false;
    bool interstitialReady = false;
    bool rewardReady = false;
    bool openAdReady = false;
    bool nativeReady = false;

    // Entries stay in call order across all kinds of advert, so comparing the whole vector also
    // checks the order.
    std::vector<std::string> calls;

    // Null until the matching request arrives, and replaced by the next one. The shared ownership
    // keeps a listener callable after the component that made it is destroyed.
    std::shared_ptr<InitListener> initListener;
    std::shared_ptr<GameAdLoadListener> interstitialLoad, rewardLoad, nativeLoad;
    std::shared_ptr<OnOpenAdLoadListener> openAdLoad;
    std::shared_ptr<GameAdShowListener> interstitialShow, nativeShow;
    std::shared_ptr<GameAdRewardShowListener> rewardShow;
    std::shared_ptr<OnOpenAdShowListener> openAdShow;
    std::shared_ptr<GameAdBannerListener> banner;

    void SetInitListener(std::shared_ptr<InitListener> l) override {
        calls.push_back("SetInitListener");
        initListener = std::move(l);
    }
    void Init(const std::string& env, bool isDebuggable) override {
        calls.push_back("Init(" + env + "," + (isDebuggable ? "true" : "false") + ")");
    }
    // The readiness queries leave no entry in calls, so a request that only checks a flag and
    // gives up yields an empty list.
    bool IsInitialized() const override { return initialized; }

    void LoadInterstitial(std::shared_ptr<GameAdLoadListener> l) override {
        calls.push_back("LoadInterstitial");
        interstitialLoad = std::move(l);
    }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial(std::shared_ptr<GameAdShowListener> l) override {
        calls.push_back("ShowInterstitial");
        interstitialShow = std::move(l);
    }

    void LoadReward(std::shared_ptr<GameAdLoadListener> l) override {
        calls.push_back("LoadReward");
        rewardLoad = std::move(l);
    }
    bool IsRewardReady() const override { return rewardReady; }
    void ShowReward(std::shared_ptr<GameAdRewardShowListener> l) override {
        calls.push_back("ShowReward");
        rewardShow = std::move(l);
    }

    void ConfigBanner(std::int32_t width, std::int32_t height, std::int32_t marginLeft,
                      std::int32_t vertical, std::int32_t horizontal) override {
        calls.push_back("ConfigBanner(" + Join({width, height, marginLeft, vertical, horizontal}) +
                        ")");
    }
    void LoadBanner(std::shared_ptr<GameAdBannerListener> l) override {
        calls.push_back("LoadBanner");
        banner = std::move(l);
    }

    void LoadAppOpenAd(std::shared_ptr<OnOpenAdLoadListener> l) override {
        calls.push_back("LoadAppOpenAd");
        openAdLoad = std::move(l);
    }
    bool IsOpenAppAdReady() const override { return openAdReady; }
    void ShowAppOpenAd(std::shared_ptr<OnOpenAdShowListener> l) override {
        calls.push_back("ShowAppOpenAd");
        openAdShow = std::move(l);
    }

    void LoadNative(std::shared_ptr<GameAdLoadListener> l) override {
        calls.push_back("LoadNative");
        nativeLoad = std::move(l);
    }
    bool IsNativeReady() const override { return nativeReady; }
    void ShowNative(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    std::int32_t templateType, std::shared_ptr<GameAdShowListener> l) override {
        calls.push_back("ShowNative(" + Join({x, y, width, height, templateType}) + ")");
        nativeShow = std::move(l);
    }
    // Keeps nativeShow in place and fires nothing; a test that wants onClose calls it itself.
    void CloseNative() override { calls.push_back("CloseNative"); }

private:
    // Puts a comma before each value except the first, which it detects by the still empty result:
    // {960, 140, 400} gives "960,140,400", and an empty list gives "".
    static std::string Join(std::initializer_list<std::int32_t> values) {
        std::string out;
        for (std::int32_t v : values) out += (out.empty() ? "" : ",") + std::to_string(v);
        return out;
    }
};
