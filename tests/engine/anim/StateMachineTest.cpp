// Controllers: transitions (timing and conditions), triggers, clip counts, layers,
// a controller swapped at run time, and the faults an animator reports.
#include <functional>

#include "AnimFixture.h"
#include "engine/core/Time.h"

using namespace engine;
using engine::test::AnimTest;
using engine::test::Rig;
using engine::test::TurnClip;
using engine::test::Yaw;

namespace {

// Builds small controllers in code, runs them frame by frame and checks which state plays, how
// many clips count as playing and how far the joints have turned. The tables feed parameterised
// tests for transitions, clip counts and misuse; the other tests each set up one situation by
// hand. Expected values rest on 60 frames to the second, so a one-second clip reaches normalised
// time 0.5 at frame 30 and TurnClip's 90 degree turn has then reached 45. Parameters are set
// before a frame is stepped, and that same frame can already act on them.
constexpr int kFrames = 150;

// One row of the table: how A leads to B, what happens before each frame, and when B must take
// over. The defaulted fields come last so that a row can leave them out.
struct TransitionCase {
    const char* name;
    bool loop;  // A's one-second clip loops
    std::vector<Condition> conditions;
    TransitionSettings settings;
    // Called on each frame without a test for emptiness, so a row with nothing to do passes
    // Nothing.
    std::function<void(Animator&, int frame)> script;  // before each frame
    // Follows from the exit time or the script: exit time 0.5 of the one-second clip gives frame
    // 30, and a flag set before frame 10 gives frame 10.
    int fires;    // the frame in which B becomes the current state; -1: never
    // The firing frame plus the fade in frames: 0.25 s is 15 frames, so 30 becomes 45. With no
    // duration it equals fires. It is not checked when fires is -1.
    int settles;  // the frame after which nothing fades any more
    bool fromAny = false;
    // Speeds up the fade as well as the clip. At 2, exit time 0.5 comes at frame 15 and the 0.25 s
    // fade lasts 7.5 frames, so it is over at frame 23.
    float animatorSpeed = 1;
    // Slows or speeds A only, not the fade. With "level" at 0.5, A needs 60 frames to reach 0.5,
    // yet the fade still takes 15 and ends at 75.
    bool speedFromLevel = false;  // A plays at the speed "level" says
    bool timeFromT = false;       // A's normalised time follows "t"
};
void PrintTo(const TransitionCase& c, std::ostream* out) {
    *out << c.name;
}

// Without an exit time the transition hangs on its conditions alone; with one, A must also have
// reached that normalised time.
TransitionSettings Fade(float seconds, std::optional<float> exitTime = std::nullopt) {
    TransitionSettings s;
    s.duration = seconds;
    s.exitTime = exitTime;
    return s;
}

// Makes a script that acts before one frame and does nothing on the others. The captures are
// copies, so the table can keep the script after the arguments are gone. Frames count from 1, as
// in the test's loop.
auto At(int frame, std::function<void(Animator&)> act) {
    return [frame, act](Animator& a, int n) {
        if (n == frame) act(a);
    };
}
// Calls both scripts on each frame, a before b; each At inside then picks out its own frame.
auto Then(std::function<void(Animator&, int)> a, std::function<void(Animator&, int)> b) {
    return [a, b](Animator& x, int n) {
        a(x, n);
        b(x, n);
    };
}
void Nothing(Animator&, int) {}

class Transitions : public AnimTest, public ::testing::WithParamInterface<TransitionCase> {};

// Builds a two-state controller from the row, then records the first frame in which B is current
// and the first from then on in which no fade runs.
TEST_P(Transitions, FireAndSettleOnTheirFrame) {
    const TransitionCase& c = GetParam();
    auto controller = std::make_shared<AnimatorController>("Test");
    controller->AddParameter("flag", ParameterType::Bool);
    // Starts at 1, which is neither above nor below the 1 that the float rows compare with, so
    // those rows also show that the comparisons are strict.
    controller->AddParameter("level", ParameterType::Float, 1);
    controller->AddParameter("count", ParameterType::Int);
    controller->AddParameter("go", ParameterType::Trigger);
    controller->AddParameter("t", ParameterType::Float);
    const int layer = controller->AddLayer("Base");
    StateSettings a;
    if (c.speedFromLevel) a.speedParameter = "level";
    if (c.timeFromT) a.timeParameter = "t";
    // A is added first and so is the state the layer starts in; nothing here calls Play.
    controller->AddState(layer, "A", Motion::Clip(TurnClip("A", 1, c.loop)), a);
    controller->AddState(layer, "B", Motion::Clip(TurnClip("B", 1, true)));
    controller->AddTransition(layer, c.fromAny ? AnimatorController::anyState : "A", "B",
                              c.conditions, c.settings);

    Rig rig;
    auto& animator = rig.root.AddComponent<Animator>(controller);
    animator.SetSpeed(c.animatorSpeed);
    int fired = -1, settled = -1;
    // 150 frames leave room beyond the latest expected settling at frame 105, and give the row
    // that must not fire 2.5 s in which to go wrong.
    for (int frame = 1; frame <= kFrames; ++frame) {
        // Has to come before the step, or a parameter set for frame 10 would take effect in frame
        // 11.
        c.script(animator, frame);
        engine->Step();
        // B counts as current from the start of the fade, not from its end.
        if (fired < 0 && animator.GetCurrentStateInfo(0).IsName("B")) fired = frame;
        // Tested in the same pass as the line above, so a transition without duration fires and
        // settles in one frame, as in the row with 3 and 3.
        if (fired > 0 && settled < 0 && !animator.IsInTransition(0)) settled = frame;
    }
    EXPECT_EQ(fired, c.fires);
    if (c.fires > 0) {
        EXPECT_EQ(settled, c.settles);
    }
}

using M = ConditionMode;
// The exit-time rows differ in what happens when the flag comes late. A looping A passes 0.5 at
// frame 30, so a flag set at 40 waits for 1.5, which is frame 90. A non-looping A stays at its
// end, so an exit time of 1 reached at frame 60 still lets a flag set at 80 fire at 80. In the
// last row t is frame / 100, which makes 0.8 at frame 80 whatever the clock says.
const TransitionCase kTransitionCases[] = {
    {"ExitTimeAlone", true, {}, Fade(0.25f, 0.5f), Nothing, 30, 45},
    {"BoolSet",
     true,
     {{"flag", M::If}},
     Fade(0.25f),
     At(10, [](Animator& a) { a.SetBool("flag", true); }),
     10,
     25},
    {"BoolUnsetHoldsAtOnce", true, {{"flag", M::IfNot}}, Fade(0.1f), Nothing, 1, 7},
    {"FloatGreater",
     true,
     {{"level", M::Greater, 1}},
     Fade(0.25f),
     Then(At(5, [](Animator& a) { a.SetFloat("level", 0.5f); }),
          At(12, [](Animator& a) { a.SetFloat("level", 2); })),
     12,
     27},
    {"FloatLessIsStrict",
     true,
     {{"level", M::Less, 1}},
     Fade(0.25f),
     At(20, [](Animator& a) { a.SetFloat("level", 0.99f); }),
     20,
     35},
    {"IntEquals",
     true,
     {{"count", M::Equals, 3}},
     Fade(0.25f),
     Then(At(5, [](Animator& a) { a.SetInteger("count", 2); }),
          At(9, [](Animator& a) { a.SetInteger("count", 3); })),
     9,
     24},
    {"IntNotEqual",
     true,
     {{"count", M::NotEqual, 0}},
     Fade(0.25f),
     At(7, [](Animator& a) { a.SetInteger("count", -4); }),
     7,
     22},
    {"EveryConditionMustHold",
     true,
     {{"flag", M::If}, {"level", M::Greater, 1}},
     Fade(0.25f),
     Then(At(5, [](Animator& a) { a.SetBool("flag", true); }),
          At(15, [](Animator& a) { a.SetFloat("level", 2); })),
     15,
     30},
    {"Trigger",
     true,
     {{"go", M::If}},
     Fade(0.25f),
     At(8, [](Animator& a) { a.SetTrigger("go"); }),
     8,
     23},
    {"ConditionWaitsForTheExitTime",
     true,
     {{"flag", M::If}},
     Fade(0.25f, 0.5f),
     At(10, [](Animator& a) { a.SetBool("flag", true); }),
     30,
     45},
    {"MissedExitTimeWaitsForTheNextLoop",
     true,
     {{"flag", M::If}},
     Fade(0.25f, 0.5f),
     At(40, [](Animator& a) { a.SetBool("flag", true); }),
     90,
     105},
    {"NonLoopingExitTimeStaysOpen",
     false,
     {{"flag", M::If}},
     Fade(0.25f, 1.0f),
     At(80, [](Animator& a) { a.SetBool("flag", true); }),
     80,
     95},
    {"NonLoopingEnd", false, {}, Fade(0.5f, 1.0f), Nothing, 60, 90},
    {"ZeroDurationSwitchesAtOnce",
     true,
     {{"flag", M::If}},
     Fade(0),
     At(3, [](Animator& a) { a.SetBool("flag", true); }),
     3,
     3},
    {"NeverWithoutItsCondition", true, {{"flag", M::If}}, Fade(0.25f), Nothing, -1, -1},
    {"AnyState",
     true,
     {{"flag", M::If}},
     Fade(0.25f),
     At(6, [](Animator& a) { a.SetBool("flag", true); }),
     6,
     21,
     true},
    {"AnimatorSpeedDoubles", true, {}, Fade(0.25f, 0.5f), Nothing, 15, 23, false, 2},
    {"StateSpeedFromAParameter",
     true,
     {},
     Fade(0.25f, 0.5f),
     At(1, [](Animator& a) { a.SetFloat("level", 0.5f); }),
     60,
     75,
     false,
     1,
     true},
    {"TimeFollowsAParameter",
     false,
     {},
     Fade(0, 0.8f),
     [](Animator& a, int n) { a.SetFloat("t", float(n) / 100); },
     80,
     80,
     false,
     1,
     false,
     true},
};
// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, Transitions, ::testing::ValuesIn(kTransitionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two states that hand over to each other on the same trigger.
struct PingPong : AnimTest {
    std::shared_ptr<AnimatorController> controller =
        std::make_shared<AnimatorController>("PingPong");
    Rig rig;
    // Null until Build has run, so each test calls Build before State.
    Animator* animator = nullptr;

