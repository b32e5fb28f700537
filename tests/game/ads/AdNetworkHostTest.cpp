/*
 * Runs the advert host and the advert manager together in a stepped engine, mostly judging them by
 * the lines they log. The fixture stores each line with its frame number and whether it came on
 * the main thread, so tests can check the order, timing and thread of callbacks that start on a
 * worker. The main-thread system has to be added before the host is created; the last test shows
 * what happens without it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/MainThreadSystem.h"
#include "game/ads/AdHelper.h"
#include "game/ads/AdNetworkHost.h"
#include "game/ads/HeadlessAdPresentation.h"
#include "game/ads/PellarisSDK.h"
#include "tests/game/GameTestFixture.h"
#include "tests/support/LogCapture.h"

using engine::GameObject;

namespace {

// The ad manager over the desktop network in a running engine, as a plain start makes them.
class AdsInTheEngine : public GameTest {
protected:
    AdsInTheEngine() {
        engine->AddSystem<engine::MainThreadSystem>();
        // The text is copied because a string_view need not outlive the call.
        listenerId = engine::Log::AddListener([this](engine::LogLevel, std::string_view text) {
            lines.push_back({std::string(text), engine::Time::frameCount(),
                             std::this_thread::get_id() == mainThread});
        });
    }
    ~AdsInTheEngine() override {
        // The engine goes first, while the listener and its list still exist, so lines logged
        // during shutdown have somewhere to go. The listener must then be removed before the list
        // it writes to is destroyed.
        engine.reset();
        engine::Log::RemoveListener(listenerId);
    }

    void Start(DesktopAdNetworkConfig config = {}) {
        // The host comes first, so that a network is already installed when the manager is
        // created.
        GameObject::Create("Ad Network").AddComponent<AdNetworkHost>(config);
        sdk = &GameObject::Create("Pellaris SDK").AddComponent<PellarisSDK>();
    }
    HeadlessAdPresentation& Presentation() {
        // A cast to a reference throws if the host made some other presentation, which fails the
        // test at once.
        return dynamic_cast<HeadlessAdPresentation&>(AdNetworkHost::instance->presentation());
    }

    struct Line {
        std::string text;
        long frame;
        bool onMainThread;
    };
    // The lines written by the ad manager's callbacks, in order.
    std::vector<std::string> AdvertLines() const {
        std::vector<std::string> out;
        for (const Line& l : lines)
            if (l.text.find("House adverts") == std::string::npos) out.push_back(l.text);
        return out;
    }
    // Gives the first line with exactly this text, or null. The pointer leads into the list, so it
    // may dangle as soon as another line is logged.
    const Line* Find(const std::string& text) const {
        auto found =
            std::find_if(lines.begin(), lines.end(), [&](const Line& l) { return l.text == text; });
        return found == lines.end() ? nullptr : &*found;
    }

    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<Line> lines;
    int listenerId = 0;
    engine::Ref<PellarisSDK> sdk;
};

class AdsWithoutTheDispatcher : public GameTest {};

}  // namespace

TEST_F(AdsInTheEngine, APlainStartInitialisesThenPreloadsOnTheMainThreadAtFixedFrames) {
    Start();
    Frames(90);
    EXPECT_EQ(AdvertLines(),
              (std::vector<std::string>{
                  "PV>> Initialization succeeded.", "Initiate a request to load the native ad.",
                  "The open ad is loaded.", "The native ad is loaded.",
                  "PV>> The reward ad is loaded.", "PV>> The interstitial ad is loaded."}));
    for (const Line& l : lines) EXPECT_TRUE(l.onMainThread) << l.text;
    // Requested before the first frame, answered 0.5 s later; the loads 0.5 s after that.
    EXPECT_EQ(Find("PV>> Initialization succeeded.")->frame, 30);
    EXPECT_EQ(Find("PV>> The interstitial ad is loaded.")->frame, 60);
}

TEST_F(AdsInTheEngine, WithoutFillThePreloadsReportTheirErrors) {
    // Without fill the initialisation still succeeds; only the four loads fail, each with code 3.
    Start({.fillRate = 0});
    Frames(90);
    EXPECT_EQ(AdvertLines(),
              (std::vector<std::string>{
                  "PV>> Initialization succeeded.", "Initiate a request to load the native ad.",
                  "The open ad load error:3:No fill.", "The native ad load error:3:No fill.",
                  "PV>> The reward ad load error:3:No fill.",
                  "PV>> The interstitial ad load error:3:No fill."}));
}

TEST_F(AdsInTheEngine, APausedGameStillLoadsAdverts) {
    // With the time scale at zero, scaled game time stands still, so the adverts can load only if
    // the network's clock does not follow it.
    engine::Time::SetTimeScale(0);
    Start();
    Frames(61);
    EXPECT_TRUE(Find("PV>> The reward ad is loaded."));
}

TEST_F(AdsInTheEngine, ARewardedOfferIsGrantedHalfASecondAfterTheAdvertWasWatched) {
    Start();
    // Initialisation is answered at frame 30 and the preloads at frame 60, so the rewarded advert
    // has just become ready.
    Frames(60);
    GameObject& screen = GameObject::Create("Level complete");
    int grants = 0;
    sdk->OfferReward(screen, [&] { ++grants; });
    ASSERT_TRUE(sdk->isRewardAdLoaded());
    sdk->ShowRewardedAd();
    // 7 of the 15 seconds are watched, which leaves 8 on the count-down; the next run of 8 brings
    // it to the end.
    RunFor(7);
    ASSERT_TRUE(Presentation().fullScreen());
    EXPECT_EQ(Presentation().fullScreen()->secondsLeft, 8);
    RunFor(8);
    const Line* earned = Find("The reward ad earned.");
    ASSERT_TRUE(earned);
    EXPECT_EQ(grants, 0);
    // 29 frames are about 0.48 s, just short of the half second; the two after them pass it.
    Frames(29);
    EXPECT_EQ(grants, 0);
    Frames(2);
    EXPECT_EQ(grants, 1);
    EXPECT_TRUE(Find("The reward ad closed."));
    EXPECT_FALSE(Presentation().fullScreen());
    // With the 31 frames already run since the advert ended, this leaves more than the 0.5 s
    // latency for the replacement to load.
    Frames(30);
    EXPECT_TRUE(sdk->isRewardAdLoaded());  // the network loaded the next one
}

TEST_F(AdsInTheEngine, GoingAwayTheHostStopsTheNetworkAndNothingMoreArrives) {
    Start();
    // Frame 40 lies between the initialisation at 30 and the load answers due at 60.
    Frames(40);  // the preloads are in flight
    engine::Destroy(AdNetworkHost::instance->gameObject());
    Frames(1);
    EXPECT_EQ(AdHelper::network(), nullptr);
    // Emptied only after the host has gone, so whatever is found later must have arrived too late.
    lines.clear();
    Frames(60);
    EXPECT_TRUE(AdvertLines().empty());
    EXPECT_FALSE(AdHelper::IsInitialized());
}

TEST_F(AdsInTheEngine, TheFirstHostIsKept) {
    Start();
    GameObject::Create("Second").AddComponent<AdNetworkHost>();
    // The frame lets the removal of the second host take effect before it is looked for.
    Frames(1);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
    EXPECT_NE(AdHelper::network(), nullptr);
    Frames(30);
    EXPECT_TRUE(Find("PV>> Initialization succeeded."));
}

TEST_F(AdsWithoutTheDispatcher, NoNetworkRunsAndEveryAdvertCallDoesNothing) {
    // Has to exist before the host, which logs its error while it is being added.
    engine::test::LogCapture capture;
    GameObject::Create("Ad Network").AddComponent<AdNetworkHost>();
    EXPECT_EQ(capture.ErrorsWith({"no main-thread dispatcher"}), 1);
    EXPECT_EQ(AdHelper::network(), nullptr);
    GameObject::Create("Pellaris SDK").AddComponent<PellarisSDK>();
    Frames(60);
    EXPECT_FALSE(AdHelper::IsInitialized());
    EXPECT_TRUE(capture.other.empty());
}
