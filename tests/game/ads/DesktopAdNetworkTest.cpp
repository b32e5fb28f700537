/*
 * Drives the desktop advert network through the bridge and checks what the game sees: which
 * callbacks arrive, in what order, on which frame and thread, and what is on screen. A test
 * initialises the network, loads an advert, shows it, then steps frames on a hand-driven clock
 * while the listeners write short texts into a shared list. What is on screen changes at once with
 * a call, but callbacks are read after a later frame, so most checks step at least one frame
 * first. Helpers empty the list between stages, so each comparison covers one stage.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/MainThreadDispatcher.h"
#include "game/ads/AdHelper.h"
#include "game/ads/DesktopAdNetwork.h"
#include "game/ads/GameAdBannerListener.h"
#include "game/ads/GameAdLoadListener.h"
#include "game/ads/GameAdRewardShowListener.h"
#include "game/ads/GameAdShowListener.h"
#include "game/ads/HeadlessAdPresentation.h"
#include "game/ads/InitListener.h"
#include "game/ads/OnOpenAdLoadListener.h"
#include "game/ads/OnOpenAdShowListener.h"
#include "tests/support/LogCapture.h"

namespace {

// 1/60 has no exact binary form, so times added up from frames are off by a hair; this is why the
// time comparisons below leave small margins.
constexpr double kFrame = 1.0 / 60;

// The desktop network with its real worker thread, driven through the bridge. A frame is
// one run of the main-thread dispatcher after the test's clock moved on by 1/60 s; every
// callback records what it was and whether it ran on this (the main) thread.
class DesktopNetwork : public ::testing::Test {
protected:
    // Each test begins with a network of default settings; a test that needs others calls Start
    // again, which replaces it.
    DesktopNetwork() { Start({}); }
    ~DesktopNetwork() override {
        // The bridge lets go first, so that no call can reach a network that is being destroyed.
        AdHelper::SetNetwork(nullptr);
        network.reset();
    }

    void Start(DesktopAdNetworkConfig config) {
        AdHelper::SetNetwork(nullptr);
        // The old network is destroyed before the new one is made, so two of them do not share the
        // dispatcher and the presentation. Clock, frame count and recorded events carry on, and
        // the new network has to be initialised again.
        network.reset();
        network = std::make_unique<DesktopAdNetwork>(config, dispatcher, presentation,
                                                     [this] { return now; });
        AdHelper::SetNetwork(network.get());
    }

    void Frame() {
        // The clock and the count move before the dispatcher runs, so a callback run in this frame
        // sees the frame's own time and number.
        now += kFrame;
        ++frame;
        dispatcher.RunPending();
    }
    void RunFor(double seconds) {
        // The margin absorbs rounding: 30 frames may add up to slightly less than 0.5, and without
        // it RunFor(0.5) could then run a 31st frame. A time between two frames is rounded up, so
        // 0.48 s takes 29 frames.
        const double until = now + seconds - 1e-9;
        while (now < until) Frame();
    }
    // Waits out the default latency of 0.5 s and then drops the recorded state. A refused
    // environment therefore passes through here unnoticed, and a test that cares has to check for
    // it.
    void Initialise(const std::string& env = "release") {
        auto listener = std::make_shared<InitListener>();
        listener->Callback = [this](std::int32_t state, const std::string&) {
            Record("state " + std::to_string(state));
        };
        AdHelper::InitListener(listener);
        AdHelper::InitSDK(env, false);
        RunFor(0.5);
        events.clear();
    }

    void Record(std::string event) {
        // Adds one for each event that arrives on another thread; tests expect the total to be
        // zero.
        offMainThread += std::this_thread::get_id() != mainThread;
        events.push_back(std::move(event));
    }
    AdAction Notice(std::string event) {
        return [this, event] { Record(event); };
    }
    // Records event, code and message with spaces between, as in "reward failed 3 No fill.".
    AdErrorAction Failure(std::string event) {
        return [this, event](std::int32_t code, const std::string& message) {
            Record(event + " " + std::to_string(code) + " " + message);
        };
    }
    // The kind only labels the recorded events; which advert is loaded depends on the bridge call
    // that the listener is given to.
    std::shared_ptr<GameAdLoadListener> Load(const std::string& kind) {
        auto l = std::make_shared<GameAdLoadListener>();
        l->OnAdLoaded = Notice(kind + " loaded");
        l->OnAdError = Failure(kind + " failed");
        return l;
    }
    std::shared_ptr<OnOpenAdLoadListener> OpenLoad() {
        auto l = std::make_shared<OnOpenAdLoadListener>();
        l->OnAdLoaded = Notice("open loaded");
        l->OnAdError = Failure("open failed");
        return l;
    }
    std::shared_ptr<GameAdShowListener> Show(const std::string& kind) {
        auto l = std::make_shared<GameAdShowListener>();
        l->OnShow = Notice(kind + " shown");
        l->OnImpression = Notice(kind + " impression");
        l->OnClick = Notice(kind + " clicked");
        l->OnClose = Notice(kind + " closed");
        l->OnShowError = Failure(kind + " show failed");
        return l;
    }
    std::shared_ptr<GameAdRewardShowListener> RewardShow() {
        auto l = std::make_shared<GameAdRewardShowListener>();
        l->OnShow = Notice("reward shown");
        l->OnImpression = Notice("reward impression");
        l->OnClick = Notice("reward clicked");
        l->OnClose = Notice("reward closed");
        l->OnUserEarnedReward = Notice("reward earned");
        l->OnShowError = Failure("reward show failed");
        return l;
    }
    // Loads one advert of that kind and waits for it.
    void Loaded(const std::string& kind) {
        // A kind that matches none of these asks for nothing, and the check below then fails.
        if (kind == "interstitial") AdHelper::LoadInterstitial(Load(kind));
        if (kind == "reward") AdHelper::LoadReward(Load(kind));
        if (kind == "native") AdHelper::LoadNative(Load(kind));
        if (kind == "open") AdHelper::LoadOpenAd(OpenLoad());
        RunFor(0.5);
        // Needs an initialised network, full fill and an empty list beforehand, since the load has
        // to be the only event. A failed ASSERT leaves just this helper, and the test calling it
        // goes on.
        ASSERT_EQ(events, std::vector<std::string>{kind + " loaded"});
        events.clear();
    }

    const std::thread::id mainThread = std::this_thread::get_id();
    engine::MainThreadDispatcher dispatcher;
    HeadlessAdPresentation presentation;
    double now = 0;
    long frame = 0;
    std::unique_ptr<DesktopAdNetwork> network;  // after what it uses
    std::vector<std::string> events;
    int offMainThread = 0;
};

}  // namespace

TEST_F(DesktopNetwork, InitialisesOnTheMainThreadAtTheFrameFixedByTheRequest) {
    engine::test::LogCapture capture;
    auto listener = std::make_shared<InitListener>();
    long answeredAt = 0;
    listener->Callback = [&](std::int32_t state, const std::string&) {
        Record("state " + std::to_string(state));
        answeredAt = frame;
    };
    AdHelper::InitListener(listener);
    AdHelper::InitSDK("release", true);
    // 0.48 s is 29 frames, the last one before the answer is due. The 0.1 s that follow run past
    // frame 30, so the answer's frame is taken from the callback and not from the clock
    // afterwards.
    RunFor(0.48);
    EXPECT_FALSE(AdHelper::IsInitialized());
    RunFor(0.1);
    EXPECT_EQ(events, std::vector<std::string>{"state 200"});
    EXPECT_EQ(answeredAt, 30);  // 0.5 s of the clock at 60 frames a second
    EXPECT_TRUE(AdHelper::IsInitialized());
    EXPECT_EQ(offMainThread, 0);
    // Debuggable: the network says how it was started.
    EXPECT_EQ(capture.other,
              std::vector<std::string>{"House adverts: Ready in the release environment. "
                                       "Fill 1.00, latency 0.50 s."});
}

TEST_F(DesktopNetwork, AnUnknownEnvironmentIsRefused) {
    Initialise("staging");
    RunFor(1);
    EXPECT_FALSE(AdHelper::IsInitialized());
    // The first refusal was dropped by the helper, so the request is made again to see its state.
    // The same listener still answers.
    AdHelper::InitSDK("staging", false);
    RunFor(0.5);
    EXPECT_EQ(events, std::vector<std::string>{"state 400"});
}

TEST_F(DesktopNetwork, LoadsBeforeInitialisationFail) {
    AdHelper::LoadInterstitial(Load("interstitial"));
    // One frame is enough, because the refusal does not wait for the load latency.
    Frame();
    EXPECT_EQ(events, std::vector<std::string>{"interstitial failed 1 "
                                               "The advert network is not initialised."});
    EXPECT_FALSE(AdHelper::IsInterstitialReady());
}

TEST_F(DesktopNetwork, WithFullFillEveryKindLoadsAfterTheLatency) {
    Initialise();
    AdHelper::LoadOpenAd(OpenLoad());
    AdHelper::LoadNative(Load("native"));
    AdHelper::LoadReward(Load("reward"));
    AdHelper::LoadInterstitial(Load("interstitial"));
    // Stops one frame short of the latency, when nothing may have arrived yet.
    RunFor(0.48);
    EXPECT_TRUE(events.empty());
    RunFor(0.02);
    // Requested in one frame with one latency: they complete in the order asked.
    EXPECT_EQ(events, (std::vector<std::string>{"open loaded", "native loaded", "reward loaded",
                                                "interstitial loaded"}));
    EXPECT_TRUE(AdHelper::IsOpenAdReady() && AdHelper::IsNativeReady() &&
                AdHelper::IsRewardReady() && AdHelper::IsInterstitialReady());
    EXPECT_EQ(offMainThread, 0);
}

TEST_F(DesktopNetwork, WithNoFillEveryLoadFails) {
    // Replaces the network made by the fixture, so this one needs its own initialisation.
    Start({.fillRate = 0});
    Initialise();
    AdHelper::LoadReward(Load("reward"));
    AdHelper::LoadOpenAd(OpenLoad());
    RunFor(0.5);
    EXPECT_EQ(events,
              (std::vector<std::string>{"reward failed 3 No fill.", "open failed 3 No fill."}));
    EXPECT_FALSE(AdHelper::IsRewardReady() || AdHelper::IsOpenAdReady());
}

TEST_F(DesktopNetwork, APartialFillIsTheSameForTheSameSeed) {
    auto pattern = [this](std::uint32_t seed) {
        // A new network starts the random sequence again from the seed. Without that the second
        // run would go on from where the first one stopped.
        Start({.fillRate = 0.5f, .latency = 0, .seed = seed});
        Initialise();
        std::string outcome;
        for (int i = 0; i < 40; ++i) {
            auto l = std::make_shared<GameAdLoadListener>();
            // The string is a local of this lambda, so all forty answers have to arrive before it
            // returns. With no latency the single frame below brings them, and the size check
            // afterwards confirms it.
            l->OnAdLoaded = [&outcome] { outcome += 'x'; };
            l->OnAdError = [&outcome](std::int32_t, const std::string&) { outcome += '.'; };
            AdHelper::LoadInterstitial(l);
        }
        Frame();
        return outcome;
    };
    const std::string first = pattern(7);
    ASSERT_EQ(first.size(), 40u);
    // Both outcomes have to occur, or two equal patterns would prove nothing about the seed.
    EXPECT_NE(first.find('x'), std::string::npos);
    EXPECT_NE(first.find('.'), std::string::npos);
    EXPECT_EQ(pattern(7), first);
}

TEST_F(DesktopNetwork, ARewardedAdvertWatchedToTheEndEarnsThenClosesAndIsReplaced) {
    Initialise("test");
    Loaded("reward");
    AdHelper::ShowReward(RewardShow());
    const double shownAt = now;
    ASSERT_TRUE(presentation.fullScreen());
    EXPECT_EQ(presentation.fullScreen()->format, AdFormat::Rewarded);
    // The count-down is shown in whole seconds, rounded up. After one frame and 5 s about 9.98 s
    // are left, which shows as 10, and 9.9 s later about 0.08 s still shows as 1.
    EXPECT_EQ(presentation.fullScreen()->secondsLeft, 15);
    EXPECT_TRUE(presentation.fullScreen()->ad.test);
    EXPECT_FALSE(AdHelper::IsRewardReady());
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"reward shown", "reward impression"}));

    RunFor(5);
    EXPECT_EQ(presentation.fullScreen()->secondsLeft, 10);
    RunFor(9.9);
    EXPECT_EQ(presentation.fullScreen()->secondsLeft, 1);
    // Steps frame by frame until a third event arrives, so that the clock then holds the exact
    // frame of the reward. The bound of 60 keeps a missing reward from looping for ever.
    for (int i = 0; i < 60 && events.size() == 2; ++i) Frame();
    EXPECT_EQ(events.back(), "reward earned");
    EXPECT_NEAR(now - shownAt, 15, 1e-6);  // the frame at which the count-down ends
    // The close arrives one frame after the reward, so the game hears of the reward first.
    Frame();
    EXPECT_EQ(events.back(), "reward closed");
    EXPECT_FALSE(presentation.fullScreen());

    // The network keeps a rewarded advert loaded by itself.
    EXPECT_FALSE(AdHelper::IsRewardReady());
    // The replacement takes the usual latency, so the advert is not ready straight after the
    // close.
    RunFor(0.5);
    EXPECT_TRUE(AdHelper::IsRewardReady());
    EXPECT_EQ(offMainThread, 0);
}

TEST_F(DesktopNetwork, ARewardedAdvertSkippedEvenAMomentBeforeTheEndEarnsNothing) {
    // The second value stops on the last frame before the reward would be earned.
    for (double watched : {7.0, 15 - kFrame}) {
        SCOPED_TRACE(watched);
        // Each round starts with a fresh network, so nothing loaded or shown in the round before
        // carries over.
        Start({});
        Initialise();
        Loaded("reward");
        AdHelper::ShowReward(RewardShow());
        // The small amount taken off keeps rounding from adding one more frame, which in the
        // second round would complete the 15 s and earn the reward.
        RunFor(watched - 1e-6);
        ASSERT_TRUE(presentation.PressClose());
        // Gives a reward sent by mistake a full second to turn up.
        RunFor(1);
        EXPECT_EQ(events,
                  (std::vector<std::string>{"reward shown", "reward impression", "reward closed"}));
        events.clear();
    }
}

TEST_F(DesktopNetwork, AnInterstitialCanBeClosedOnlyAfterFiveSeconds) {
    Initialise();
    // The headless presentation otherwise closes the advert by itself as soon as closing is
    // allowed, and the wait for the player could not be tested.
    presentation.SetAutoClose(false);
    Loaded("interstitial");
    AdHelper::ShowInterstitial(Show("interstitial"));
    EXPECT_FALSE(presentation.fullScreen()->closeShown);
    EXPECT_EQ(presentation.fullScreen()->secondsLeft, 5);
    RunFor(4.9);
    // A press before the five seconds are over is refused and leaves the advert on screen.
    EXPECT_FALSE(presentation.PressClose());
    RunFor(0.1);
    EXPECT_TRUE(presentation.fullScreen()->closeShown);
    RunFor(3);  // the player takes their time
    EXPECT_TRUE(presentation.fullScreen());
    EXPECT_TRUE(presentation.PressClose());
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial shown", "interstitial impression",
                                                "interstitial closed"}));
    EXPECT_FALSE(presentation.fullScreen());
}

TEST_F(DesktopNetwork, TheHeadlessPlayerClosesAnInterstitialAsSoonAsItMay) {
    Initialise();
    Loaded("interstitial");
    AdHelper::ShowInterstitial(Show("interstitial"));
    RunFor(5);
    // At 5 s only the shown and impression events have arrived; the automatic close is reported in
    // the next frame.
    EXPECT_EQ(events.size(), 2u);
    Frame();
    EXPECT_EQ(events.back(), "interstitial closed");
}

TEST_F(DesktopNetwork, AnAppOpenAdvertIsLeftAtOnce) {
    Initialise();
    Loaded("open");
    auto l = std::make_shared<OnOpenAdShowListener>();
    l->OnAdShown = Notice("open shown");
    l->OnAdDismissed = Notice("open dismissed");
    AdHelper::ShowOpenAd(l);
    // The first of the two frames reports the advert as shown and the second as dismissed, with no
    // press on the close button.
    Frame();
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"open shown", "open dismissed"}));
    EXPECT_FALSE(AdHelper::IsOpenAdReady());
}

TEST_F(DesktopNetwork, OnlyALoadedAdvertShowsAndOnlyOneFullScreenAtATime) {
    Initialise();
    // Nothing has been loaded yet, which gives error 4. Further down an advert is loaded but the
    // screen is taken, which gives error 5.
    AdHelper::ShowInterstitial(Show("interstitial"));
    Frame();
    EXPECT_EQ(events, std::vector<std::string>{
                          "interstitial show failed 4 No advert of this kind is loaded."});
    events.clear();
    Loaded("reward");
    Loaded("interstitial");
    AdHelper::ShowReward(RewardShow());
    AdHelper::ShowInterstitial(Show("interstitial"));
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"reward shown", "reward impression",
                                                "interstitial show failed 5 "
                                                "Another advert is on screen."}));
    // The refused show does not use up the advert, so it can still be shown later.
    EXPECT_TRUE(AdHelper::IsInterstitialReady());
}

TEST_F(DesktopNetwork, ClicksAreReported) {
    Initialise();
    Loaded("interstitial");
    Loaded("native");
    AdHelper::ShowInterstitial(Show("interstitial"));
    AdHelper::ShowNative(300, 384, 512, 512, 1, Show("native"));
    Frame();
    // Drops the shown and impression events of both adverts, so that only clicks are compared.
    events.clear();
    EXPECT_TRUE(presentation.Click(AdSurface::FullScreen));
    EXPECT_TRUE(presentation.Click(AdSurface::Native));
    // No banner has been loaded, so there is nothing to click and no event may follow.
    EXPECT_FALSE(presentation.Click(AdSurface::Banner));
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial clicked", "native clicked"}));
}

TEST_F(DesktopNetwork, ANativeAdvertStaysInItsRectangleUntilClosed) {
    Initialise();
    AdHelper::CloseNative();  // none on screen: nothing to report
    Loaded("native");
    struct Bad {
        std::int32_t width, templateType;
        std::string failure;
    };
    // Each row has one fault: a good width with template 2, then template 1 with a width of 0.
    // Both give error 6, told apart by the message.
    for (const Bad& bad : {Bad{512, 2, "6 Unknown native template 2."},
                           Bad{0, 1, "6 A native advert needs a positive width and height."}}) {
        AdHelper::ShowNative(300, 384, bad.width, 512, bad.templateType, Show("native"));
        Frame();
        EXPECT_EQ(events, std::vector<std::string>{"native show failed " + bad.failure});
        events.clear();
    }
    EXPECT_TRUE(AdHelper::IsNativeReady());  // a refused show keeps the advert

    AdHelper::ShowNative(300, 384, 512, 512, 1, Show("first"));
    // The advert is on screen as soon as the call returns, while its events wait for the next
    // frame.
    ASSERT_TRUE(presentation.native());
    EXPECT_EQ(presentation.native()->rect, (AdRect{300, 384, 512, 512}));
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"first shown", "first impression"}));
    events.clear();

    // A second one takes the first one's place.
    Loaded("native");
    // The two listeners are labelled differently, so the list can show that the first advert is
    // reported closed before the second is reported shown.
    AdHelper::ShowNative(1172, 325, 375, 460, 1, Show("second"));
    EXPECT_EQ(presentation.native()->rect, (AdRect{1172, 325, 375, 460}));
    Frame();
    // Takes the advert off the screen at once; the closed event again follows with the next frame.
    AdHelper::CloseNative();
    EXPECT_FALSE(presentation.native());
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"first closed", "second shown", "second impression",
                                                "second closed"}));
}

TEST_F(DesktopNetwork, BannersFollowTheirConfiguration) {
    Initialise();
    auto banner = [this] {
        auto l = std::make_shared<GameAdBannerListener>();
        l->OnAdLoaded = Notice("banner loaded");
        l->OnAdImpression = Notice("banner impression");
        l->OnAdOpened = Notice("banner opened");
        l->OnAdClosed = Notice("banner closed");
        l->OnAdError = Failure("banner failed");
        return l;
    };
    AdHelper::ConfigBanner(960, 140, 400, 1, 1);
    AdHelper::LoadBanner(banner());
    // Called while the first banner is still loading. That banner must keep the settings it was
    // requested with: 960 by 140, 400 from the left edge, at the top.
    AdHelper::ConfigBanner(0);  // a later configuration is for the next banner
    RunFor(0.5);
    ASSERT_TRUE(presentation.banner());
    EXPECT_EQ(presentation.banner()->rect, (AdRect{400, 0, 960, 140}));
    EXPECT_EQ(events, (std::vector<std::string>{"banner loaded", "banner impression"}));

    AdHelper::LoadBanner(banner());
    RunFor(0.5);
    // The defaults give a strip of the full 1920 width, 140 high, at the bottom of the screen:
    // 1080 - 140 = 940.
    EXPECT_EQ(presentation.banner()->rect, (AdRect{0, 940, 1920, 140}));
    events.clear();
    EXPECT_TRUE(presentation.Click(AdSurface::Banner));
    Frame();
    // A click on a banner reports both opened and closed, in that order.
    EXPECT_EQ(events, (std::vector<std::string>{"banner opened", "banner closed"}));
}

TEST_F(DesktopNetwork, BannerPlacementsStayOnTheScreen) {
    struct Case {
        BannerPlacement placement;
        AdRect rect;
    };
    // An offset of -1 centres the banner, (1920 - 960) / 2 = 480, and at the bottom its top edge
    // is 1080 - 100 = 980. An offset of 2000 is pulled back to 1920 - 960 = 960 so that the banner
    // stays visible, and a size of 3000 by 5000 is cut down to the screen.
    const Case cases[] = {
        {{}, {0, 940, 1920, 140}},
        {{960, 140, 400, 1, 1}, {400, 0, 960, 140}},
        {{960, 100, -1, 0, 0}, {480, 980, 960, 100}},
        {{960, 100, 2000, 1, 1}, {960, 0, 960, 100}},
        {{3000, 5000, -1, 1, 0}, {0, 0, 1920, 1080}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.placement.Resolve({1920, 1080}), c.rect);
}

TEST_F(DesktopNetwork, NothingReachesTheGameOnceTheNetworkIsGone) {
    Initialise();
    Loaded("reward");
    // No frame is run after this call, so even the shown event is still waiting when the network
    // goes.
    AdHelper::ShowReward(RewardShow());
    AdHelper::LoadInterstitial(Load("interstitial"));
    AdHelper::SetNetwork(nullptr);
    network.reset();  // the worker stops with requests in flight
    EXPECT_FALSE(presentation.fullScreen());
    // Longer than the 15 s advert and the load latency together, so any callback left behind would
    // have come due.
    RunFor(20);
    EXPECT_TRUE(events.empty());
}

TEST_F(DesktopNetwork, ABadConfigurationIsRefusedWithItsReason) {
    for (DesktopAdNetworkConfig config :
         {DesktopAdNetworkConfig{.fillRate = 1.5f}, DesktopAdNetworkConfig{.latency = -1}}) {
        // An empty text means the settings are usable. The constructor applies the same rule by
        // throwing, so a network with bad settings does not come into being.
        EXPECT_FALSE(config.Problem().empty());
        EXPECT_THROW(DesktopAdNetwork(config, dispatcher, presentation), std::invalid_argument);
    }
    EXPECT_EQ(DesktopAdNetworkConfig{}.Problem(), "");
}

// Many requests in flight at once, for the thread checker to look at.
TEST_F(DesktopNetwork, ManyRequestsAreAllAnsweredOnTheMainThread) {
    // Ten rounds one frame apart take about 0.17 s, longer than the 0.1 s latency, so answers to
    // early rounds arrive while later ones are still being requested.
    Start({.fillRate = 0.7f, .latency = 0.1f});
    Initialise();
    int answered = 0;
    for (int round = 0; round < 10; ++round) {
        for (int i = 0; i < 30; ++i) {
            auto l = std::make_shared<GameAdLoadListener>();
            l->OnAdLoaded = [&] {
                ++answered;
                Record("x");
            };
            // With a fill of 0.7 some loads fail, so both callbacks count: a request is answered
            // either way.
            l->OnAdError = [&](std::int32_t, const std::string&) {
                ++answered;
                Record(".");
            };
            if (i % 3 == 0) AdHelper::LoadNative(l);
            if (i % 3 == 1) AdHelper::LoadReward(l);
            if (i % 3 == 2) AdHelper::LoadInterstitial(l);
        }
        Frame();
    }
    // Twice the latency, to let the last round finish. The listeners refer to the local counter,
    // so they have to be done before the test ends.
    RunFor(0.2);
    // Ten rounds of thirty requests, each to be answered once; a lost or doubled answer changes
    // the total.
    EXPECT_EQ(answered, 300);
    EXPECT_EQ(offMainThread, 0);
}