    // Only the way from A to B varies. The way back needs the trigger alone, so a trigger left set
    // after the first switch would send B straight back to A.
    void Build(std::vector<Condition> aToB) {
        controller->AddParameter("go", ParameterType::Trigger);
        controller->AddParameter("flag", ParameterType::Bool);
        controller->AddLayer("Base");
        controller->AddState(0, "A", Motion::Clip(TurnClip("A", 1, true)));
        controller->AddState(0, "B", Motion::Clip(TurnClip("B", 1, true)));
        controller->AddTransition(0, "A", "B", aToB, Fade(0));
        controller->AddTransition(0, "B", "A", {{"go", M::If}}, Fade(0));
        animator = &rig.root.AddComponent<Animator>(controller);
    }
    std::string State() const { return animator->GetCurrentStateInfo(0).name; }
};

// If the trigger outlived its transition, the state would flip on each frame and the twentieth
// would end on A. Ending on B shows that firing used it up.
TEST_F(PingPong, OneTriggerFiresOneTransition) {
    Build({{"go", M::If}});
    Frames(2);
    animator->SetTrigger("go");
    Frames(20);
    EXPECT_EQ(State(), "B");
    EXPECT_FALSE(animator->GetBool("go"));
    animator->SetTrigger("go");
    Frames(1);
    EXPECT_EQ(State(), "A");
}

// While the flag is false the trigger is not consumed: GetBool still reads it as true after nine
// frames. Once the flag is set, the next frame fires and clears it.
TEST_F(PingPong, ATriggerWaitsForATransitionThatCanUseIt) {
    Build({{"go", M::If}, {"flag", M::If}});
    animator->SetTrigger("go");
    Frames(9);
    EXPECT_EQ(State(), "A");
    EXPECT_TRUE(animator->GetBool("go"));
    animator->SetBool("flag", true);
    Frames(1);
    EXPECT_EQ(State(), "B");
    EXPECT_FALSE(animator->GetBool("go"));
}

TEST_F(PingPong, ResetTriggerTakesItBack) {
    Build({{"go", M::If}});
    // No frame runs between setting and resetting, so no transition gets to see the trigger.
    animator->SetTrigger("go");
    animator->ResetTrigger("go");
    Frames(5);
    EXPECT_EQ(State(), "A");
}

// The flag starts true and stays so, which makes the any-state transition to A eligible on each
// frame. Without canTransitionToSelf, A plays on to 0.5 in 30 frames. With it, A keeps starting
// over and its time stays near 0.
TEST_F(AnimTest, AnyStateDoesNotRestartTheStateItPlaysUnlessAskedTo) {
    for (bool toSelf : {false, true}) {
        auto controller = std::make_shared<AnimatorController>("Any");
        controller->AddParameter("flag", ParameterType::Bool, 1);
        controller->AddLayer("Base");
        controller->AddState(0, "A", Motion::Clip(TurnClip("A", 1, true)));
        TransitionSettings s = Fade(0);
        s.canTransitionToSelf = toSelf;
        controller->AddTransition(0, AnimatorController::anyState, "A", {{"flag", M::If}}, s);
        Rig rig;
        auto& animator = rig.root.AddComponent<Animator>(controller);
        Frames(30);
        const double time = animator.GetCurrentStateInfo(0).normalizedTime;
        if (toSelf)
            EXPECT_LT(time, 0.05) << "restarted every frame";
        else
            EXPECT_NEAR(time, 0.5, 1e-4);
    }
}

TEST_F(AnimTest, TransitionOffsetStartsTheDestinationPartWay) {
    auto controller = std::make_shared<AnimatorController>("Offset");
    controller->AddParameter("flag", ParameterType::Bool);
    controller->AddLayer("Base");
    controller->AddState(0, "A", Motion::Clip(TurnClip("A", 1, true)));
    controller->AddState(0, "B", Motion::Clip(TurnClip("B", 2, false, "Arm", 90)));
    TransitionSettings s = Fade(0);
    // A normalised offset: half of B's 2 s is 1 s, where its 90 degree turn has reached 45.
    s.offset = 0.5f;
    controller->AddTransition(0, "A", "B", {{"flag", M::If}}, s);
    Rig rig;
    auto& animator = rig.root.AddComponent<Animator>(controller);
    animator.SetBool("flag", true);
    Frames(1);
    // The frame that fires does not yet advance B. One frame would add 1/120, far more than the
    // tolerance.
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, 0.5, 1e-6);
    EXPECT_NEAR(Yaw(rig.arm.transform()), 45, 0.01);
}

