// Tween timing on the engine's clock: play, delay, loops, reverse, rewind, real time while
// the game is paused, and the panels that show and hide with them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TweenFade.h"
#include "engine/ui/TweenFill.h"
#include "engine/ui/TweenMove.h"
#include "engine/ui/TweenRotate.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiPanel.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

using test::UiTest;

// Remembers the last eased progress it was shown.
class Probe : public TweenAnimation {
public:
    // Starts at -1, a value no linear tween passes to Apply, so a check for 0 right after Play
    // fails unless Apply has run.
    float shown = -1;

protected:
    void Apply(float t) override { shown = t; }
};

// One row of the table below. The test copies the settings onto a Probe and compares its progress
// with the samples, with all times counted from the call to Play.
struct TimingCase {
    const char* name;
    float duration, delay;
    TweenAnimation::Loop loop;
    int loopCount;
    // Seconds after Play, and the progress expected then (-1: not checked).
    std::vector<std::pair<double, float>> samples;
    // The delay counts towards this time: 0.5 s of delay and 1 s of duration give 1.5.
    double completeAt;  // when onComplete has been raised once; < 0 never
};

class Timing : public UiTest, public ::testing::WithParamInterface<TimingCase> {};

// Plays one tween for each row, steps frames from sample to sample, then runs on to six seconds so
// that a second completion or a late stop would show up.
TEST_P(Timing, ProgressFollowsTheClock) {
    const TimingCase& c = GetParam();
    Probe& tween =
        Box(Root(), "Tweened", {0.5f, 0.5f}, {0, 0}, {10, 10}).gameObject().AddComponent<Probe>();
    tween.duration = c.duration;
    tween.delay = c.delay;
    tween.loop = c.loop;
    tween.loopCount = c.loopCount;
    tween.ease = Ease::Linear;
    int completions = 0;
    double completedAt = -1;
    tween.onComplete.AddListener([&] {
        ++completions;
        completedAt = Time::time();
    });
    // The clock is read after this frame and Play follows with no frame between, so start is
    // exactly the moment of Play.
    Frame();
    const double start = Time::time();
    tween.Play();
    EXPECT_FLOAT_EQ(tween.shown, 0) << "the start shows at once";
    // Samples have to stand in ascending order, because the loop can only step the clock forward.
    // The 1e-6 keeps rounding in the clock from costing one frame more than the sample asks for.
    for (const auto& [at, expected] : c.samples) {
        while (Time::time() < start + at - 1e-6) Frame();
        // A frame of 1/60 s moves a one-second linear tween by about 0.017, so the tolerance of
        // 0.02 allows it to be one frame off.
        EXPECT_NEAR(tween.shown, expected, 0.02f) << c.name << " at " << at;
    }
    while (Time::time() < start + 6) Frame();
    // An endless loop must still be playing after six seconds and must not have completed at the
    // end of any swing.
    if (c.completeAt < 0) {
        EXPECT_EQ(completions, 0) << c.name;
        EXPECT_TRUE(tween.isPlaying()) << c.name;
    } else {
        EXPECT_EQ(completions, 1) << c.name;
        // Completion is only noticed on a frame, so it may come up to a frame late; a frame and a
        // half leaves room for rounding too.
        EXPECT_NEAR(completedAt - start, c.completeAt, 1.5 / 60) << c.name;
        EXPECT_FALSE(tween.isPlaying()) << c.name;
    }
}

