/*
 * Takes a rewarded offer from its dialogue through the desktop advert network to a headless
 * presentation, and counts how often it grants. Start must come before anything else, as it
 * creates the network host, the SDK, the dialogue and the offering screen. The fill rate and the
 * way the advert is closed then decide between the three endings: watched, closed early, or no
 * advert to show.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/MainThreadSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AdHelper.h"
#include "game/ads/AdNetworkHost.h"
#include "game/ads/DesktopAdNetwork.h"
#include "game/ads/HeadlessAdPresentation.h"
#include "game/ads/PellarisSDK.h"
#include "game/ui/panels/AdDialogueBuilders.h"
#include "game/ui/panels/RewardAdWait.h"
#include "tests/game/GameTestFixture.h"

using namespace engine;

namespace {

// A rewarded offer against the desktop advert network as a plain start runs it: its worker
// answers after its latency on the engine's unscaled clock, which a headless run steps by a
// fixed 1/60 s, so every run is the same.
class RewardOfferOnTheDesktopNetwork : public GameTest {
protected:
    RewardOfferOnTheDesktopNetwork() { engine->AddSystem<MainThreadSystem>(); }

    // A fill rate of 1 has an advert ready for the offer, and 0 leaves it without one.
    void Start(float fillRate) {
        GameObject::Create("Ad Network")
            .AddComponent<AdNetworkHost>(DesktopAdNetworkConfig{.fillRate = fillRate});
        GameObject::Create("Pellaris SDK").AddComponent<PellarisSDK>();
        dialog = &BuildRewardAdWait(UiBuilder::MakeCanvas("Canvas").rectTransform());
        screen = &GameObject::Create("Offering Screen");
        // Initialised, then every preload answered.
        RunFor(1.5);
    }
    // Needs the host made by Start. A cast to a reference throws if the presentation is of another
    // type, so the test fails there.
    HeadlessAdPresentation& Presentation() {
        return dynamic_cast<HeadlessAdPresentation&>(AdNetworkHost::instance->presentation());
    }
    void Offer() {
        dialog->Offer(*screen, [this] { ++grants; });
        Frames(1);
    }

    Ref<RewardAdWait> dialog;
    Ref<GameObject> screen;
    int grants = 0;
};

TEST_F(RewardOfferOnTheDesktopNetwork, WatchedToTheEndItGrantsOnceHalfASecondAfterTheReward) {
    Start(1);
    Offer();
    ASSERT_TRUE(Presentation().fullScreen());
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    // The reward comes at the end of the watch time and the grant half a second later: at 0.45 it
    // is still due, at 0.55 it has been made.
    RunFor(DesktopAdNetwork::kRewardedWatchTime + 0.45);
    EXPECT_TRUE(Logged("The reward ad earned."));
    EXPECT_EQ(grants, 0);
    RunFor(0.1);
    EXPECT_EQ(grants, 1);
    // Leaves time for a second grant to show up once the advert has closed.
    RunFor(2);
    EXPECT_EQ(grants, 1);
    EXPECT_FALSE(Presentation().fullScreen());
    EXPECT_FALSE(dialog->gameObject().activeSelf());
}

TEST_F(RewardOfferOnTheDesktopNetwork, SkippedBeforeTheEndItGrantsNothingAndSaysSo) {
    Start(1);
    // The advert must stay open for the test to close it itself, 3 seconds in and before the
    // reward is earned.
    Presentation().SetAutoClose(false);
    Offer();
    RunFor(3);
    ASSERT_TRUE(Presentation().PressClose());
    Frames(2);
    EXPECT_TRUE(dialog->gameObject().activeSelf());
    EXPECT_EQ(dialog->text_Failure->text(), RewardAdWait::kClosedEarlyText);
    // Runs on past the moment the reward would have come, so a timer left going after the close
    // would show as a grant.
    RunFor(DesktopAdNetwork::kRewardedWatchTime);
    EXPECT_EQ(grants, 0);
}

TEST_F(RewardOfferOnTheDesktopNetwork, WithNoFillTheDialogueSaysNoVideoIsAvailable) {
    Start(0);
    Offer();
    // No advert takes the screen, so the dialogue stays up and gives the reason.
    EXPECT_FALSE(Presentation().fullScreen());
    EXPECT_TRUE(dialog->gameObject().activeSelf());
    EXPECT_TRUE(dialog->loadFailedText->activeSelf());
    EXPECT_EQ(dialog->text_Failure->text(), RewardAdWait::kNoAdvertText);
    EXPECT_EQ(grants, 0);
}

}  // namespace