// What the stunt routine waits on: clips playing on a layer, cross-fades included.
struct ClipCountCase {
    const char* name;
    const char* from;
    const char* to;  // faded into over a second, or null
    // Becomes the default value of the parameter, so it holds from the first frame.
    float blend;     // the blend parameter
    int count;
};
void PrintTo(const ClipCountCase& c, std::ostream* out) {
    *out << c.name;
}

class ClipCounts : public AnimTest, public ::testing::WithParamInterface<ClipCountCase> {};

// Lets the first state play for a frame, starts a one-second fade if the row names one, and counts
// a frame later, while both ends of that fade still play.
TEST_P(ClipCounts, CountEveryClipThatPlays) {
    const ClipCountCase& c = GetParam();
    auto controller = std::make_shared<AnimatorController>("Counts");
    controller->AddParameter("blend", ParameterType::Float, c.blend);
    controller->AddLayer("Base");
    // Has no motion, so it adds nothing to the count, even as one end of a fade.
    controller->AddState(0, "Empty");
    controller->AddState(0, "One", Motion::Clip(TurnClip("One", 1, true)));
    // The thresholds are -1, 0 and 1. At 0.4 the value lies between M and R and both play; at
    // exactly 0 only M does; 7 is past the last threshold and leaves R alone.
    controller->AddState(0, "Blend",
                         Motion::Blend("blend", {{TurnClip("L", 1, true), -1},
                                                 {TurnClip("M", 1, true), 0},
                                                 {TurnClip("R", 1, true), 1}}));
    Rig rig;
    auto& animator = rig.root.AddComponent<Animator>(controller);
    animator.Play(c.from);
    Frames(1);
    if (c.to) animator.CrossFade(c.to, 1);
    Frames(1);
    EXPECT_EQ(animator.PlayingClipCount(0), c.count);
}

