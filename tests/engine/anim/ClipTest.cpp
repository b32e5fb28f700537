// Clips: curves and their keys, mirroring, content files, and key-frame events.
#include <functional>

#include "AnimFixture.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/core/Bindings.h"

using namespace engine;
using engine::test::AnimTest;
using engine::test::Rig;
using engine::test::TurnClip;

namespace {

// --- Curves --------------------------------------------------------------------------

struct CurveCase {
    // Becomes part of the test's name through the generator under the table, so it must be unique
    // and made of letters, digits and underscores. GoogleTest refuses a space or a dash there.
    const char* name;
    Interpolation interpolation;
    bool loop;
    std::vector<std::pair<float, float>> keys;  // time, value (one axis)
    float time;
    float expected;
};
// GoogleTest finds this by the type's own namespace when it reports a failing case. It prints the
// short name instead of the struct's raw bytes.
void PrintTo(const CurveCase& c, std::ostream* out) {
    *out << c.name;
}

class Curves : public ::testing::TestWithParam<CurveCase> {};

TEST_P(Curves, SampleWhereTheKeysSay) {
    const CurveCase& c = GetParam();
    std::vector<Keyframe> keys;
    // The table gives one number a key. It goes on X, with Y and Z at zero, and X is the one axis
    // read back below.
    for (auto [t, v] : c.keys) keys.push_back({t, Vector3(v, 0, 0)});
    // The last argument is the clip's length, 2 s for the whole table. Looping cases wrap there,
    // not at their last key.
    KeyframeCurve curve(keys, c.interpolation, c.loop, 2);
    EXPECT_NEAR(curve.Evaluate(c.time).x, c.expected, 1e-4);
}

using I = Interpolation;
// Looping cases take the first key again one length later. With keys 0 at 0 s and 10 at 1 s, 1.5 s
// lies halfway from 10 back to 0 at 2 s, hence 5. With keys at 0.5 and 1.5 s, time 0 counts as 2
// s, halfway between 1.5 and 2.5 s, also 5. The eased case is 3u² - 2u³ at u = 0.1 / 2 = 0.05,
// which is 0.00725 of the climb to 10, or 0.0725.
const CurveCase kCurveCases[] = {
    {"SmoothPassesThroughAKey", I::Smooth, false, {{0, 0}, {1, 10}, {2, 0}}, 1, 10},
    {"SmoothHalfWayBetweenEasedKeys", I::Smooth, false, {{0, 0}, {2, 10}}, 1, 5},
    {"SmoothEasesOutOfAPose",
     I::Smooth,
     false,
     {{0, 0}, {2, 10}},
     0.1f,
     10 * (3 * 0.0025f - 2 * 0.000125f)},
    {"LinearHalfWay", I::Linear, false, {{0, 0}, {2, 10}}, 0.5f, 2.5f},
    {"StepHoldsTheKeyBefore", I::Step, false, {{0, 0}, {1, 10}}, 0.99f, 0},
    {"HeldBeforeTheFirstKey", I::Smooth, false, {{0.5f, 3}, {1.5f, 7}}, 0.1f, 3},
    {"HeldAfterTheLastKey", I::Smooth, false, {{0.5f, 3}, {1.5f, 7}}, 1.9f, 7},
    {"LoopWrapsToItsFirstKey", I::Linear, true, {{0, 0}, {1, 10}}, 1.5f, 5},
    {"LoopBeforeItsFirstKeyCrossesTheSeam", I::Linear, true, {{0.5f, 0}, {1.5f, 10}}, 0.0f, 5},
    {"LoopRepeats", I::Linear, true, {{0, 0}, {1, 10}}, 4.5f, 5},
    {"OneKeyIsAConstant", I::Smooth, true, {{0.3f, 4}}, 1.7f, 4},
};
INSTANTIATE_TEST_SUITE_P(Table, Curves, ::testing::ValuesIn(kCurveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyframeCurve, SmoothNeverOvershootsItsKeys) {
    // A climb, a plateau and a drop: a plain cubic would bulge past 10 and under 0.
    KeyframeCurve curve({{0, Vector3(0)},
                         {0.2f, Vector3(9)},
                         {0.3f, Vector3(10)},
                         {1.0f, Vector3(10)},
                         {1.1f, Vector3(0)}},
                        Interpolation::Smooth, true, 2);
    // Steps of 5 ms over the full 2 s loop also cover the stretch from the last key at 1.1 s
    // across the seam to the first key. Both are 0, so the curve must stay flat there.
    for (float t = 0; t < 2; t += 0.005f) {
        const float v = curve.Evaluate(t).x;
        EXPECT_GE(v, -1e-4f) << t;
        EXPECT_LE(v, 10 + 1e-4f) << t;
    }
}

TEST(KeyframeCurve, LoopsJoinWithoutAJumpOrAKink) {
    // The seam key lies between its neighbours, so the curve runs through it at a slope.
    KeyframeCurve curve({{0, Vector3(5)}, {0.7f, Vector3(8)}, {1.4f, Vector3(2)}},
                        Interpolation::Smooth, true, 2);
    // Slopes are measured as differences over one millisecond on each side of the seam, without
    // sampling the seam itself: 1.998 to 1.999 s before it, 0.001 to 0.002 s after it.
    const float e = 1e-3f;
    EXPECT_NEAR(curve.Evaluate(2 - e).x, curve.Evaluate(e).x, 0.01f);
    const float before = (curve.Evaluate(2 - e).x - curve.Evaluate(2 - 2 * e).x) / e;
    const float after = (curve.Evaluate(2 * e).x - curve.Evaluate(e).x) / e;
    // Equal slopes alone would also pass for a curve that flattens at the seam. The value climbs
    // from 2 at 1.4 s through 5 at the seam to 8 at 0.7 s, so the slope there has to be clearly
    // positive.
    EXPECT_GT(after, 1);
    EXPECT_NEAR(before, after, 0.05f);
}

struct BadKeysCase {
    const char* name;
    std::vector<Keyframe> keys;
    bool loop;
    // A fragment of the exception's text, not the whole of it, so the rest of the message may be
    // reworded without touching the table.
    const char* says;
};
void PrintTo(const BadKeysCase& c, std::ostream* out) {
    *out << c.name;
}

class BadKeys : public ::testing::TestWithParam<BadKeysCase> {};

TEST_P(BadKeys, AreRefusedWithTheReason) {
    const BadKeysCase& c = GetParam();
    try {
        // Constructed only for its exception. The clip length is 1 s, which makes 1.5 s lie
        // outside it. Only std::invalid_argument counts as a refusal; another exception type
        // escapes the catch and fails the test.
        KeyframeCurve(c.keys, Interpolation::Smooth, c.loop, 1);
        FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
}

// Key times must strictly increase, so an equal time is refused like an earlier one. In a loop the
// end is the same moment as time 0, so a key at exactly 1 s is refused too, though a clip that
// does not loop may have one.
const BadKeysCase kBadKeysCases[] = {
    {"None", {}, false, "at least one key"},
    {"OutOfOrder", {{0.5f, Vector3(0)}, {0.2f, Vector3(1)}}, false, "does not come after"},
    {"SameTimeTwice", {{0.5f, Vector3(0)}, {0.5f, Vector3(1)}}, false, "does not come after"},
    {"PastTheEnd", {{0, Vector3(0)}, {1.5f, Vector3(1)}}, false, "outside the clip"},
    {"NegativeTime", {{-0.1f, Vector3(0)}}, false, "outside the clip"},
    {"KeyAtTheEndOfALoop",
     {{0, Vector3(0)}, {1, Vector3(0)}},
     true,
     "leave out the key at its end"},
    {"NotANumber", {{0, Vector3(NAN, 0, 0)}}, false, "not a number"},
};
INSTANTIATE_TEST_SUITE_P(Table, BadKeys, ::testing::ValuesIn(kBadKeysCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Mirroring is across the plane X = 0: a position's X changes sign, a rotation keeps X and negates
// Y and Z, and a scale is unchanged. Left and Right trade places in target names, also in the last
// part of a path, while a name with neither, such as Hips, stays. The checks index the tracks, so
// they also need the mirror to keep their order.
TEST(AnimationClip, AMirrorSwapsSidesAndFlipsAcrossTheMiddle) {
    AnimationClip lean("LeanLeft", 1, true);
    lean.Key("LeftUpperLeg", Channel::Rotation, {{0, Vector3(10, 20, 30)}});
    lean.Key("Hips", Channel::Position, {{0, Vector3(-0.1f, 0.2f, 0.3f)}});
    lean.Key("Body/RightHand", Channel::Scale, {{0, Vector3(2, 1, 1)}});
    lean.AddEvent({0.5f, "Rider", "Lean", {}});
    const AnimationClip mirror = lean.Mirrored("LeanRight");
    ASSERT_EQ(mirror.tracks().size(), 3u);
    EXPECT_EQ(mirror.tracks()[0].target, "RightUpperLeg");
    EXPECT_EQ(mirror.tracks()[0].rotation->Evaluate(0), Vector3(10, -20, -30));
    EXPECT_EQ(mirror.tracks()[1].target, "Hips");
    EXPECT_EQ(mirror.tracks()[1].position->Evaluate(0), Vector3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(mirror.tracks()[2].target, "Body/LeftHand");
    EXPECT_EQ(mirror.tracks()[2].scale->Evaluate(0), Vector3(2, 1, 1));
    EXPECT_EQ(mirror.events().size(), 1u);
    EXPECT_EQ(mirror.name(), "LeanRight");
}

// --- Content files ---------------------------------------------------------------------

struct ClipFileCase {
    const char* name;
    const char* json;
    const char* says;  // null: loads
};
void PrintTo(const ClipFileCase& c, std::ostream* out) {
    *out << c.name;
}

// AnimTest is already a GoogleTest fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class ClipFiles : public AnimTest, public ::testing::WithParamInterface<ClipFileCase> {};

TEST_P(ClipFiles, LoadOrSayWhereTheyAreWrong) {
    const ClipFileCase& c = GetParam();
    // Stands in for the loader that finds other clips by name. It knows Lean alone and answers
    // null for the rest, which is how the cases that mirror Missing and Test come to fail.
    auto source = [](std::string_view name) -> std::shared_ptr<const AnimationClip> {
        if (name != "Lean") return nullptr;
        auto clip = std::make_shared<AnimationClip>("Lean", 1, true);
        clip->Key("LeftHand", Channel::Rotation, {{0, Vector3(0, 5, 0)}});
        return clip;
    };
    auto clip = AnimationAssets::ParseClip(c.json, "Test.json", "Test", source);
    if (!c.says) {
        ASSERT_TRUE(clip) << ::testing::PrintToString(log);
        // The clip takes the name passed to ParseClip. For the mirror case this shows it does not
        // keep the name Lean of the clip it was made from.
        EXPECT_EQ(clip->name(), "Test");
        return;
    }
    EXPECT_FALSE(clip);
    EXPECT_TRUE(Logged(c.says)) << ::testing::PrintToString(log);
    EXPECT_TRUE(Logged("Test.json")) << "the file is named";
}

// Faults are located by a path into the JSON with indexes from 0. In KeysOutOfOrder, key 1 is
// therefore the second key, at 0.2 s after one at 0.5 s.
const ClipFileCase kClipFileCases[] = {
    {"Loads",
     R"({"length": 1, "loop": true, "tracks": [{"target": "Hips", "rotation": [{"t": 0, "x": 4}]}],
         "events": [{"t": 0.5, "call": "Figure.Step", "int": 2}]})",
     nullptr},
    {"AMirror", R"({"mirrorOf": "Lean"})", nullptr},
    {"NotJson", R"({"length": 1,)", "Test.json"},
    {"NoLength", R"({"tracks": []})", "/length"},
    {"KeysOutOfOrder",
     R"({"length": 1, "tracks": [{"target": "Hips", "rotation": [{"t": 0.5}, {"t": 0.2}]}]})",
     "/tracks/0/rotation: key 1"},
    {"KeyNotANumber",
     R"({"length": 1, "tracks": [{"target": "Hips", "position": [{"t": "soon"}]}]})",
     "/tracks/0/position/0/t"},
    {"TrackWithoutChannels", R"({"length": 1, "tracks": [{"target": "Hips"}]})",
     "a track keys a position"},
    {"UnknownInterpolation",
     R"({"length": 1, "interpolation": "bouncy", "tracks": [{"target": "Hips", "scale": [{"t": 0}]}]})",
     "/interpolation"},
    {"CallWithoutAComponent",
     R"({"length": 1, "tracks": [], "events": [{"t": 0, "call": "OnEnter"}]})",
     "expected Component.operation"},
    {"TwoArguments",
     R"({"length": 1, "tracks": [], "events": [{"t": 0, "call": "A.B", "int": 1, "bool": true}]})",
     "one argument at most"},
    {"EventPastTheEnd", R"({"length": 1, "tracks": [], "events": [{"t": 2, "call": "A.B"}]})",
     "outside the clip"},
    {"MirrorOfNothing", R"({"mirrorOf": "Missing"})", "clip 'Missing' could not be loaded"},
    {"MirrorOfItself", R"({"mirrorOf": "Test"})", "clip 'Test' could not be loaded"},
};
INSTANTIATE_TEST_SUITE_P(Table, ClipFiles, ::testing::ValuesIn(kClipFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimTest, AControllerFileNamesItsFaultsAndItsClips) {
    auto source = [](std::string_view name) -> std::shared_ptr<const AnimationClip> {
        // Each call builds a new clip, so the single clip counted below means the controller did
        // not keep one for each of the two states that name Walk.
        return name == "Walk" ? TurnClip("Walk", 1, true) : nullptr;
    };
    auto good = AnimationAssets::ParseController(
        R"({"parameters": [{"name": "speed", "type": "float", "default": 2}],
            "layers": [{"name": "Base", "states": [{"name": "Idle"}, {"name": "Walk", "clip": "Walk"},
                                                  {"name": "Again", "clip": "Walk"}],
                        "defaultState": "Walk",
                        "transitions": [{"from": "Walk", "to": "Idle", "conditions":
                                         [{"parameter": "speed", "mode": "less", "threshold": 0.1}]}]}]})",
        "Good.json", "Good", source);
    ASSERT_TRUE(good) << ::testing::PrintToString(log);
    EXPECT_EQ(good->clips().size(), 1u) << "a clip named twice is loaded once";
    // An index into the states in file order: Idle is 0, Walk 1, Again 2. Idle also shows that a
    // state may have no clip.
    EXPECT_EQ(good->layers()[0].defaultState, 1);

    const std::pair<const char*, const char*> faults[] = {
        {R"({"layers": [{"name": "Base", "states": [{"name": "Run", "clip": "Run"}]}]})",
         "/layers/0/states/0/clip: clip 'Run' could not be loaded"},
        {R"({"layers": [{"name": "Base", "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "B", "exitTime": 1}]}]})",
         "/layers/0/transitions/0: transition A -> B: layer 'Base' has no state 'B'"},
        {R"({"parameters": [{"name": "go", "type": "trigger"}],
             "layers": [{"name": "Base", "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "go", "mode": "sometimes"}]}]}]})",
         "/mode"},
        {R"({"parameters": [{"name": "x", "type": "vector"}], "layers": []})",
         "/parameters/0/type"},
        {R"({"layers": []})", "a controller needs a layer"},
    };
    for (auto [json, says] : faults) {
        // Without this, a message left by an earlier fault could satisfy the check for this one.
        log.clear();
        EXPECT_FALSE(AnimationAssets::ParseController(json, "Bad.json", "Bad", source)) << says;
        EXPECT_TRUE(Logged(says)) << says << "\n" << ::testing::PrintToString(log);
    }
}

