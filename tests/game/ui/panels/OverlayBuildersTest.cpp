/*
 * Builds the countdown, tries-left and fill-reveal overlays on a bare canvas and steps the
 * engine's clock to see how they behave. Each overlay has to come out of its builder inactive with
 * its references bound, and do its work once it is started or activated. The tests share the
 * canvas and the global time scale, which the fixture puts back when it goes.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/panels/CountDownUI.h"
#include "game/ui/panels/OverlayBuilders.h"
#include "game/ui/panels/TriesLeftUI.h"
#include "game/ui/panels/fillImage.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class OverlayBuildersTest : public test::EngineTest {
protected:
    OverlayBuildersTest() : canvas(UiBuilder::MakeCanvas("HUD").rectTransform()) {}
    // The time scale is global: a test that stopped it would leave the next one frozen.
    ~OverlayBuildersTest() override { Time::SetTimeScale(1); }

    RectTransform& canvas;
};

TEST_F(OverlayBuildersTest, TheCountDownIsHiddenUntilStartedAndCountsWhilePaused) {
    CountDownUI& overlay = BuildCountDownUI(canvas);
    EXPECT_FALSE(overlay.gameObject().activeSelf());
    ASSERT_TRUE(overlay.text_Counter);
    EXPECT_TRUE(overlay.text_Counter->bold);

    Time::SetTimeScale(0);
    int finishes = 0;
    // The scale is already 0, so the count can move on unscaled time alone. One frame in, 3.5
    // seconds read "03": whole seconds, padded to two digits.
    overlay.StartCountDown([&] { ++finishes; }, nullptr, 3.5f);
    Frames(1);
    EXPECT_EQ(overlay.text_Counter->text(), "03");
    EXPECT_TRUE(Tweens::AnyPlaying(overlay.gameObject(), false));
    for (TweenAnimation* tween :
         overlay.gameObject().GetComponentsInChildren<TweenAnimation>(false))
        EXPECT_TRUE(tween->unscaledTime) << tween->gameObject().name();
    // At 60 frames a second this is 4 seconds, past the 3.5 asked for, so a second finish would
    // show in the counter too.
    Frames(240);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(overlay.gameObject().activeSelf());
}

TEST_F(OverlayBuildersTest, TheTriesLeftBannerPopsInWithItsMessage) {
    TriesLeftUI& banner = BuildTriesLeftUI(canvas);
    EXPECT_FALSE(banner.gameObject().activeSelf());
    ASSERT_TRUE(banner.text_TriesLeft);
    banner.Init("1 TRIES REMAINING");
    banner.gameObject().SetActive(true);
    EXPECT_EQ(banner.text_TriesLeft->text(), "1 TRIES REMAINING");
    EXPECT_TRUE(Tweens::AnyPlaying(banner.gameObject(), false));
    Frames(60);
    EXPECT_FALSE(Tweens::AnyPlaying(banner.gameObject(), false));
    EXPECT_FLOAT_EQ(banner.transform().localScale().x, 1);
}

TEST_F(OverlayBuildersTest, TheFillRevealSchedulesNothingUntilShown) {
    fillImage& reveal = BuildFillImage(canvas, "Hold on tight!");
    EXPECT_FALSE(reveal.gameObject().activeSelf());
    ASSERT_TRUE(reveal.image_First && reveal.image_Second && reveal.objectToHide);
    EXPECT_FALSE(reveal.IsInvoking());
    EXPECT_EQ(reveal.image_First->fillAmount, 0);
    // Longer than the 8.1 seconds that complete a shown reveal, so a timer started while hidden
    // would have hidden the object by now.
    RunFor(9);
    EXPECT_TRUE(reveal.objectToHide->activeSelf());

    reveal.gameObject().SetActive(true);
    RunFor(8.1);
    EXPECT_EQ(reveal.image_First->fillAmount, 1);
    EXPECT_EQ(reveal.image_Second->fillAmount, 1);
    EXPECT_FALSE(reveal.objectToHide->activeSelf());
}

}  // namespace