// In the last row One counts 1 and the blend at -0.5 counts L and M, which makes 3.
const ClipCountCase kClipCountCases[] = {
    {"EmptyState", "Empty", nullptr, 0, 0},
    {"OneClip", "One", nullptr, 0, 1},
    {"BlendBetweenTwoChildren", "Blend", nullptr, 0.4f, 2},
    {"BlendOnAThreshold", "Blend", nullptr, 0, 1},
    {"BlendBeyondItsEnd", "Blend", nullptr, 7, 1},
    {"FadeFromEmpty", "Empty", "One", 0, 1},
    {"FadeFromOneIntoABlend", "One", "Blend", -0.5f, 3},
};
INSTANTIATE_TEST_SUITE_P(Table, ClipCounts, ::testing::ValuesIn(kClipCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The fade from A to B takes 30 frames and is about a third through when B to C begins, so all
// three clips play at once. The second fade lasts 12 frames, and when it ends A and B are both
// gone, though the first fade alone would still have been running.
TEST_F(AnimTest, AFadeInterruptedByAnotherFadesBothOut) {
    auto controller = std::make_shared<AnimatorController>("Interrupt");
    controller->AddParameter("step", ParameterType::Int);
    controller->AddLayer("Base");
    for (const char* s : {"A", "B", "C"})
        controller->AddState(0, s, Motion::Clip(TurnClip(s, 1, true)));
    controller->AddTransition(0, "A", "B", {{"step", M::Equals, 1}}, Fade(0.5f));
    controller->AddTransition(0, "B", "C", {{"step", M::Equals, 2}}, Fade(0.2f));
    Rig rig;
    auto& animator = rig.root.AddComponent<Animator>(controller);
    animator.SetInteger("step", 1);
    Frames(10);
    animator.SetInteger("step", 2);
    Frames(1);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("C"));
    EXPECT_EQ(animator.PlayingClipCount(0), 3);
    // 0.2 s at 60 frames to the second.
    Frames(12);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_EQ(animator.PlayingClipCount(0), 1);
}

TEST_F(AnimTest, PlaybackFollowsItsTimeParameterEvenWhilePaused) {
    // A stunt: the whole object is keyed (target ""), its position follows a path's progress.
    auto clip = std::make_shared<AnimationClip>("Stunt", 2, false);
    clip->Key("", Channel::Rotation, {{0, Vector3(0)}, {2, Vector3(0, 90, 0)}},
              Interpolation::Linear);
    clip->Key("", Channel::Position, {{0, Vector3(0)}, {2, Vector3(0, 4, 0)}},
              Interpolation::Linear);
    auto controller = std::make_shared<AnimatorController>("Vehicle");
    controller->AddParameter("PlaybackTime", ParameterType::Float);
    controller->AddLayer("Base");
    StateSettings followsPath;
    // The state takes its normalised time from this parameter instead of the clock, so it can also
    // jump backwards, as the step from 1.0 to 0.1 below does.
    followsPath.timeParameter = "PlaybackTime";
    controller->AddState(0, "Stunt", Motion::Clip(clip), followsPath);
    GameObject& body = GameObject::Create("Body");
    // A rest position away from the origin shows whether position keys replace it or add to it.
    body.transform().SetLocalPosition({5, 0, 0});
    auto& animator = body.AddComponent<Animator>(controller);
    // Stops scaled time, so any movement in the loop has to come from the parameter.
    Time::SetTimeScale(0);
    for (float progress : {0.25f, 0.5f, 1.0f, 0.1f}) {
        animator.SetFloat("PlaybackTime", progress);
        Frames(1);
        // At progress 0.25 the 2 s clip stands at 0.5 s, which gives a yaw of 22.5 degrees and a
        // height of 1.
        EXPECT_NEAR(Yaw(body.transform()), 90 * progress, 0.01) << progress;
        EXPECT_NEAR(body.transform().localPosition().y, 4 * progress, 1e-4) << progress;
        EXPECT_NEAR(body.transform().localPosition().x, 5, 1e-6) << "keys add to the rest pose";
    }
    // The scale is set through a static call and not on this test's own objects, so it is put
    // back. The checks above are EXPECT, which do not return early and skip this line.
    Time::SetTimeScale(1);
}

TEST_F(AnimTest, OnlyTheUnscaledAnimatorMovesWhileTimeIsStopped) {
    // Builds the same four-second turn for both rigs, so the update mode is their only difference.
    auto make = [](Rig& rig, AnimatorUpdateMode mode) -> Animator& {
        auto controller = std::make_shared<AnimatorController>("Clock");
        controller->AddLayer("Base");
        controller->AddState(0, "Turn", Motion::Clip(TurnClip("Turn", 4, false)));
        auto& a = rig.root.AddComponent<Animator>(controller);
        a.SetUpdateMode(mode);
        return a;
    };
    Rig scaled, unscaled;
    Animator& s = make(scaled, AnimatorUpdateMode::Normal);
    Animator& u = make(unscaled, AnimatorUpdateMode::UnscaledTime);
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_NEAR(s.GetCurrentStateInfo(0).normalizedTime, 0, 1e-9);
    // 30 unscaled frames are 0.5 s, an eighth of the 4 s clip.
    EXPECT_NEAR(u.GetCurrentStateInfo(0).normalizedTime, 0.125, 1e-4);
    Time::SetTimeScale(1);
}

// A two-layer figure: the base turns the arm and the leg, the layer above only the arm.
struct Layers : AnimTest {
    // The hand hangs below the arm and the leg beside it, so a mask naming the arm should take in
    // the hand and leave out the leg.
    GameObject& root = GameObject::Create("Figure");
    GameObject& arm = GameObject::Create("Arm", &root.transform());
    GameObject& hand = GameObject::Create("Hand", &arm.transform());
    GameObject& leg = GameObject::Create("Leg", &root.transform());

    // One key per joint holds the pose still, so the results do not depend on how many frames have
    // run.
    static std::shared_ptr<AnimationClip> Hold(const char* name, float armYaw, float legYaw) {
        auto clip = std::make_shared<AnimationClip>(name, 1, true);
        clip->Key("Arm", Channel::Rotation, {{0, Vector3(0, armYaw, 0)}});
        clip->Key("Hand", Channel::Rotation, {{0, Vector3(0, armYaw, 0)}});
        clip->Key("Leg", Channel::Rotation, {{0, Vector3(0, legYaw, 0)}});
        return clip;
    }
    // Sets up the layers bottom first, since states are added by layer index. Play returns the
    // animator, which has not run a frame yet.
    Animator& Play(LayerBlending blending, float weight) {
        auto controller = std::make_shared<AnimatorController>("Layers");
        LayerSettings base;
        base.weight = 0.2f;  // the base layer's weight is always 1
        controller->AddLayer("Base", base);
        controller->AddState(0, "Pose", Motion::Clip(Hold("Base", 20, 30)));
        LayerSettings upper;
        upper.weight = weight;
        upper.blending = blending;
        upper.mask = {"Arm"};
        controller->AddLayer("Upper", upper);
        // The leg is keyed although the mask excludes it: if the mask leaked at weight 0.5, the
        // leg would read 55 instead of 30.
        controller->AddState(1, "Wave", Motion::Clip(Hold("Wave", 60, 80)));
        return root.AddComponent<Animator>(controller);
    }
};

// Halfway between the base's 20 and the upper layer's 60 is 40, for arm and hand alike. At full
// weight the upper layer replaces the base and the arm reads 60.
TEST_F(Layers, AnOverrideLayerMixesInByItsWeightWithinItsMask) {
    Animator& a = Play(LayerBlending::Override, 0.5f);
    EXPECT_EQ(a.layerCount(), 2);
    EXPECT_EQ(a.GetLayerIndex("Upper"), 1);
    // An unknown layer name gives -1 rather than an error.
    EXPECT_EQ(a.GetLayerIndex("Lower"), -1);
    Frames(1);
    EXPECT_NEAR(Yaw(arm.transform()), 40, 0.05);
    EXPECT_NEAR(Yaw(hand.transform()), 40, 0.05) << "the mask takes the arm's subtree";
    EXPECT_NEAR(Yaw(leg.transform()), 30, 0.05);
    a.SetLayerWeight(1, 3);  // clamped to 1
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 1);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(0), 1);
    Frames(1);
    EXPECT_NEAR(Yaw(arm.transform()), 60, 0.05);
}