// --- Key-frame events ------------------------------------------------------------------

// Receives the test clips' events through the registration table, as game components do.
class Listener : public Component {
public:
    // Not owned, and null until Events::Add sets it. Note writes through it unchecked, so a
    // listener has to be made by Add before an event reaches it.
    std::vector<std::string>* journal = nullptr;
    std::function<void(Listener&)> onNote;
    void Note(const BindingArgument& a) {
        // std::get throws if the argument holds another type, so events sent here must carry a
        // string. The entry is written before onNote runs, so it is kept whatever the handler does
        // to the figure.
        journal->push_back(std::get<std::string>(a));
        if (onNote) onNote(*this);
    }
};

struct Events : AnimTest {
    // Member initialisers run before this body, so the listener is added first and its operation
    // registered second. That is early enough, since events are raised only once a test plays a
    // clip and advances it.
    Events() {
        Bindings::Register<Listener>("Listener", "Note",
                                     [](Listener& l, const BindingArgument& a) { l.Note(a); });
    }
    // Must stay declared above listener: members are initialised in that order, and Add puts the
    // component on rig.root.
    Rig rig;
    Listener& listener = Add();
    Listener& Add() {
        auto& l = rig.root.AddComponent<Listener>();
        l.journal = &journal;
        return l;
    }