using Loop = TweenAnimation::Loop;
// The loop count counts single passes, so two PingPong passes of 1 s end at 2.0. At 1.25 the
// second pass is a quarter done and runs backwards, which gives 1 - 0.25 = 0.75. A PingPong count
// of 0 never ends, and a duration of 0 completes on the first frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, Timing,
    ::testing::Values(
        TimingCase{"once", 1, 0, Loop::Once, 0, {{0.5, 0.5f}, {1.0, 1}, {2.0, 1}}, 1.0},
        TimingCase{
            "delayed", 1, 0.5f, Loop::Once, 0, {{0.25, 0}, {0.5, 0}, {1.0, 0.5f}, {1.5, 1}}, 1.5},
        TimingCase{"restarting three times",
                   1,
                   0,
                   Loop::Restart,
                   3,
                   {{0.5, 0.5f}, {1.25, 0.25f}, {2.75, 0.75f}},
                   3.0},
        TimingCase{"swinging twice",
                   1,
                   0,
                   Loop::PingPong,
                   2,
                   {{0.5, 0.5f}, {1.25, 0.75f}, {1.75, 0.25f}},
                   2.0},
        TimingCase{"for ever", 0.5f, 0, Loop::PingPong, 0, {{0.25, 0.5f}, {0.75, 0.5f}}, -1},
        TimingCase{"no duration", 0, 0, Loop::Once, 0, {{1.0 / 60, 1}}, 1.0 / 60}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them
        // unique, so "swinging twice" becomes "swinging_twice".
        std::string n = info.param.name;
        // The cast to unsigned char matters because std::isalnum is undefined for negative values.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(UiTest, ReverseRunsBackFromWhereItIsAndRewindPutsTheStartBack) {
    Probe& tween =
        Box(Root(), "Tweened", {0.5f, 0.5f}, {0, 0}, {10, 10}).gameObject().AddComponent<Probe>();
    tween.duration = 1;
    tween.ease = Ease::Linear;
    int completions = 0;
    tween.onComplete.AddListener([&] { ++completions; });
    Frame();
    tween.Play();
    RunFor(0.5);
    EXPECT_NEAR(tween.shown, 0.5f, 0.02f);
    // Turning round at 0.5 leaves half a second of the way back, so a quarter of a second later
    // the progress is 0.25.
    tween.PlayReverse();
    RunFor(0.25);
    EXPECT_NEAR(tween.shown, 0.25f, 0.03f) << "back from the middle, not from the end";
    // Another 0.3 s outlasts the 0.25 s that is left. The reverse run reaches 0 and raises the
    // single completion; the forward run was cut short and raised none.
    RunFor(0.3);
    EXPECT_FLOAT_EQ(tween.shown, 0);
    EXPECT_EQ(completions, 1);
    // A reverse of one that never ran starts at the end (a panel closing).
    tween.Rewind();
    tween.PlayReverse();
    EXPECT_FLOAT_EQ(tween.shown, 1);
    RunFor(0.5);
    tween.Rewind();
    EXPECT_FLOAT_EQ(tween.shown, 0);
    EXPECT_FALSE(tween.isPlaying());
    // Half of the reverse run was still to go when it was rewound, so a tween that kept running
    // would complete within this second.
    RunFor(1);
    EXPECT_EQ(completions, 1) << "a rewound tween does not complete";
}

TEST_F(UiTest, APausedGameStopsScaledTweensButNotUnscaledOnes) {
    RectTransform& root = Root();
    Probe& scaled =
        Box(root, "A", {0.5f, 0.5f}, {0, 0}, {10, 10}).gameObject().AddComponent<Probe>();
    Probe& real = Box(root, "B", {0.5f, 0.5f}, {0, 0}, {10, 10}).gameObject().AddComponent<Probe>();
    real.unscaledTime = true;
    for (Probe* p : {&scaled, &real}) {
        p->duration = 1;
        p->ease = Ease::Linear;
    }
    Frame();
    Time::SetTimeScale(0);
    scaled.Play();
    real.Play();
    // Thirty frames of 1/60 s are half a second of real time, while the scaled clock stands still.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(scaled.shown, 0);
    EXPECT_NEAR(real.shown, 0.5f, 0.02f);
    Time::SetTimeScale(2);
    // Fifteen frames are 0.25 s of real time. At scale 2 that is 0.5 s for the scaled tween, while
    // the other one goes from 0.5 to 0.75.
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_NEAR(scaled.shown, 0.5f, 0.02f) << "twice as fast at time scale 2";
    EXPECT_NEAR(real.shown, 0.75f, 0.02f);
    // The time scale is static and not part of this test's objects, so it is put back before the
    // test ends.
    Time::SetTimeScale(1);
}