// The upper turn is scaled by the weight and added: 20 + 0.5 * 60 = 50. The leg lies outside the
// mask and keeps 30.
TEST_F(Layers, AnAdditiveLayerAddsItsTurnOnTop) {
    Play(LayerBlending::Additive, 0.5f);
    Frames(1);
    EXPECT_NEAR(Yaw(arm.transform()), 20 + 30, 0.05);
    EXPECT_NEAR(Yaw(leg.transform()), 30, 0.05);
}

// Both controllers declare "speed" with different defaults and move different joints, so values or
// poses carried over from one to the other would show.
TEST_F(AnimTest, ASwappedControllerStartsFreshAndReleasesWhatItDoesNotMove) {
    auto first = std::make_shared<AnimatorController>("First");
    first->AddParameter("speed", ParameterType::Float, 3);
    first->AddLayer("Base");
    first->AddState(0, "Turn", Motion::Clip(TurnClip("ArmTurn", 1, false, "Arm")));
    auto second = std::make_shared<AnimatorController>("Second");
    second->AddParameter("speed", ParameterType::Float, 7);
    second->AddLayer("Base");
    second->AddState(0, "Hand", Motion::Clip(TurnClip("HandTurn", 1, false, "Hand")));

    Rig rig;
    rig.arm.transform().SetLocalRotation(Math::Euler(0, 10, 0));  // its rest pose
    auto& animator = rig.root.AddComponent<Animator>(first);
    // Written over the default of 3, to show below that the new controller's own default of 7
    // applies and not this value.
    animator.SetFloat("speed", 1);
    Frames(30);
    EXPECT_NEAR(Yaw(rig.arm.transform()), 10 + 45, 0.05);
    animator.SetController(second);
    EXPECT_EQ(animator.controller(), second);
    // Checked before another frame runs, so it is SetController itself that puts the arm back.
    EXPECT_NEAR(Yaw(rig.arm.transform()), 10, 0.01) << "back to its rest pose";
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 7);
    Frames(30);
    EXPECT_NEAR(Yaw(rig.hand.transform()), 45, 0.05);
    EXPECT_NEAR(Yaw(rig.arm.transform()), 10, 0.01);
    animator.SetController(first);
    // Coming back to a controller does not resume it; its state begins at 0 again.
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, 0, 1e-9);
    Frames(60);
    // A full second turns the arm by 90 from its rest of 10. Had the turned arm been taken as the
    // rest pose, the sum would be larger.
    EXPECT_NEAR(Yaw(rig.arm.transform()), 10 + 90, 0.05) << "rest kept from the first binding";
}