    static std::shared_ptr<AnimationClip> Marked(float length, bool loop,
                                                 std::vector<std::pair<float, const char*>> marks) {
        auto clip = TurnClip("Marked", length, loop);
        // The explicit std::string makes the argument the type that Note takes out.
        for (auto [t, text] : marks) clip->AddEvent({t, "Listener", "Note", std::string(text)});
        return clip;
    }
    // State A plays the clip, and the next trigger fades it to B over half a second. B has no
    // motion, so every journal entry comes from A's clip.
    Animator& Play(std::shared_ptr<AnimationClip> clip) {
        auto controller = std::make_shared<AnimatorController>("Events");
        controller->AddParameter("next", ParameterType::Trigger);
        controller->AddLayer("Base");
        controller->AddState(0, "A", Motion::Clip(std::move(clip)));
        controller->AddState(0, "B");
        TransitionSettings fade;
        fade.duration = 0.5f;
        controller->AddTransition(0, "A", "B", {{"next", ConditionMode::If}}, fade);
        return rig.root.AddComponent<Animator>(controller);
    }
    int Count(const std::string& text) const {
        return int(std::count(journal.begin(), journal.end(), text));
    }
};

TEST_F(Events, FireOncePerLoopInTimeOrder) {
    Play(Marked(0.5f, true, {{0, "start"}, {0.25f, "middle"}, {0.5f, "end"}}));
    // 89 frames are about 1.483 s, so the third loop's end at 1.5 s is not reached. At each seam
    // the event at the clip's end comes before the next loop's event at 0, as the journal below
    // shows.
    Frames(89);  // just short of three loops of half a second
    EXPECT_EQ(Count("start"), 3) << "at 0, 0.5 and 1.0 s";
    EXPECT_EQ(Count("middle"), 3);
    EXPECT_EQ(Count("end"), 2) << "at 0.5 and 1.0 s, not at the start";
    const std::vector<std::string> firstLoops = {"start",  "middle", "end",   "start",
                                                 "middle", "end",    "start", "middle"};
    EXPECT_EQ(journal, firstLoops);
}

