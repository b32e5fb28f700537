/*
 * Checks the static advert bridge and the listener proxies that carry an SDK's answers back to the
 * game. The bridge tests install a network, or none, run one shared script of operations and
 * compare the calls that a recording fake received. The proxy test fills each field with a
 * recorder, fires each SDK callback in turn, then repeats the same calls with the fields emptied.
 * The installed network is global state, so a test that sets a local one has to take it out again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdHelper.h"
#include "tests/game/ads/FakeAdNetwork.h"

namespace {

// Every bridge operation once, with fresh listeners.
void CallEveryOperation() {
    // The order of these calls is the order of the list expected from the fake network below; a
    // call added or moved here has to be added or moved there too.
    AdHelper::InitListener(std::make_shared<InitListener>());
    AdHelper::InitSDK("test", true);
    AdHelper::LoadInterstitial(std::make_shared<GameAdLoadListener>());
    AdHelper::ShowInterstitial(std::make_shared<GameAdShowListener>());
    AdHelper::LoadReward(std::make_shared<GameAdLoadListener>());
    AdHelper::ShowReward(std::make_shared<GameAdRewardShowListener>());
    AdHelper::ConfigBanner(0);
    AdHelper::ConfigBanner(960, 140, 400, 1, 1);
    AdHelper::LoadBanner(std::make_shared<GameAdBannerListener>());
    AdHelper::LoadOpenAd(std::make_shared<OnOpenAdLoadListener>());
    AdHelper::ShowOpenAd(std::make_shared<OnOpenAdShowListener>());
    AdHelper::LoadNative(std::make_shared<GameAdLoadListener>());
    AdHelper::ShowNative(300, 384, 512, 512, 1, std::make_shared<GameAdShowListener>());
    AdHelper::CloseNative();
}

// Stops at the first query that answers true, so it is only good for showing that all five answer
// false.
bool AnyQueryTrue() {
    return AdHelper::IsInitialized() || AdHelper::IsInterstitialReady() ||
           AdHelper::IsRewardReady() || AdHelper::IsOpenAdReady() || AdHelper::IsNativeReady();
}

}  // namespace

TEST(AdHelper, WithoutANetworkEveryOperationDoesNothingAndEveryQueryAnswersFalse) {
    // Clears whatever network may be installed, since the bridge keeps it between tests.
    AdHelper::SetNetwork(nullptr);
    CallEveryOperation();
    EXPECT_FALSE(AnyQueryTrue());
}

TEST(AdHelper, ForwardsEachOperationToOneNetworkCall) {
    FakeAdNetwork network;
    AdHelper::SetNetwork(&network);
    CallEveryOperation();
    // The whole list is compared, so a call that is dropped, doubled, out of order or given the
    // wrong arguments fails.
    EXPECT_EQ(network.calls,
              (std::vector<std::string>{
                  "SetInitListener", "Init(test,true)", "LoadInterstitial", "ShowInterstitial",
                  "LoadReward", "ShowReward",
                  // The one-argument form: the network's defaults, horizontal placement 0.
                  "ConfigBanner(-1,-1,-1,0,0)", "ConfigBanner(960,140,400,1,1)", "LoadBanner",
                  "LoadAppOpenAd", "ShowAppOpenAd", "LoadNative", "ShowNative(300,384,512,512,1)",
                  "CloseNative"}));

    // Pairs each flag of the fake with the query that has to report it, using pointers to members
    // so that one loop can serve all five.
    const std::pair<bool FakeAdNetwork::*, std::function<bool()>> queries[] = {
        {&FakeAdNetwork::initialized, AdHelper::IsInitialized},
        {&FakeAdNetwork::interstitialReady, AdHelper::IsInterstitialReady},
        {&FakeAdNetwork::rewardReady, AdHelper::IsRewardReady},
        {&FakeAdNetwork::openAdReady, AdHelper::IsOpenAdReady},
        {&FakeAdNetwork::nativeReady, AdHelper::IsNativeReady},
    };
    // Raising and lowering the same flag catches crossed wires: a query that read some other flag
    // would give the same answer both times and fail one of the two checks.
    for (const auto& [flag, query] : queries) {
        network.*flag = true;
        EXPECT_TRUE(query());
        network.*flag = false;
        EXPECT_FALSE(query());
    }
    // The network is a local variable, so the bridge must let go of it before it is destroyed.
    AdHelper::SetNetwork(nullptr);
}

// Each SDK callback of each proxy runs its own field, with the code and message.
TEST(AdListeners, EachCallbackRunsItsFieldAndAnEmptyFieldDoesNothing) {
    std::vector<std::string> ran;
    // The recorder copies the name, because the parameter is gone by the time the callback runs,
    // but refers to the shared list.
    auto notice = [&](std::string name) { return [&ran, name] { ran.push_back(name); }; };
    // Joins field, code and message with colons, so that code 3 with "none" on OnAdError is
    // recorded as "OnAdError:3:none" and a lost or altered argument shows.
    auto failure = [&](std::string name) {
        return [&ran, name](std::int32_t code, const std::string& message) {
            ran.push_back(name + ":" + std::to_string(code) + ":" + message);
        };
    };

    // The fields are filled by position, so the order of these recorders must follow the order in
    // which each listener declares its fields.
    InitListener init{failure("Callback")};
    GameAdBannerListener banner{failure("OnAdError"), notice("OnAdLoaded"), notice("OnAdOpened"),
                                notice("OnAdClosed"), notice("OnAdImpression")};
    GameAdLoadListener load{failure("OnAdError"), notice("OnAdLoaded")};
    GameAdRewardShowListener reward{notice("OnShow"),
                                    notice("OnClick"),
                                    notice("OnClose"),
                                    notice("OnImpression"),
                                    notice("OnUserEarnedReward"),
                                    failure("OnShowError")};
    GameAdShowListener show{notice("OnShow"), notice("OnClick"), notice("OnClose"),
                            notice("OnImpression"), failure("OnShowError")};
    OnOpenAdLoadListener openLoad{failure("OnAdError"), notice("OnAdLoaded")};
    OnOpenAdShowListener openShow{notice("OnAdShown"), notice("OnAdClicked"),
                                  notice("OnAdDismissed"), failure("OnAdError")};

    struct Case {
        // Refers to the proxy and does not copy it, so the same table can be run again after the
        // proxies have been emptied.
        std::function<void()> sdkCall;
        std::string field;
    };
    // The callback and the field it runs often have different names, such as onShowFailed and
    // OnShowError or onAdShowed and OnAdShown, so each pair is spelled out.
    const std::vector<Case> cases = {
        {[&] { init.onStateChange(200, "up"); }, "Callback:200:up"},
        {[&] { banner.onAdLoaded(); }, "OnAdLoaded"},
        {[&] { banner.onAdFailedToLoad(3, "none"); }, "OnAdError:3:none"},
        {[&] { banner.onAdOpened(); }, "OnAdOpened"},
        {[&] { banner.onAdClosed(); }, "OnAdClosed"},
        {[&] { banner.onAdImpression(); }, "OnAdImpression"},
        {[&] { load.onAdLoaded(); }, "OnAdLoaded"},
        {[&] { load.onAdFailedToLoad(2, "late"); }, "OnAdError:2:late"},
        {[&] { reward.onShow(); }, "OnShow"},
        {[&] { reward.onAdImpression(); }, "OnImpression"},
        {[&] { reward.onClick(); }, "OnClick"},
        {[&] { reward.onClose(); }, "OnClose"},
        {[&] { reward.onShowFailed(4, "gone"); }, "OnShowError:4:gone"},
        {[&] { reward.onUserEarnedReward(); }, "OnUserEarnedReward"},
        {[&] { show.onShow(); }, "OnShow"},
        {[&] { show.onAdImpression(); }, "OnImpression"},
        {[&] { show.onClick(); }, "OnClick"},
        {[&] { show.onClose(); }, "OnClose"},
        {[&] { show.onShowFailed(5, "busy"); }, "OnShowError:5:busy"},
        {[&] { openLoad.onAdLoaded(); }, "OnAdLoaded"},
        {[&] { openLoad.onAdError(3, "none"); }, "OnAdError:3:none"},
        {[&] { openShow.onAdShowed(); }, "OnAdShown"},
        {[&] { openShow.onAdDismissed(); }, "OnAdDismissed"},
        {[&] { openShow.onAdClicked(); }, "OnAdClicked"},
        {[&] { openShow.onAdError(6, "bad"); }, "OnAdError:6:bad"},
    };
    for (const Case& c : cases) {
        // Different proxies share field names, so the list is emptied before each call; the
        // comparison then also shows that exactly one field ran, once.
        ran.clear();
        c.sdkCall();
        EXPECT_EQ(ran, std::vector<std::string>{c.field});
    }

    // The same callbacks on proxies whose fields are all empty.
    init = {};
    banner = {};
    load = {};
    reward = {};
    show = {};
    openLoad = {};
    openShow = {};
    ran.clear();
    // These calls now reach the emptied proxies. Besides recording nothing they must not throw, as
    // an exception would fail the test as well.
    for (const Case& c : cases) c.sdkCall();
    EXPECT_TRUE(ran.empty());
}