TEST_F(UiTest, TweensMoveTheirPropertiesAlongTheirCurves) {
    RectTransform& root = Root();
    Image& image = Box(root, "Image", {0.5f, 0.5f}, {100, 50}, {200, 200});
    GameObject& o = image.gameObject();
    auto& scale = o.AddComponent<TweenScale>();
    scale.from = {0.5f, 0.5f, 1};
    scale.to = {1.5f, 1.5f, 1};
    scale.ease = Ease::OutQuad;
    auto& move = o.AddComponent<TweenMove>();
    // The offsets are added to the position the image had at Play: 100 - 300 = -200 at the start
    // and 100 + 0 = 100 at the end.
    move.relative = true;
    move.from = {-300, 0};
    move.to = {0, 0};
    move.ease = Ease::Linear;
    auto& turn = o.AddComponent<TweenRotate>();
    turn.from = 0;
    turn.to = 90;
    turn.ease = Ease::Linear;
    auto& fade = o.AddComponent<TweenFade>();
    fade.ease = Ease::Linear;
    // The list type is spelled out because a braced list of four different pointer types cannot be
    // deduced.
    for (TweenAnimation* t : std::initializer_list<TweenAnimation*>{&scale, &move, &turn, &fade})
        t->duration = 1;
    Frame();
    for (TweenAnimation* t : std::initializer_list<TweenAnimation*>{&scale, &move, &turn, &fade})
        t->Play();
    EXPECT_NEAR(image.rectTransform().anchoredPosition().x, -200, 1e-3f);
    RunFor(0.5);
    // An ease-out is three quarters there at half time.
    EXPECT_NEAR(o.transform().localScale().x, 0.5f + 0.75f, 0.03f);
    // The move covers 300 units a second, or 5 a frame, so a tolerance of 6 allows one frame.
    EXPECT_NEAR(image.rectTransform().anchoredPosition().x, -50, 6);
    EXPECT_NEAR(o.transform().localEulerAngles().z, 45, 2);
    EXPECT_NEAR(image.color.a, 0.5f, 0.03f);
    // With a canvas group the group fades, not the image.
    auto& group = o.AddComponent<CanvasGroup>();
    fade.Play();
    // Long enough to finish the replayed fade and also the other three tweens, which were half
    // done, so their end values can be checked.
    RunFor(1.1);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.5f);
    EXPECT_NEAR(image.rectTransform().anchoredPosition().x, 100, 1e-3f);

    image.fillMethod = Image::FillMethod::Horizontal;
    image.fillAmount = 0.2f;
    // From the current 0.2 to 1 over two seconds; after one second it is halfway, at 0.6.
    TweenFill& fill = TweenFill::Run(image, 1, 2);
    RunFor(1);
    EXPECT_NEAR(image.fillAmount, 0.6f, 0.02f);
    EXPECT_EQ(&TweenFill::Run(image, 0, 1), &fill) << "one fill tween a image, reused";
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Relies on Linear being the first enumerator and InOutBounce the last, with no gaps. A curve
    // added outside that range would not be checked.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        // Compared exactly, so a curve must hit its ends without rounding error, and progress
        // outside 0 to 1 must be clamped first.
        EXPECT_EQ(Easing::Evaluate(Ease(e), 0), 0) << e;
        EXPECT_EQ(Easing::Evaluate(Ease(e), 1), 1) << e;
        EXPECT_EQ(Easing::Evaluate(Ease(e), -3), 0) << e;
        EXPECT_EQ(Easing::Evaluate(Ease(e), 7), 1) << e;
    }
    EXPECT_NEAR(Easing::Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(Ease::InQuad, 0.5f), 0.25f, 1e-5f);
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1) << "it overshoots";
}

TEST_F(UiTest, APanelShowsAndHidesWithItsTweens) {
    RectTransform& root = Root();
    Image& dialog = Box(root, "Dialog", {0.5f, 0.5f}, {0, 0}, {600, 400});
    auto& pop = dialog.gameObject().AddComponent<TweenScale>();
    // Only the start is set; the full size of 1 checked below comes from the default end value.
    pop.from = {0.5f, 0.5f, 1};
    // 0.3 s is 18 frames, so each loop of 20 frames below sees the tween through.
    pop.duration = 0.3f;
    // Without this the tween would stand still at time scale 0 and the panel would neither finish
    // opening nor close.
    pop.unscaledTime = true;
    UiPanel& panel = dialog.gameObject().AddComponent<UiPanel>();
    int shown = 0, hidden = 0;
    panel.onShown.AddListener([&] { ++shown; });
    panel.onHidden.AddListener([&] { ++hidden; });
    // Starts inactive, so that Show has to activate the object itself.
    dialog.gameObject().SetActive(false);
    Frame();
    panel.Show();
    EXPECT_TRUE(dialog.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(dialog.transform().localScale().x, 0.5f);
    Time::SetTimeScale(0);  // a paused game's dialogue still opens and closes
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FLOAT_EQ(dialog.transform().localScale().x, 1);
    panel.Hide();
    EXPECT_TRUE(panel.isHiding());
    EXPECT_TRUE(dialog.gameObject().activeSelf()) << "it shrinks away first";
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(dialog.gameObject().activeSelf());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    Time::SetTimeScale(1);
    // Without tweens, hiding is at once.
    Image& plain = Box(root, "Plain", {0.5f, 0.5f}, {0, 0}, {100, 100});
    UiPanel& quick = plain.gameObject().AddComponent<UiPanel>();
    // No frame runs before the check, so the object must be inactive by the time Hide returns.
    quick.Hide();
    EXPECT_FALSE(plain.gameObject().activeSelf());
}

}  // namespace
}  // namespace engine