TEST_F(AnimTest, ATreeBuiltAfterItsAnimatorIsFoundByRebind) {
    GameObject& root = GameObject::Create("Late");
    auto controller = std::make_shared<AnimatorController>("Late");
    controller->AddLayer("Base");
    controller->AddState(0, "Turn", Motion::Clip(TurnClip("Turn", 1, false, "Arm")));
    auto& animator = root.AddComponent<Animator>(controller);
    // Reported when the component is added, before any frame, because the animator looks for its
    // joints then.
    EXPECT_EQ(CountLogged("clip 'Turn' animates 'Arm', which is not below it"), 1);
    GameObject& arm = GameObject::Create("Arm", &root.transform());
    // Looks the joints up again; the arm created after the animator is not expected to be found
    // without it.
    animator.Rebind();
    Frames(30);
    EXPECT_NEAR(Yaw(arm.transform()), 45, 0.05);
}

// A has played 20 frames when the figure is switched off. Switching it on puts A back at 0, while
// the count set in between survives and sends A to B on the next frame.
TEST_F(AnimTest, ReenablingRestartsTheStatesAndKeepsTheParameters) {
    auto controller = std::make_shared<AnimatorController>("Restart");
    controller->AddParameter("count", ParameterType::Int);
    controller->AddLayer("Base");
    controller->AddState(0, "A", Motion::Clip(TurnClip("A", 1, true)));
    controller->AddState(0, "B", Motion::Clip(TurnClip("B", 1, true)));
    controller->AddTransition(0, "A", "B", {{"count", M::Equals, 2}}, Fade(0));
    Rig rig;
    auto& animator = rig.root.AddComponent<Animator>(controller);
    Frames(20);
    rig.root.SetActive(false);
    animator.SetInteger("count", 2);
    rig.root.SetActive(true);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("A"));
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, 0, 1e-9);
    Frames(1);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("B"));
}