TEST_F(Events, AFrameThatSkipsSeveralLoopsFiresEachEventOnce) {
    Animator& animator = Play(Marked(0.05f, true, {{0.02f, "tick"}}));
    Frames(1);
    journal.clear();
    // The clip stands at about 0.017 s, so this step passes the 0.02 s mark in six loops and still
    // raises it once.
    animator.Evaluate(0.3f);  // six loops in one long frame
    EXPECT_EQ(Count("tick"), 1);
    animator.Evaluate(0.002f);
    EXPECT_EQ(Count("tick"), 1) << "0.317 to 0.319 s passes no key";
}

TEST_F(Events, AClipThatEndsFiresItsLastEventOnceEvenWhenOverrun) {
    Animator& animator = Play(Marked(0.5f, false, {{0.5f, "done"}}));
    Frames(1);
    // Runs about 1.5 s past the end in one step. The 30 frames after it check that a clip resting
    // on its last moment does not raise the event there again.
    animator.Evaluate(2.0f);
    Frames(30);
    EXPECT_EQ(Count("done"), 1);
}

TEST_F(Events, AStateFadingOutStillRaisesItsEvents) {
    Animator& animator = Play(Marked(1, false, {{0.2f, "late"}}));
    Frames(6);  // 0.1 s
    animator.SetTrigger("next");
    // The mark comes about 0.1 s into the fade, when A is no longer the state being entered but
    // still has a share in the pose.
    Frames(30);  // the half-second fade passes 0.2 s
    EXPECT_EQ(Count("late"), 1);
}

