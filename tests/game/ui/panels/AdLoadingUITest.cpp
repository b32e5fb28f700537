/*
 * Drives the advert-wait panel through its whole life in a scene with a loading screen, two ad
 * components and a fake network that records its calls. Open takes three flags and a continuation.
 * With the third flag true the panel fills over its configured length and closes on a later frame,
 * and with it false it closes inside the call. The tests read the outcome from the panel's fields,
 * the number of interstitials requested and the moment the continuation runs.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AdHelper.h"
#include "game/ads/MyAdsManager.h"
#include "game/ads/PellarisSDK.h"
#include "game/boot/LoadingUI.h"
#include "game/data/GameSettings.h"
#include "game/data/PrefKeys.h"
#include "game/ui/panels/AdDialogueBuilders.h"
#include "game/ui/panels/AdLoadingUI.h"
#include "tests/game/GameTestFixture.h"
#include "tests/game/ads/FakeAdNetwork.h"

using namespace engine;

namespace {

// The advert-wait panel of a scene with the loading screen and the ad managers over a
// network that always has an interstitial ready.
class AdWait : public GameTest {
protected:
    AdWait() : canvas(UiBuilder::MakeCanvas("Canvas").rectTransform()) {
        AdHelper::SetNetwork(&network);
        network.initialized = true;
        network.interstitialReady = true;
        // Set before the panel is built, because the first test expects the panel to have picked
        // up this length after one frame.
        GameSettings::Instance().Configuration().settingsConfig.adLoadingDuration = 3;
        loading = &GameObject::Create("Loading Screen").AddComponent<LoadingUI>();
        GameObject& ads = GameObject::Create("Ads");
        ads.AddComponent<PellarisSDK>();
        ads.AddComponent<MyAdsManager>();
        panel = &BuildAdLoadingUI(canvas);
        Frames(1);
    }
    ~AdWait() override {
        // The scene goes first, while the network its ad components may still use is alive; the
        // network member itself is destroyed only after this body.
        engine.reset();
        AdHelper::SetNetwork(nullptr);
        GameSettings::Unload();
        Time::SetTimeScale(1);
    }

    int Interstitials() const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise, so other recorded calls don't count.
        for (const std::string& call : network.calls) n += call == "ShowInterstitial";
        return n;
    }
    bool Shown() const { return panel && panel->gameObject().activeSelf(); }

    FakeAdNetwork network;
    RectTransform& canvas;
    Ref<LoadingUI> loading;
    Ref<AdLoadingUI> panel;
};

TEST_F(AdWait, RegistersItselfTakesTheConfiguredLengthAndPutsItselfAwayUnopened) {
    // With this flag false a close asks for no interstitial, so leaving it unset would let the
    // zero below pass for the wrong reason.
    loading->SetAppOpenShown(true);
    EXPECT_EQ(AdLoadingUI::instance, panel);
    EXPECT_FLOAT_EQ(panel->loadingDuration, 3);
    EXPECT_FALSE(Shown());
    // Nobody asked to move on: no advert at the scene's start.
    EXPECT_EQ(Interstitials(), 0);
}

TEST_F(AdWait, AnArmedPanelFillsForItsLengthOfGameTimeThenClosesOnTheNextFrame) {
    int closes = 0;
    panel->Open(false, true, true, [&] { ++closes; });
    const double opened = Time::time();
    int frames = 0;
    // The frame cap keeps a panel that never fills from hanging the run.
    while (panel->image_Fill->fillAmount < 1 && frames < 1000) {
        Frames(1);
        ++frames;
    }
    // The tolerance is one and a half frames at 60 a second, or 0.025 s around the 3 s length.
    EXPECT_NEAR(Time::time() - opened, 3, 1.5 / 60);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(closes, 0);
    Frames(1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(panel->active);
    EXPECT_EQ(panel->timer, 0);
}

TEST_F(AdWait, WithTheGamePausedTheCountNeverAdvances) {
    int closes = 0;
    panel->Open(true, false, true, [&] { ++closes; });
    Time::SetTimeScale(0);
    // At 60 frames a second this is 10 s of real time, well past the 3 s length, so a count on
    // real time would have closed the panel.
    Frames(600);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(panel->timer, 0);
    EXPECT_EQ(closes, 0);
}

// Whether the close asks for an interstitial, by the loading screen's flag and the ledger.
struct CloseCase {
    std::string name;
    bool appOpenShown;
    bool adsRemoved;
    int interstitials;
};
// GoogleTest finds this by argument type and prints the case name on a failure.
void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class AdWaitClose : public AdWait, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(AdWaitClose, AnUnarmedOpenClosesInTheCallAfterAskingForTheInterstitial) {
    loading->SetAppOpenShown(GetParam().appOpenShown);
    if (GetParam().adsRemoved) Prefs::SetInt(PrefKeys::RemoveAds, 1);
    // No count can be -1, so a continuation that never runs fails the comparison.
    int askedBeforeContinuing = -1;
    panel->Open(false, true, false, [&] { askedBeforeContinuing = Interstitials(); });
    EXPECT_EQ(askedBeforeContinuing, GetParam().interstitials);
    EXPECT_FALSE(Shown());
    // The banner wishes are cleared only when the interstitial was asked for.
    EXPECT_EQ(panel->showBanner, !GetParam().appOpenShown);
}

// With adverts removed the flag is true but no request reaches the network; the banner wish is
// still expected to be cleared, since that expectation follows the flag alone.
INSTANTIATE_TEST_SUITE_P(Rules, AdWaitClose,
                         ::testing::Values(CloseCase{"BeforeTheFirstMenu", false, false, 0},
                                           CloseCase{"AfterTheFirstMenu", true, false, 1},
                                           CloseCase{"AdvertsRemoved", true, true, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(AdWait, AContinuationThatOpensThePanelAgainFindsItOpenAndArmed) {
    int closes = 0;
    panel->Open(false, true, false, [&] {
        // The reopening happens inside the first close, so a panel that hid or disarmed itself
        // after the continuation would undo it. Only the first close reopens, and the second comes
        // from the 3 s count.
        if (++closes == 1) panel->Open(false, true, true, [&] { ++closes; });
    });
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(panel->active);
    RunFor(3.1);
    EXPECT_EQ(closes, 2);
}

TEST_F(AdWait, AContinuationThatFailsLeavesNoPanelOverTheScreen) {
    panel->Open(false, true, true, [] { throw std::runtime_error("broken continuation"); });
    // The 3.1 s cover the 3 s fill plus the frame that closes the panel and runs the throwing
    // continuation.
    RunFor(3.1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
