/*
 * Drives the rewarded-advert dialogue against a fake ad network whose callbacks the tests fire by
 * hand, and checks what is granted, logged and shown. An offer hands the dialogue a grant
 * callback; a frame later the dialogue has either asked the network for a show or put up its
 * failure look. From there a test ends the advert through the handlers in network.rewardShow and
 * runs game time on, because a grant follows its reward by about half a second. Tests set
 * rewardReady before offering, since it decides which way that frame goes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AdHelper.h"
#include "game/ads/PellarisSDK.h"
#include "game/ui/panels/AdDialogueBuilders.h"
#include "game/ui/panels/RewardAdWait.h"
#include "tests/game/GameTestFixture.h"
#include "tests/game/ads/FakeAdNetwork.h"

using namespace engine;

namespace {

// The rewarded dialogue of a scene, the screen that offers the reward, and the ad manager
// over a network the test fires by hand.
class RewardOffer : public GameTest {
protected:
    RewardOffer() : canvas(UiBuilder::MakeCanvas("Canvas").rectTransform()) {
        // AdHelper keeps this address in static state, so the destructor has to clear it before
        // the next fixture is built.
        AdHelper::SetNetwork(&network);
        network.initialized = true;
        GameObject::Create("Pellaris SDK").AddComponent<PellarisSDK>();
        dialog = &BuildRewardAdWait(canvas);
        screen = &GameObject::Create("Offering Screen");
        Frames(1);
    }
    ~RewardOffer() override {
        // Tears the scene down while network is still alive and installed. Left to the base
        // destructor, the engine would outlive network, which is a member of this class. The
        // base's own reset then finds an empty pointer and does nothing.
        engine.reset();
        AdHelper::SetNetwork(nullptr);
        // One test sets the scale to 0, and RunFor would never return while game time stands
        // still.
        Time::SetTimeScale(1);
    }

    // The screen offers; the dialogue looks for the advert on the next frame.
    void Offer(int& grants) {
        // The callback holds a reference to the caller's counter, so the counter must outlive
        // every frame stepped with a grant pending.
        dialog->Offer(*screen, [&grants] { ++grants; });
        Frames(1);
    }
    bool Shown(const Ref<GameObject>& object) const { return object && object->activeSelf(); }
    // The failure look as a whole; the waiting indicator must be off too, so a dialogue that is
    // still waiting does not pass.
    bool FailureShown() const {
        return Shown(&dialog->gameObject()) && Shown(dialog->loadFailedText) &&
               Shown(dialog->crossButton) && !Shown(dialog->waitingIndicator);
    }
    std::string FailureText() const { return dialog->text_Failure->text(); }
    int ShowsAsked() const {
        int n = 0;
        for (const std::string& call : network.calls) n += call == "ShowReward";
        return n;
    }

    FakeAdNetwork network;
    RectTransform& canvas;
    // A Ref tests false once its object is destroyed, which the scene-is-gone test relies on.
    Ref<RewardAdWait> dialog;
    Ref<GameObject> screen;
};

TEST_F(RewardOffer, AWatchedAdvertGrantsOnceHalfASecondAfterTheRewardAndTheDialogueStaysAway) {
    network.rewardReady = true;
    int grants = 0;
    Offer(grants);
    EXPECT_EQ(ShowsAsked(), 1);
    EXPECT_TRUE(Logged("Rewarded Status:True"));
    EXPECT_FALSE(dialog->gameObject().activeSelf());

    network.rewardShow->onUserEarnedReward();
    // The two runs bracket the delay: about 0.45 s is still too early, about 0.55 s is past it.
    RunFor(0.45);
    EXPECT_EQ(grants, 0);
    RunFor(0.1);
    EXPECT_EQ(grants, 1);
    // The usual close after a granted reward must not be taken for an early one and bring the
    // failure look back.
    network.rewardShow->onClose();
    Frames(2);
    EXPECT_FALSE(dialog->gameObject().activeSelf());

    // An SDK that reports the reward twice, or the dialogue opened again without a new offer
    // and watched: the offer is spent, and the log says a reward went ungranted.
    network.rewardShow->onUserEarnedReward();
    dialog->ShowAdDialog();
    Frames(1);
    network.rewardShow->onUserEarnedReward();
    RunFor(1);
    EXPECT_EQ(grants, 1);
    // One line for the repeated callback and one for the advert watched after reopening.
    EXPECT_EQ(CountLogged("a second reward for an offer already granted"), 2);
}

// How a shown advert ends without a reward, and what the player reads then.
struct NoRewardCase {
    // Becomes the end of the test's name, so letters, digits and underscores only.
    std::string name;
    std::function<void(FakeAdNetwork&)> end;
    std::string_view text;
};
// GoogleTest finds this by argument-dependent lookup, so it stays in the struct's namespace;
// without it a failure prints the raw bytes of the case.
void PrintTo(const NoRewardCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds GetParam to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base.
class AdvertEndingWithoutReward : public RewardOffer,
                                  public ::testing::WithParamInterface<NoRewardCase> {};

TEST_P(AdvertEndingWithoutReward, GrantsNothingAndBringsTheDialogueBackWithItsText) {
    network.rewardReady = true;
    int grants = 0;
    Offer(grants);
    // Proves the advert took the dialogue's place, so the failure look checked below must come
    // from the ending.
    ASSERT_FALSE(dialog->gameObject().activeSelf());
    GetParam().end(network);
    EXPECT_TRUE(FailureShown());
    EXPECT_EQ(FailureText(), GetParam().text);
    // Well past the half-second delay, so a late grant would be caught.
    RunFor(1);
    EXPECT_EQ(grants, 0);

    dialog->crossButton->GetComponent<Button>()->Press();
    EXPECT_FALSE(dialog->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, AdvertEndingWithoutReward,
    ::testing::Values(NoRewardCase{"ClosedEarly", [](FakeAdNetwork& n) { n.rewardShow->onClose(); },
                                   RewardAdWait::kClosedEarlyText},
                      NoRewardCase{
                          "ShowFailed",
                          [](FakeAdNetwork& n) { n.rewardShow->onShowFailed(4, "not loaded"); },
                          RewardAdWait::kShowFailedText}),
    [](const auto& info) { return info.param.name; });

TEST_F(RewardOffer, WithNoAdvertLoadedTheDialogueStaysWithTheNoAdvertTextAndAsksForNothing) {
    network.rewardReady = false;
    int grants = 0;
    Offer(grants);
    EXPECT_TRUE(Logged("Rewarded Status:False"));
    EXPECT_EQ(ShowsAsked(), 0);
    EXPECT_TRUE(FailureShown());
    EXPECT_EQ(FailureText(), RewardAdWait::kNoAdvertText);

    // Shown again, it starts over from the waiting look.
    network.rewardReady = true;
    dialog->ShowAdDialog();
    // Checked before a frame runs: ShowAdDialog itself resets the look, and the advert is asked
    // for on the frame after.
    EXPECT_FALSE(Shown(dialog->loadFailedText));
    EXPECT_TRUE(Shown(dialog->waitingIndicator));
    Frames(1);
    EXPECT_EQ(ShowsAsked(), 1);
}

TEST_F(RewardOffer, OfTwoOffersInARowOnlyTheLatestIsGranted) {
    network.rewardReady = true;
    int first = 0, second = 0;
    // Made without stepping a frame, so the second offer replaces this one before the dialogue
    // looks for an advert.
    dialog->Offer(*screen, [&] { ++first; });
    Offer(second);
    network.rewardShow->onUserEarnedReward();
    RunFor(0.6);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(RewardOffer, TheAdvertEndingAfterTheDialoguesSceneIsGoneDoesNothingToIt) {
    network.rewardReady = true;
    int grants = 0;
    Offer(grants);
    Destroy(canvas.gameObject());
    Frames(1);
    ASSERT_FALSE(dialog);
    // The screen that offered still exists: its reward still comes.
    network.rewardShow->onUserEarnedReward();
    // Both handlers are called with the dialogue already destroyed, so neither may depend on it.
    network.rewardShow->onClose();
    RunFor(0.6);
    EXPECT_EQ(grants, 1);
}

TEST_F(RewardOffer, ARewardForAScreenThatIsGoneIsReportedNotGranted) {
    network.rewardReady = true;
    int grants = 0;
    Offer(grants);
    Destroy(*screen);
    network.rewardShow->onUserEarnedReward();
    RunFor(0.6);
    EXPECT_EQ(grants, 0);
    EXPECT_TRUE(Logged("the reward was earned after the screen that offered it closed"));
}

TEST_F(RewardOffer, OpeningOverAPausedGameSetsTheGameRunning) {
    Time::SetTimeScale(0);
    // No frame follows, so the call itself must restore the scale.
    dialog->ShowAdDialog();
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(RewardOffer, WithoutAnAdManagerTheOfferOpensOntoTheNoAdvertText) {
    // The fake network stays installed; what goes is the manager, and the player reads the same
    // text as when no advert is loaded.
    Destroy(PellarisSDK::instance->gameObject());
    Frames(1);
    int grants = 0;
    Offer(grants);
    EXPECT_TRUE(Logged("there is no ad manager"));
    EXPECT_TRUE(FailureShown());
    EXPECT_EQ(FailureText(), RewardAdWait::kNoAdvertText);
}

}  // namespace