// Misuse is logged once per animator and changes nothing.
struct MisuseCase {
    const char* name;
    // Run twice by the test, so a fault that is reported on each call fails the count of one.
    std::function<void(Animator&)> call;
    // Only part of the message, enough to tell this fault from the others.
    const char* logged;
};
void PrintTo(const MisuseCase& c, std::ostream* out) {
    *out << c.name;
}

class Misuse : public AnimTest, public ::testing::WithParamInterface<MisuseCase> {};

// The parameters start at values that differ from what the faulty calls pass, so a call that got
// through would show: SetInteger on "speed" would leave 4 instead of 2.
TEST_P(Misuse, IsReportedOnceAndChangesNothing) {
    auto controller = std::make_shared<AnimatorController>("Rider");
    controller->AddParameter("speed", ParameterType::Float, 2);
    controller->AddParameter("Dance Id", ParameterType::Int, 1);
    controller->AddLayer("Base");
    controller->AddState(0, "A", Motion::Clip(TurnClip("A", 1, true)));
    Rig rig;
    auto& animator = rig.root.AddComponent<Animator>(controller);
    Frames(1);
    GetParam().call(animator);
    GetParam().call(animator);
    Frames(1);
    EXPECT_EQ(CountLogged(GetParam().logged), 1) << ::testing::PrintToString(log);
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 2);
    EXPECT_EQ(animator.GetInteger("Dance Id"), 1);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("A"));
    EXPECT_FLOAT_EQ(animator.speed(), 1);
    // The misspelt name from the first row; setting it must not create it.
    EXPECT_FALSE(animator.HasParameter("sped"));
    EXPECT_TRUE(animator.HasParameter("Dance Id"));
}

