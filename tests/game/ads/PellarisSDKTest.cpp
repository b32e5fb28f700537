/*
 * Checks the advert manager from both sides: the network calls it makes when the game asks for
 * something, and what it logs, grants or loads when the SDK answers. The fixture installs a
 * hand-driven network, creates the manager on first use, and lets a test capture the calls made by
 * one action. A parameterized suite runs a table of request, callback and expected log line. The
 * remaining tests cover initialisation, placement, the pause between interstitials, the delayed
 * reward, callbacks that outlive the manager, and the facade that falls silent once adverts are
 * removed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ads/AdHelper.h"
#include "game/ads/MyAdsManager.h"
#include "game/ads/PellarisSDK.h"
#include "game/data/MyIAPManager.h"
#include "tests/game/GameTestFixture.h"
#include "tests/game/ads/FakeAdNetwork.h"

using engine::GameObject;
using engine::Ref;
using Position = PellarisSDK::Position;

namespace {

// The ad manager over a network the test drives by hand, on a 1920 x 1080 screen.
class AdManager : public GameTest {
protected:
    // The network has to be in place before a manager exists, because creating one already
    // registers a listener and calls Init.
    AdManager() { AdHelper::SetNetwork(&network); }
    ~AdManager() override {
        // The engine belongs to the base fixture and would otherwise outlive network, a member of
        // this class. Resetting it here ends the game objects while the network they call still
        // exists and is still installed.
        engine.reset();
        AdHelper::SetNetwork(nullptr);
    }

    // Creates the manager on the first call and returns the same one afterwards. Tests set network
    // flags before this call when creation itself should see them.
    PellarisSDK& Sdk() {
        if (!sdk) sdk = &GameObject::Create("Pellaris SDK").AddComponent<PellarisSDK>();
        return *sdk;
    }
    // The SDK reported success and can load adverts.
    PellarisSDK& InitializedSdk() {
        // Raises the flag without firing onStateChange, so the preloads that follow a success
        // answer do not run here.
        network.initialized = true;
        return Sdk();
    }
    // Matches a whole line exactly, including doubled or trailing spaces, and ignores how often or
    // where it appears.
    bool HasLine(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    bool Called(const std::string& call) const {
        return std::find(network.calls.begin(), network.calls.end(), call) != network.calls.end();
    }
    // The network calls made from now on.
    std::vector<std::string> CallsAfter(const std::function<void()>& action) {
        // Forgets the earlier calls for good, so a later look at network.calls sees just what came
        // after this point. The result is a copy and survives the next clear.
        network.calls.clear();
        action();
        return network.calls;
    }

    // The manager reaches this object through the pointer given to AdHelper, so its address must
    // stay valid until the destructor has taken that pointer back.
    FakeAdNetwork network;
    // Turns false once the component is destroyed, which lets a test check that the manager is
    // really gone.
    Ref<PellarisSDK> sdk;
};

// ---- Every log line of the ad manager, reached by the case that writes it.

using Act = std::function<void(PellarisSDK&, FakeAdNetwork&)>;
using Fire = std::function<void(FakeAdNetwork&)>;

// What the game asks, then the SDK callback fired (if any), and the line it must write.
struct LogCase {
    // Also becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    std::string name;
    Act ask;
    // Left empty when the request alone writes the line; the test checks for that before calling
    // it.
    Fire fire;
    std::string line;
};
// GoogleTest finds this by its name and signature and prints the short case name instead of the
// raw bytes of the struct.
void PrintTo(const LogCase& c, std::ostream* os) {
    *os << c.name;
}

// For the initialisation case: the listener is already registered when the manager is created, so
// there is nothing left to ask.
void Nothing(PellarisSDK&, FakeAdNetwork&) {}
void ShowBanner(PellarisSDK& s, FakeAdNetwork& n) {
    // Without this flag the manager makes no banner call, the banner listener stays null and the
    // callback of the case would have nothing to run on.
    n.initialized = true;
    s.ShowBanner();
}
void ShowInterstitial(PellarisSDK& s, FakeAdNetwork& n) {
    // Both flags are needed: an uninitialised SDK gets no call at all, and an initialised one with
    // nothing ready gets a load instead of a show.
    n.initialized = n.interstitialReady = true;
    s.ShowInterstitial();
}
void LoadInterstitial(PellarisSDK& s, FakeAdNetwork&) {
    s.LoadInterstitial();
}
void ShowReward(PellarisSDK& s, FakeAdNetwork& n) {
    // Readiness is enough here; rewarded and app-open shows go through without the initialized
    // flag.
    n.rewardReady = true;
    s.ShowRewardedAd();
}
void LoadReward(PellarisSDK& s, FakeAdNetwork&) {
    s.LoadRewardAd();
}
void ShowOpenAd(PellarisSDK& s, FakeAdNetwork& n) {
    n.openAdReady = true;
    s.ShowOpenAd();
}
void LoadOpenAd(PellarisSDK& s, FakeAdNetwork&) {
    s.LoadOpenAd();
}
void LoadNative(PellarisSDK& s, FakeAdNetwork& n) {
    // Native loads are dropped while the SDK is uninitialised, unlike the interstitial, reward and
    // app-open loads above.
    n.initialized = true;
    s.LoadNative();
}

// Builds the table in two steps: the cases written out by hand, then 21 generated ones, from three
// native show operations with two readiness lines and five callbacks each. A case that fires a
// callback must use a request that stores that very listener, or the callback meets a null
// pointer.
std::vector<LogCase> LogCases() {
    std::vector<LogCase> cases = {
        {"InitSucceeded", Nothing, [](auto& n) { n.initListener->onStateChange(200, "ok"); },
         "PV>> Initialization succeeded."},

        {"BannerLoaded", ShowBanner, [](auto& n) { n.banner->onAdLoaded(); }, "PV>> AdLoaded"},
        {"BannerOpened", ShowBanner, [](auto& n) { n.banner->onAdOpened(); }, "PV>> AdOpened"},
        {"BannerClosed", ShowBanner, [](auto& n) { n.banner->onAdClosed(); }, "PV>> AdClosed"},
        {"BannerImpression", ShowBanner, [](auto& n) { n.banner->onAdImpression(); },
         "PV>> AdImpression"},
        {"BannerFailed", ShowBanner, [](auto& n) { n.banner->onAdFailedToLoad(3, "No fill."); },
         "PV>> The banner show error, the error code = 3,error message = No fill."},

        {"InterstitialShown", ShowInterstitial, [](auto& n) { n.interstitialShow->onShow(); },
         "PV>> The interstitial ad is shown."},
        {"InterstitialClicked", ShowInterstitial, [](auto& n) { n.interstitialShow->onClick(); },
         "PV>> The interstitial ad clicked."},
        {"InterstitialImpression", ShowInterstitial,
         [](auto& n) { n.interstitialShow->onAdImpression(); },
         "PV>> The interstitial ad impression."},
        {"InterstitialClosed", ShowInterstitial, [](auto& n) { n.interstitialShow->onClose(); },
         "PV>> The interstitial ad closed."},
        {"InterstitialShowFailed", ShowInterstitial,
         [](auto& n) { n.interstitialShow->onShowFailed(5, "Busy."); },
         "PV>> The interstitial ad show error:5:Busy."},
        {"InterstitialLoaded", LoadInterstitial, [](auto& n) { n.interstitialLoad->onAdLoaded(); },
         "PV>> The interstitial ad is loaded."},
        {"InterstitialLoadFailed", LoadInterstitial,
         [](auto& n) { n.interstitialLoad->onAdFailedToLoad(3, "No fill."); },
         "PV>> The interstitial ad load error:3:No fill."},
        {"InterstitialAlreadyLoaded",
         [](auto& s, auto& n) {
             // Set before the request, since the line reports an advert that is already there and
             // no callback is involved.
             n.interstitialReady = true;
             s.LoadInterstitial();
         },
         {},
         "PV>> The interstitial ad has loaded."},

        {"RewardRequested", [](auto& s, auto&) { s.ShowRewardedAd(); }, {}, "Show Rewarded ad "},
        {"RewardNotLoaded",
         [](auto& s, auto&) { s.ShowRewardedAd(); },
         {},
         "The reward ad has not been loaded."},
        {"RewardReady", ShowReward, {}, "Ad is Ready"},
        {"RewardShown", ShowReward, [](auto& n) { n.rewardShow->onShow(); },
         "The reward ad shown."},
        {"RewardClicked", ShowReward, [](auto& n) { n.rewardShow->onClick(); },
         "The reward ad is shown."},
        {"RewardImpression", ShowReward, [](auto& n) { n.rewardShow->onAdImpression(); },
         "The reward ad impression."},
        {"RewardClosed", ShowReward, [](auto& n) { n.rewardShow->onClose(); },
         "The reward ad closed."},
        {"RewardShowFailed", ShowReward, [](auto& n) { n.rewardShow->onShowFailed(4, "None."); },
         "The reward ad show error:4:None."},
        {"RewardEarned", ShowReward, [](auto& n) { n.rewardShow->onUserEarnedReward(); },
         "The reward ad earned."},
        {"RewardLoaded", LoadReward, [](auto& n) { n.rewardLoad->onAdLoaded(); },
         "PV>> The reward ad is loaded."},
        {"RewardLoadFailed", LoadReward,
         [](auto& n) { n.rewardLoad->onAdFailedToLoad(3, "No fill."); },
         "PV>> The reward ad load error:3:No fill."},
        {"RewardAlreadyLoaded",
         [](auto& s, auto& n) {
             n.rewardReady = true;
             s.LoadRewardAd();
         },
         {},
         "PV>> The reward ad has loaded."},
        {"RewardAskedWhenLoaded",
         [](auto& s, auto& n) {
             n.rewardReady = true;
             (void)s.IsRewardedLoaded();
         },
         {},
         "PV>> The reward ad has loaded."},

        {"OpenAdAlreadyLoaded",
         [](auto& s, auto& n) {
             n.openAdReady = true;
             s.LoadOpenAd();
         },
         {},
         "Open Ad Loaded."},
        {"OpenAdLoaded", LoadOpenAd, [](auto& n) { n.openAdLoad->onAdLoaded(); },
         "The open ad is loaded."},
        {"OpenAdLoadFailed", LoadOpenAd, [](auto& n) { n.openAdLoad->onAdError(3, "No fill."); },
         "The open ad load error:3:No fill."},
        {"OpenAdShown", ShowOpenAd, [](auto& n) { n.openAdShow->onAdShowed(); },
         "The open ad is shown."},
        {"OpenAdClicked", ShowOpenAd, [](auto& n) { n.openAdShow->onAdClicked(); },
         "The open ad is clicked."},
        {"OpenAdDismissed", ShowOpenAd, [](auto& n) { n.openAdShow->onAdDismissed(); },
         "The open ad is dismissed."},
        {"OpenAdShowFailed", ShowOpenAd, [](auto& n) { n.openAdShow->onAdError(5, "Busy."); },
         "The open ad show error:5:Busy."},

        {"NativeLoadRequested", LoadNative, {}, "Initiate a request to load the native ad."},
        {"NativeLoaded", LoadNative, [](auto& n) { n.nativeLoad->onAdLoaded(); },
         "The native ad is loaded."},
        {"NativeLoadFailed", LoadNative,
         [](auto& n) { n.nativeLoad->onAdFailedToLoad(3, "No fill."); },
         "The native ad load error:3:No fill."},
        {"NativeShowTrailer",
         [](auto& s, auto& n) {
             n.nativeReady = true;
             s.ShowNative();
         },
         {},
         "Hide Native Ad  called"},
        {"NativeClosedByGame",
         [](auto& s, auto&) { s.CloseNative(); },
         {},
         "Hide Native Ad  called"},
    };

    // The three native show operations share the readiness logs and every show callback.
    const std::pair<std::string, void (PellarisSDK::*)()> shows[] = {
        {"ShowNative", &PellarisSDK::ShowNative},
        {"ModeSelection", &PellarisSDK::showNativeModeSelection},
        {"Shop", &PellarisSDK::showNativeShop},
    };
    // These callbacks all go to nativeShow, whichever of the three operations asked for the
    // advert, so one list serves them all.
    const std::tuple<std::string, Fire, std::string> callbacks[] = {
        {"Shown", [](auto& n) { n.nativeShow->onShow(); }, "The native ad is shown."},
        {"Clicked", [](auto& n) { n.nativeShow->onClick(); }, "The native ad clicked."},
        {"Impression", [](auto& n) { n.nativeShow->onAdImpression(); },
         "The native ad impression."},
        {"Closed", [](auto& n) { n.nativeShow->onClose(); }, "The native ad closed."},
        {"ShowFailed", [](auto& n) { n.nativeShow->onShowFailed(6, "Bad."); },
         "The native ad show error:6:Bad."},
    };
    for (const auto& [showName, show] : shows) {
        // Copies the member pointer into the lambda under a new capture: the cases outlive the
        // local array, and C++17 does not allow a structured binding to be captured directly.
        Act notReady = [show = show](PellarisSDK& s, FakeAdNetwork&) { (s.*show)(); };
        Act ready = [show = show](PellarisSDK& s, FakeAdNetwork& n) {
            n.nativeReady = true;
            (s.*show)();
        };
        cases.push_back(
            {showName + "NotLoaded", notReady, {}, "The native ad has not been loaded."});
        cases.push_back({showName + "Displayed", ready, {}, "Initiate display of native ads."});
        // Joins the two names, so Shop and Closed become ShopClosed. The callback and line are
        // copied into the case, which no longer depends on the local tables.
        for (const auto& [callbackName, fire, line] : callbacks)
            cases.push_back({showName + callbackName, ready, fire, line});
    }
    return cases;
}

// Adds the parameter to the fixture in a separate class, so the plain tests can go on using
// AdManager without one.
class AdManagerLog : public AdManager, public ::testing::WithParamInterface<LogCase> {};

}  // namespace

// The log is cleared after creation, so a line written while starting up cannot satisfy a case.
// The request must run before the callback because it is what stores the listener. Other lines may
// appear as well: an unready reward request writes both "Show Rewarded ad " and the not-loaded
// line, and each has its own case.
TEST_P(AdManagerLog, WritesItsLine) {
    PellarisSDK& s = Sdk();
    log.clear();
    GetParam().ask(s, network);
    if (GetParam().fire) GetParam().fire(network);
    EXPECT_TRUE(HasLine(GetParam().line)) << "expected the line \"" << GetParam().line << "\"";
}

// Names the tests after their cases, as in EveryLine/AdManagerLog.WritesItsLine/BannerLoaded, so a
// single line can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(EveryLine, AdManagerLog, ::testing::ValuesIn(LogCases()),
                         [](const auto& info) { return info.param.name; });

// ---- Initialisation

TEST_F(AdManager, CreationRegistersTheListenerThenInitialisesTheChosenEnvironment) {
    Sdk();
    // The exact order matters: the listener is registered before Init, so an answer arriving
    // during Init would find it.
    EXPECT_EQ(network.calls, (std::vector<std::string>{"SetInitListener", "Init(release,true)"}));
    EXPECT_EQ(sdk->buildType, "release");

    // The environment is chosen anew on each initialisation: with testBuild set, ServerInitialized
    // repeats both calls and passes "test" in place of "release".
    sdk->testBuild = true;
    EXPECT_EQ(CallsAfter([&] { sdk->ServerInitialized(); }),
              (std::vector<std::string>{"SetInitListener", "Init(test,true)"}));
    EXPECT_EQ(sdk->buildType, "test");
}

// The SDK is marked initialised first because the native load is dropped otherwise. State 404 must
// cause neither a load nor the success line; state 200 must cause four loads, and comparing whole
// vectors fixes their order as app-open, native, reward, interstitial.
TEST_F(AdManager, SuccessPreloadsTheFourKindsInOrderAndAnyOtherStateNothing) {
    InitializedSdk();
    EXPECT_TRUE(CallsAfter([&] { network.initListener->onStateChange(404, "no"); }).empty());
    EXPECT_FALSE(HasLine("PV>> Initialization succeeded."));

    EXPECT_EQ(CallsAfter([&] { network.initListener->onStateChange(200, "ok"); }),
              (std::vector<std::string>{"LoadAppOpenAd", "LoadNative", "LoadReward",
                                        "LoadInterstitial"}));
}

TEST_F(AdManager, ALaterCopyInitialisesAgainAndTheKeptManagerTakesTheAnswer) {
    PellarisSDK& kept = InitializedSdk();
    GameObject& copyObject = GameObject::Create("Copy");
    copyObject.AddComponent<PellarisSDK>();
    // One frame lets the removal of the duplicate object finish before the lookup by name.
    Frames(1);
    EXPECT_EQ(PellarisSDK::instance, &kept);
    EXPECT_EQ(GameObject::Find("Copy"), nullptr);

    // The copy's listener replaced the first; its answer still preloads, through the keeper.
    network.calls.clear();
    log.clear();
    network.initListener->onStateChange(200, "ok");
    EXPECT_TRUE(HasLine("PV>> Initialization succeeded."));
    EXPECT_TRUE(Called("LoadInterstitial"));

    // With the kept manager gone too, the listener still held by the network has nobody to pass
    // the answer to, and must neither log nor load.
    engine::Destroy(kept.gameObject());
    Frames(1);
    network.calls.clear();
    log.clear();
    network.initListener->onStateChange(200, "ok");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(network.calls.empty());
}

// ---- Banners

TEST_F(AdManager, TopBannerIsHalfTheScreenWideAndOnlyOnceInitialised) {
    // The first request arrives before initialisation and makes no call, not even the
    // configuration. Afterwards the width is 1920 / 2 = 960, and the configuration comes before
    // the load.
    Sdk();
    EXPECT_TRUE(CallsAfter([&] { sdk->ShowBanner(); }).empty());
    network.initialized = true;
    EXPECT_EQ(CallsAfter([&] { sdk->ShowBanner(); }),
              (std::vector<std::string>{"ConfigBanner(960,140,400,1,1)", "LoadBanner"}));
}

// Differs from the top banner: the configuration is sent even to an uninitialised SDK, and just
// the load waits for the flag.
TEST_F(AdManager, BottomBannerConfiguresTheDefaultsAndLoadsOnlyOnceInitialised) {
    Sdk();
    EXPECT_EQ(CallsAfter([&] { sdk->ShowBannerBottom(); }),
              (std::vector<std::string>{"ConfigBanner(-1,-1,-1,0,0)"}));
    network.initialized = true;
    EXPECT_EQ(CallsAfter([&] { sdk->ShowBannerBottom(); }),
              (std::vector<std::string>{"ConfigBanner(-1,-1,-1,0,0)", "LoadBanner"}));
}

// ---- Interstitials and their pause

TEST_F(AdManager, InterstitialWithNoneLoadedAsksForALoadAndStartsNoPause) {
    InitializedSdk();
    EXPECT_EQ(CallsAfter([&] { sdk->ShowInterstitial(); }),
              (std::vector<std::string>{"LoadInterstitial"}));
    // Asking for a load is not a show, so the flag that permits the next interstitial stays up.
    EXPECT_TRUE(sdk->isAdshow);
    // The reverse case: an advert is ready but the SDK is not initialised, and then neither a show
    // nor a load goes out.
    network.initialized = false;
    network.interstitialReady = true;
    EXPECT_TRUE(CallsAfter([&] { sdk->ShowInterstitial(); }).empty());
}

// Follows one pause of 30 seconds. Closing the advert lowers isAdshow; 600 frames at time scale 0
// must not shorten the wait. At 29.9 seconds a request is still dropped, and 0.2 later, at 30.1,
// the flag is up again, the timer is back at 0 and the next show goes through. interstitialReady
// stays true throughout, so the dropped request is due to the pause alone.
TEST_F(AdManager, InterstitialsKeepThePauseInRunningGameTime) {
    PellarisSDK& s = InitializedSdk();
    s.adTime = 30;
    network.interstitialReady = true;
    s.ShowInterstitial();
    network.interstitialShow->onClose();
    EXPECT_FALSE(s.isAdshow);

    // A paused game does not count down the pause.
    engine::Time::SetTimeScale(0);
    Frames(600);
    // The scale has to be back at 1 before the timed run, or the countdown would stand still there
    // as well.
    engine::Time::SetTimeScale(1);
    RunFor(29.9);
    // Dropped during the pause: no show, and no load either.
    EXPECT_TRUE(CallsAfter([&] { s.ShowInterstitial(); }).empty());
    RunFor(0.2);
    EXPECT_TRUE(s.isAdshow);
    EXPECT_EQ(s.adTimer, 0);
    EXPECT_EQ(CallsAfter([&] { s.ShowInterstitial(); }),
              (std::vector<std::string>{"ShowInterstitial"}));
}

// Leaves adTime at its default, so one frame after the close is enough for the next show to be
// accepted.
TEST_F(AdManager, WithoutAPauseTimeTheNextInterstitialMayFollowAtOnce) {
    PellarisSDK& s = InitializedSdk();
    network.interstitialReady = true;
    s.ShowInterstitial();
    network.interstitialShow->onClose();
    Frames(1);
    EXPECT_EQ(CallsAfter([&] { s.ShowInterstitial(); }),
              (std::vector<std::string>{"ShowInterstitial"}));
}

// ---- The rewarded protocol

class RewardedOffer : public AdManager {
protected:
    // With a reward ready, each offer reaches the network and stores its show listener. Creating
    // the manager here lets the tests use sdk directly.
    RewardedOffer() {
        network.rewardReady = true;
        Sdk();
    }
    // A screen offers a reward and the player starts watching.
    void Offer(const std::string& name) {
        // The offer is tied to this object, so a test can destroy the screen by name and watch the
        // grant disappear. The offer is made before the show, and the name is captured by value
        // because the grant runs long after this method has returned.
        GameObject& screen = GameObject::Create(name);
        sdk->OfferReward(screen, [this, name] { granted.push_back(name); });
        sdk->ShowRewardedAd();
    }
    // Collects the names in the order the grants ran, so comparing it shows which offer was paid
    // and how many times.
    std::vector<std::string> granted;
};

// Brackets the half second: 0.45 seconds after the pause nothing is granted, at 0.55 the grant has
// run. The 120 frames at time scale 0 add nothing to the delay, and two more seconds show that the
// grant does not repeat.
TEST_F(RewardedOffer, GrantRunsHalfASecondOfGameTimeAfterTheEarnedReward) {
    Offer("Level complete");
    network.rewardShow->onUserEarnedReward();
    // The global time scale is 0 (a pause): the grant waits until time runs again.
    engine::Time::SetTimeScale(0);
    Frames(120);
    EXPECT_TRUE(granted.empty());
    engine::Time::SetTimeScale(1);
    RunFor(0.45);
    EXPECT_TRUE(granted.empty());
    RunFor(0.1);
    EXPECT_EQ(granted, (std::vector<std::string>{"Level complete"}));
    RunFor(2);
    EXPECT_EQ(granted.size(), 1u);
}

// Watching and closing are not enough; without onUserEarnedReward no grant is scheduled, however
// long the game runs on.
TEST_F(RewardedOffer, ClosedEarlyGrantsNothing) {
    Offer("Free coins");
    network.rewardShow->onShow();
    network.rewardShow->onClose();
    RunFor(2);
    EXPECT_TRUE(granted.empty());
}

// The close must not discard the offer, because the reward may be reported later. The delay counts
// from the reward: a full second has already passed since the close, yet 0.45 seconds after the
// reward nothing is granted, and at 0.55 it is.
TEST_F(RewardedOffer, AnEarnedRewardReportedAfterTheCloseStillGrants) {
    Offer("Free coins");
    network.rewardShow->onClose();
    RunFor(1);
    network.rewardShow->onUserEarnedReward();
    RunFor(0.45);
    EXPECT_TRUE(granted.empty());
    RunFor(0.1);
    EXPECT_EQ(granted, (std::vector<std::string>{"Free coins"}));
}

// A new offer replaces the pending one, so a single earned reward pays "Double coins" and the
// first offer lapses. The 0.6 seconds run just past the half-second delay.
TEST_F(RewardedOffer, OfTwoOffersInARowOnlyTheLatestIsGranted) {
    Offer("Skip level");
    Offer("Double coins");
    network.rewardShow->onUserEarnedReward();
    RunFor(0.6);
    EXPECT_EQ(granted, (std::vector<std::string>{"Double coins"}));
}

// The manager itself lives on and receives the reward, but the grant belongs to a screen that is
// gone and must be dropped when its delay ends.
TEST_F(RewardedOffer, AGrantWhoseScreenWasDestroyedDoesNothing) {
    Offer("Unlock character");
    engine::Destroy(*GameObject::Find("Unlock character"));
    network.rewardShow->onUserEarnedReward();
    RunFor(0.6);
    EXPECT_TRUE(granted.empty());
}

// A request with nothing ready turns into a load and stores no show listener. isRewardAdLoaded
// follows the network's flag at once, without waiting for a load callback.
TEST_F(RewardedOffer, NoneReadyAsksForALoadAndShowsNothing) {
    network.rewardReady = false;
    EXPECT_EQ(CallsAfter([&] { sdk->ShowRewardedAd(); }), (std::vector<std::string>{"LoadReward"}));
    EXPECT_FALSE(sdk->isRewardAdLoaded());
    network.rewardReady = true;
    EXPECT_TRUE(sdk->isRewardAdLoaded());
}

// ---- Callbacks for a manager that is gone

TEST_F(AdManager, CallbacksArrivingAfterTheManagerIsDestroyedDoNothing) {
    PellarisSDK& s = InitializedSdk();
    // All four flags are raised so that each show below really reaches the network and leaves a
    // listener behind; a missing one would make the callbacks further down run on a null pointer.
    network.interstitialReady = network.rewardReady = network.openAdReady = network.nativeReady =
        true;
    s.ShowBanner();
    s.ShowInterstitial();
    s.ShowRewardedAd();
    s.ShowOpenAd();
    s.ShowNative();
    s.LoadNative();
    int rewards = 0;
    s.OnRewardAdReward.AddListener([&] { ++rewards; });
    engine::Destroy(s.gameObject());
    Frames(1);
    // Stops the test here if the manager survived, since the checks below would then say nothing.
    // From this point s refers to a destroyed component and must not be used; the callbacks go
    // through network, which still owns the listeners.
    ASSERT_FALSE(sdk);

    log.clear();
    network.banner->onAdLoaded();
    network.interstitialShow->onClose();
    network.rewardShow->onUserEarnedReward();
    network.rewardShow->onShowFailed(1, "x");
    network.openAdShow->onAdDismissed();
    network.nativeShow->onShow();
    network.nativeLoad->onAdFailedToLoad(3, "x");
    // Longer than the half-second grant delay, so a reward wrongly scheduled by the late callback
    // would have time to show up.
    RunFor(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(rewards, 0);
}

// ---- App-open and native adverts

TEST_F(AdManager, AppOpenShowsWhenReadyElseAsksForALoad) {
    Sdk();
    // The SDK is not marked initialised in this test, so app-open adverts depend on their
    // readiness alone. A load requested while one is ready makes no call.
    EXPECT_EQ(CallsAfter([&] { sdk->ShowOpenAd(); }), (std::vector<std::string>{"LoadAppOpenAd"}));
    network.openAdReady = true;
    EXPECT_EQ(CallsAfter([&] { sdk->ShowOpenAd(); }), (std::vector<std::string>{"ShowAppOpenAd"}));
    EXPECT_TRUE(CallsAfter([&] { sdk->LoadOpenAd(); }).empty());
}

TEST_F(AdManager, NativeAdvertsArePlacedOnTheScreen) {
    struct Case {
        void (PellarisSDK::*show)();
        std::string call;
        Position position;
        bool trailer;
    };
    // Centring takes half of the free space and adds an offset. For the first case 384 is (1080 -
    // 512) / 2 = 284 plus 100, and x is the offset 300 itself. For the second, 1172 is 772 plus
    // 400 and 325 is 310 plus 15.
    const Case cases[] = {
        {&PellarisSDK::ShowNative, "ShowNative(300,384,512,512,1)", Position::LeftCenter, true},
        {&PellarisSDK::showNativeModeSelection, "ShowNative(1172,325,375,460,1)", Position::Center,
         false},
        {&PellarisSDK::showNativeShop, "ShowNative(1162,380,375,460,1)", Position::Center, false},
    };
    PellarisSDK& s = Sdk();
    network.nativeReady = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // No case expects RightBottom, so the check below proves that the show operation set the
        // position itself. The log is cleared for the same reason: the trailer of the first case
        // would otherwise count for the later ones.
        s.adPosition = Position::RightBottom;
        log.clear();
        EXPECT_EQ(CallsAfter([&] { (s.*c.show)(); }), (std::vector<std::string>{c.call}));
        EXPECT_EQ(s.adPosition, c.position);
        EXPECT_EQ(HasLine("Hide Native Ad  called"), c.trailer);
    }
    // The standard size is the component's; halves truncate toward zero.
    s.adWidth = 300;
    // Taller than the screen on purpose: (1080 - 1181) / 2 is -50.5, which becomes -50, and adding
    // 100 gives 50. Rounding down would give 49.
    s.adHeight = 1181;
    EXPECT_EQ(CallsAfter([&] { s.ShowNative(); }),
              (std::vector<std::string>{"ShowNative(300,50,300,1181,1)"}));
}

// The close goes out in either state, while the load that follows it needs an initialised SDK. The
// last step shows that a native load is sent even with one ready, unlike the app-open load.
TEST_F(AdManager, NativeLoadsNeedAnInitialisedSdkAndEveryCloseAsksForTheNext) {
    Sdk();
    EXPECT_EQ(CallsAfter([&] { sdk->CloseNative(); }), (std::vector<std::string>{"CloseNative"}));
    network.initialized = true;
    EXPECT_EQ(CallsAfter([&] { sdk->CloseNative(); }),
              (std::vector<std::string>{"CloseNative", "LoadNative"}));
    // Every request loads, ready or not.
    network.nativeReady = true;
    EXPECT_EQ(CallsAfter([&] { sdk->LoadNative(); }), (std::vector<std::string>{"LoadNative"}));
}

// Registration must come before the call by name. The call passes the target object, the component
// type, the method and no arguments, and must yield the same placement as calling showNativeShop
// directly.
TEST_F(AdManager, NativeShowsAreBoundInContent) {
    PellarisSDK::RegisterBindings();
    PellarisSDK& s = Sdk();
    network.nativeReady = true;
    EXPECT_EQ(CallsAfter([&] {
                  engine::Bindings::Call({&s.gameObject(), "PellarisSDK", "showNativeShop", {}});
              }),
              (std::vector<std::string>{"ShowNative(1162,380,375,460,1)"}));
    EXPECT_TRUE(engine::Bindings::IsRegistered("PellarisSDK", "showNativeModeSelection"));
}

// Uses a 375 x 460 rectangle with offsets 10 and 20. Left and top are the bare offsets; right is
// 1920 - 375 + 10 = 1555 and bottom is 1080 - 460 + 20 = 640. The centre is (1920 - 375) / 2 =
// 772.5, cut to 772, plus 10, and vertically 310 plus 20. A value outside the nine places, such as
// 42, is treated as LeftTop.
TEST_F(AdManager, CalculatePositionPlacesARectangleAtEachOfTheNinePlaces) {
    struct Case {
        Position position;
        std::pair<std::int32_t, std::int32_t> at;
    };
    const Case cases[] = {
        {Position::LeftTop, {10, 20}},        {Position::LeftCenter, {10, 330}},
        {Position::LeftBottom, {10, 640}},    {Position::CenterTop, {782, 20}},
        {Position::Center, {782, 330}},       {Position::CenterBottom, {782, 640}},
        {Position::RightTop, {1555, 20}},     {Position::RightCenter, {1555, 330}},
        {Position::RightBottom, {1555, 640}}, {Position(42), {10, 20}},
    };
    PellarisSDK& s = Sdk();
    for (const Case& c : cases)
        EXPECT_EQ(s.CalculatePosition(c.position, 375, 460, 10, 20), c.at) << int(c.position);
    EXPECT_EQ(s.CalculatePosition(Position::Center, 375, 460, 0, 0),
              (std::pair<std::int32_t, std::int32_t>{772, 310}));
}

// ---- The facade and the ledger

TEST_F(AdManager, RemovedAdvertsSuppressOnlyTheFacadesBannerAndInterstitial) {
    // The ledger must exist before the removals below, which go through its static instance.
    GameObject::Create("Ledger").AddComponent<MyIAPManager>();
    MyAdsManager& ads = GameObject::Create("Ads").AddComponent<MyAdsManager>();
    InitializedSdk();
    network.interstitialReady = network.nativeReady = network.rewardReady = true;
    const std::function<void()> requests[] = {
        [&] { ads.ShowTopBanner(); },
        [&] { ads.ShowInterstitial(); },
    };
    // Both requests must reach the network first; without this, their silence after the removal
    // would prove nothing.
    for (const auto& request : requests) EXPECT_FALSE(CallsAfter(request).empty());

    // The facade's other placements never advertise.
    for (auto op : {&MyAdsManager::ShowAppOpen, &MyAdsManager::ShowBottomBanner,
                    &MyAdsManager::ShowMREC, &MyAdsManager::HideMREC})
        EXPECT_TRUE(CallsAfter([&] { (ads.*op)(); }).empty());

    const std::function<void()> removals[] = {
        [] { MyIAPManager::instance->OnCompleteRemoveAds(); },
        [] { MyIAPManager::instance->OnCompleteUnLockEverything(); },
    };
    for (const auto& remove : removals) {
        // Gives each way of removing adverts a fresh store, so the first purchase cannot hide a
        // failure of the second. Prefs receives just a raw pointer, so it has to be pointed at the
        // new store right after the old one is replaced.
        store = engine::PreferenceStore::OpenInMemory();
        engine::Prefs::Use(store.get());
        ASSERT_FALSE(MyAdsManager::AdsRemoved());
        remove();
        EXPECT_TRUE(MyAdsManager::AdsRemoved());
        for (const auto& request : requests) EXPECT_TRUE(CallsAfter(request).empty());
        // Native and rewarded adverts go to the ad manager directly and still show.
        EXPECT_TRUE(!CallsAfter([&] { sdk->ShowNative(); }).empty());
        EXPECT_TRUE(!CallsAfter([&] { sdk->ShowRewardedAd(); }).empty());
    }
}

// One frame lets the second facade's object disappear. No PellarisSDK is created in this test, and
// the network is marked initialised and ready, so the absent manager is the one reason why both
// requests stay silent.
TEST_F(AdManager, FacadeKeepsTheFirstInstanceAndDoesNothingWithoutAnAdManager) {
    MyAdsManager& first = GameObject::Create("First").AddComponent<MyAdsManager>();
    GameObject::Create("Second").AddComponent<MyAdsManager>();
    Frames(1);
    EXPECT_EQ(MyAdsManager::instance, &first);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
    network.initialized = network.interstitialReady = true;
    EXPECT_TRUE(CallsAfter([&] {
                    first.ShowTopBanner();
                    first.ShowInterstitial();
                }).empty());
}