TEST_F(Events, AHandlerThatSwitchesItsFigureOffEndsItsEvents) {
    Play(Marked(1, false, {{0.1f, "hide"}, {0.1f, "after"}}));
    // Both marks are due at 0.1 s, in the same frame. Switching the figure off in the first must
    // hold back the second, although it was already due.
    listener.onNote = [](Listener& l) { l.gameObject().SetActive(false); };
    Frames(10);
    EXPECT_EQ(Count("hide"), 1);
    EXPECT_EQ(Count("after"), 0);
}

TEST_F(Events, AHandlerMaySwapTheController) {
    Animator& animator = Play(Marked(1, false, {{0.1f, "swap"}, {0.1f, "then"}}));
    listener.onNote = [&animator](Listener&) {
        auto other = std::make_shared<AnimatorController>("Other");
        other->AddLayer("Base");
        other->AddState(0, "Still");
        // Neither the test nor Play keeps a reference to the first controller or its clip, so
        // raising the second mark after the swap must not rely on the caller keeping them alive.
        animator.SetController(other);
    };
    Frames(10);
    EXPECT_EQ(Count("swap"), 1);
    EXPECT_EQ(Count("then"), 1) << "the frame's events were already raised";
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Still"));
}

TEST_F(Events, AnUnregisteredOperationIsReportedOnce) {
    auto clip = TurnClip("Stray", 0.1f, true);
    clip->AddEvent({0.05f, "Nobody", "Listens", {}});
    Play(clip);
    // Half a second passes the mark five times, at 0.05, 0.15, 0.25, 0.35 and 0.45 s, so a report
    // on each pass would count 5.
    Frames(30);
    EXPECT_EQ(CountLogged("Nobody.Listens, which is not a registered operation"), 1);
}

}  // namespace