// The rows cover unknown names, mismatched types, values that are not finite, a missing layer or
// state, and an IK call made outside the IK pass. Infinity is refused for the speed just as NaN is
// for a parameter.
const MisuseCase kMisuseCases[] = {
    {"UnknownParameter", [](Animator& a) { a.SetFloat("sped", 1); }, "has no such parameter"},
    {"WrongType", [](Animator& a) { a.SetInteger("speed", 4); }, "it is a float, not an int"},
    {"TriggerOnAnInt", [](Animator& a) { a.SetTrigger("Dance Id"); },
     "it is an int, not a trigger"},
    {"NotANumber", [](Animator& a) { a.SetFloat("speed", NAN); }, "not a number"},
    {"SpeedNotANumber", [](Animator& a) { a.SetSpeed(INFINITY); }, "SetSpeed"},
    {"NoSuchLayer", [](Animator& a) { a.SetLayerWeight(3, 1); }, "there is no layer 3"},
    {"NoSuchState", [](Animator& a) { a.Play("Dance9"); }, "has no state 'Dance9'"},
    {"IkOutsideItsPass", [](Animator& a) { a.SetIKPositionWeight(IkGoal::LeftHand, 1); },
     "outside OnAnimatorIK"},
};
INSTANTIATE_TEST_SUITE_P(Table, Misuse, ::testing::ValuesIn(kMisuseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnimatorController, RejectsWhatCouldNeverPlay) {
    auto clip = TurnClip("C", 1, true);
    // Applies one fault to an otherwise valid controller and returns the exception's message. A
    // fresh controller each time keeps the faults apart. An exception of another type is not
    // caught and fails the test.
    auto build = [&](const std::function<void(AnimatorController&)>& fault) {
        AnimatorController c("Faulty");
        c.AddParameter("speed", ParameterType::Float);
        c.AddParameter("go", ParameterType::Trigger);
        c.AddLayer("Base");
        c.AddState(0, "A", Motion::Clip(clip));
        try {
            fault(c);
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        // Empty when nothing was thrown. No search finds its text in it, so a fault that is
        // accepted fails its check.
        return std::string();
    };
    using C = AnimatorController&;
    EXPECT_NE(build([](C c) { c.AddTransition(0, "A", "Nowhere"); }).find("no state 'Nowhere'"),
              std::string::npos);
    EXPECT_NE(build([](C c) { c.AddTransition(0, "A", "A"); }).find("needs a condition"),
              std::string::npos);
    // A trigger is either set or not, so it has no size to compare.
    EXPECT_NE(build([](C c) {
                  c.AddTransition(0, "A", "A", {{"go", M::Greater}});
              }).find("cannot test"),
              std::string::npos);
    EXPECT_NE(build([](C c) {
                  c.AddTransition(0, "A", "A", {{"gone", M::If}});
              }).find("not a parameter"),
              std::string::npos);
    EXPECT_NE(build([](C c) { c.AddParameter("speed", ParameterType::Int); }).find("twice"),
              std::string::npos);
    EXPECT_NE(build([&](C c) { c.AddState(0, "A", Motion::Clip(clip)); }).find("twice"),
              std::string::npos);
    // Equal thresholds are refused too, not just falling ones: a blend between two children at 1
    // would have no width to divide by.
    EXPECT_NE(build([&](C c) {
                  c.AddState(0, "B", Motion::Blend("speed", {{clip, 1}, {clip, 1}}));
              }).find("must increase"),
              std::string::npos);
    StateSettings byTrigger;
    // "go" does exist, so the complaint is about its type, not its name.
    byTrigger.speedParameter = "go";
    EXPECT_NE(build([&](C c) {
                  c.AddState(0, "B", Motion::Clip(clip), byTrigger);
              }).find("must be a float"),
              std::string::npos);
}

// Uses the plain engine fixture rather than AnimTest, as the test needs an engine that has no
// AnimationSystem.
class WithoutAnimationSystem : public engine::test::EngineTest {};

TEST_F(WithoutAnimationSystem, AnAnimatorSaysNothingWillAnimate) {
    Rig rig;
    // No controller is given and no frame runs; adding the component is enough to bring the
    // message.
    rig.root.AddComponent<Animator>();
    EXPECT_EQ(CountLogged("the engine has no AnimationSystem"), 1);
}

}  // namespace
