// The shipped clips and controllers: they load, fit the humanoid figure, keep standing feet
// on the ground, dance six different dances, and hand the get-on figure over to the rider.
#include <algorithm>

#include "AnimFixture.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/anim/HumanoidSkeleton.h"

using namespace engine;
using engine::test::AnimTest;

namespace {

// Poses the shipped clips on a humanoid figure built in code and measures the result, then runs
// the shipped controllers for some frames and looks at the state they reach. Posed owns the figure
// and its Animator: Use wraps one clip in a one-state controller, At poses the figure at a chosen
// second without stepping the engine, and Joints and LowestSole read the pose back as positions. A
// clip therefore has to be put in with Use before At can pose it. The controller tests go through
// Frames instead, because transitions need time to pass.
const char* const kClips[] = {"Idle",     "Walk",      "Run",     "GetOn",  "SitRide",
                              "LeanLeft", "LeanRight", "Wheelie", "Crash",  "Dance1",
                              "Dance2",   "Dance3",    "Dance4",  "Dance5", "Dance6"};
// GetOn and Idle are also names in kClips; there they go to LoadClip, here to LoadController.
const char* const kControllers[] = {"Rider", "Walker", "GetOn", "Dancer", "Idle"};

// A figure that plays one clip and can be posed at any moment of it.
struct Posed : AnimTest {
    // Members are initialised in this order, and the two below are taken from root, so root has to
    // stay first.
    GameObject& root = HumanoidSkeleton::Build("Figure");
    HumanoidSkeleton& skeleton = *root.GetComponent<HumanoidSkeleton>();
    Animator& animator = root.AddComponent<Animator>();
    float length = 0;

    // Returns false when the clip does not load, leaving length and the animator as they were. The
    // single state is called "Clip", the name At plays.
    bool Use(const char* clipName) {
        auto clip = AnimationAssets::LoadClip(clipName);
        if (!clip) return false;
        length = clip->length();
        auto controller = std::make_shared<AnimatorController>(clipName);
        controller->AddLayer("Base");
        controller->AddState(0, "Clip", Motion::Clip(clip));
        animator.SetController(controller);
        return true;
    }
    // Play takes a normalised time, hence the division: second 0.5 of a 2 s clip is 0.25. Use must
    // have succeeded first, since length starts at 0. Evaluate(0) applies the pose without moving
    // time on.
    void At(float seconds) {
        animator.Play("Clip", 0, seconds / length);
        animator.Evaluate(0);
    }
    // Every joint's position in the figure's own space.
    std::vector<Vector3> Joints() const {
        // Taking the positions relative to the root lets poses be compared wherever the figure
        // stands.
        std::vector<Vector3> out;
        for (std::size_t i = 0; i < humanBoneCount; ++i)
            out.push_back(root.transform().InverseTransformPoint(
                skeleton.bone(static_cast<HumanBone>(i))->position()));
        return out;
    }
    // The lowest of the heels and toes of both feet.
    float LowestSole() const {
        const FigureProportions& p = skeleton.proportions();
        float lowest = 1e9f;
        // Four points are tried, two per foot, each an ankle height below the foot bone: one 5 cm
        // behind it and one 3 cm short of the foot length ahead. The height is in world space, so
        // it is the height above ground at y = 0.
        for (HumanBone foot : {HumanBone::LeftFoot, HumanBone::RightFoot})
            for (float along : {-0.05f, p.footLength - 0.03f})
                lowest = std::min(
                    lowest, skeleton.bone(foot)->TransformPoint({0, -p.ankleHeight(), along}).y);
        return lowest;
    }
};

TEST_F(Posed, TheFigureStandsInItsRestPose) {
    const FigureProportions& p = skeleton.proportions();
    EXPECT_TRUE(animator.isHuman());
    EXPECT_NEAR(p.standingHeight(), 1.76f, 0.01f);
    Transform& head = *animator.GetBoneTransform(HumanBone::Head);
    EXPECT_EQ(head.gameObject().name(), "Head");
    EXPECT_NEAR(head.position().y + p.headHeight, p.standingHeight(), 1e-5f);
    EXPECT_NEAR(LowestSole(), 0, 1e-5f) << "standing on the ground";
    const Vector3 hand = animator.GetBoneTransform(HumanBone::RightHand)->position();
    EXPECT_NEAR(hand.x, p.shoulderWidth / 2 + p.upperArm + p.lowerArm, 1e-5f)
        << "arms straight out, +X on the figure's right";

    FigureProportions stumpy;
    stumpy.upperLeg = 0.6f;
    EXPECT_THROW(HumanoidSkeleton::Build("Stumpy", nullptr, stumpy), std::invalid_argument);
    // Back to the defaults, so that the zero neck alone has to cause the second throw and not the
    // long upper leg.
    stumpy = {};
    stumpy.neck = 0;
    EXPECT_THROW(HumanoidSkeleton::Build("Stumpy", nullptr, stumpy), std::invalid_argument);
}

TEST_F(Posed, EveryClipLoadsAndFitsTheFigure) {
    for (const char* name : kClips) {
        ASSERT_TRUE(Use(name)) << name << ": " << ::testing::PrintToString(log);
        At(0);
    }
    // A clip that keys a joint the figure lacks would leave a message here, as binding reports
    // targets it cannot find.
    EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
    // The loaded pointer is not tested for null; the loop above has already asserted that these
    // names load.
    auto loops = [](const char* name) { return AnimationAssets::LoadClip(name)->loop(); };
    EXPECT_FALSE(loops("GetOn"));
    EXPECT_FALSE(loops("Crash"));
    EXPECT_TRUE(loops("Walk"));
    EXPECT_TRUE(loops("Dance3"));
}

TEST_F(AnimTest, EveryControllerLoadsAndPlaysOnTheFigure) {
    for (const char* name : kControllers) {
        auto controller = AnimationAssets::LoadController(name);
        ASSERT_TRUE(controller) << name << ": " << ::testing::PrintToString(log);
        GameObject& figure = HumanoidSkeleton::Build(name);
        figure.AddComponent<Animator>(controller);
    }
    // Half a second with all the figures in the scene at once.
    Frames(30);
    EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
}

struct StandingCase {
    const char* clip;
    bool alwaysSupported;  // some sole touches the ground all the time (no flight, no jump)
};
void PrintTo(const StandingCase& c, std::ostream* out) {
    *out << c.clip;
}

// Posed already brings the googletest base class, so only the parameter interface is added.
class StandingClips : public Posed, public ::testing::WithParamInterface<StandingCase> {};

TEST_P(StandingClips, KeepTheFeetOnTheGround) {
    ASSERT_TRUE(Use(GetParam().clip));
    // Sampled 60 times per second of clip time, from 0 up to but not including the end.
    for (float t = 0; t < length; t += 1.0f / 60) {
        At(t);
        const float lowest = LowestSole();
        EXPECT_GT(lowest, -0.03f) << "a foot sinks into the ground at " << t << " s";
        // The 3 cm sinking limit holds for each clip, the lifting limit only for supported ones. A
        // lowest sole at 0.05 m fails Walk but passes Run. One low sole is enough, as LowestSole
        // takes the minimum of both feet.
        if (GetParam().alwaysSupported) {
            EXPECT_LT(lowest, 0.03f) << "both feet off the ground at " << t << " s";
        }
    }
}

const StandingCase kStandingCases[] = {
    {"Idle", true},   {"Walk", true},   {"Run", false},   {"Dance1", true},  {"Dance2", true},
    {"Dance3", true}, {"Dance4", true}, {"Dance5", true}, {"Dance6", false},
};
INSTANTIATE_TEST_SUITE_P(Library, StandingClips, ::testing::ValuesIn(kStandingCases),
                         [](const auto& info) { return std::string(info.param.clip); });

TEST_F(Posed, TheSixDancesAreSixDifferentDances) {
    // Each dance as a sequence of poses over four seconds of looping.
    std::vector<std::vector<std::vector<Vector3>>> dances;
    for (int d = 1; d <= 6; ++d) {
        ASSERT_TRUE(Use(("Dance" + std::to_string(d)).c_str()));
        // Indexed as dance, sample, joint. The same times are sampled for each dance, so sample f
        // of one lines up with sample f of another.
        auto& poses = dances.emplace_back();
        for (float t = 0; t < 4; t += 0.1f) {
            // Wraps the time into the clip: at t = 3 a 2 s dance is posed at 1 s.
            At(std::fmod(t, length));
            poses.push_back(Joints());
        }
    }
    for (std::size_t a = 0; a < dances.size(); ++a) {
        // Starting at a + 1 compares each pair once, 15 pairs for six dances.
        for (std::size_t b = a + 1; b < dances.size(); ++b) {
            float sum = 0;
            int n = 0;
            // n goes up once per joint and sample, so sum / n is the mean joint distance, which
            // must exceed 6 cm.
            for (std::size_t f = 0; f < dances[a].size(); ++f)
                for (std::size_t j = 0; j < humanBoneCount; ++j, ++n)
                    sum += Math::Distance(dances[a][f][j], dances[b][f][j]);
            EXPECT_GT(sum / float(n), 0.06f) << "Dance" << a + 1 << " and Dance" << b + 1;
        }
    }
}

TEST_F(Posed, GettingOnEndsExactlyWhereTheRiderSits) {
    // The get-on figure stands 0.4 m to the left of the seat; the rider figure stands on the
    // seat's centre line. The hand-over is seamless when the poses meet.
    ASSERT_TRUE(Use("SitRide"));
    At(0);
    // Copied out now, because the next Use and At move the same skeleton.
    std::vector<Vector3> seated = Joints();
    ASSERT_TRUE(Use("GetOn"));
    At(length);
    const std::vector<Vector3> gotOn = Joints();
    // With +X to the right, the rider's root lies 0.4 m along X from the get-on figure's root. A
    // joint at x = 0.1 for the rider is at x = 0.5 for the get-on figure, hence the added offset.
    for (std::size_t j = 0; j < humanBoneCount; ++j)
        EXPECT_LT(Math::Distance(gotOn[j], seated[j] + Vector3(0.4f, 0, 0)), 0.01f)
            << BoneName(static_cast<HumanBone>(j));

    const auto clip = AnimationAssets::LoadClip("GetOn");
    // An assertion, because the lines below index both events.
    ASSERT_EQ(clip->events().size(), 2u);
    EXPECT_EQ(clip->events()[0].operation, "HideCharacter");
    EXPECT_EQ(clip->events()[1].component, "CharacterEnterExit");
    EXPECT_EQ(clip->events()[1].operation, "OnEnter");
    EXPECT_FLOAT_EQ(clip->events()[1].time, clip->length());
}

struct ControllerCase {
    const char* name;
    const char* controller;
    std::function<void(Animator&)> set;
    const char* state;
    int clips;
};
void PrintTo(const ControllerCase& c, std::ostream* out) {
    *out << c.name;
}

class Controllers : public AnimTest, public ::testing::WithParamInterface<ControllerCase> {};

// The first frame runs on default parameters, then the case sets its own. One second is left for
// fades to end, since a clip still fading out would be counted too.
TEST_P(Controllers, PlayTheStateTheirParametersAskFor) {
    const ControllerCase& c = GetParam();
    GameObject& figure = HumanoidSkeleton::Build("Figure");
    auto& animator = figure.AddComponent<Animator>(AnimationAssets::LoadController(c.controller));
    Frames(1);
    c.set(animator);
    Frames(60);
    EXPECT_EQ(animator.GetCurrentStateInfo(0).name, c.state);
    EXPECT_EQ(animator.PlayingClipCount(0), c.clips);
    EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
}

// A clip count of 2 means the state's blend lies between two clips, as with a lean of -0.5 or a
// walker speed of 3. The two wheelie rows belong together: the bool alone leaves the rider in
// Ride, and with speed 20 it reaches Wheelie.
const ControllerCase kControllerCases[] = {
    {"RiderLeansLeft", "Rider", [](Animator& a) { a.SetFloat("lean", -0.5f); }, "Ride", 2},
    {"RiderRidesStraight", "Rider", [](Animator& a) { a.SetFloat("speed", 20); }, "Ride", 1},
    {"RiderWheelies", "Rider",
     [](Animator& a) {
         a.SetFloat("speed", 20);
         a.SetBool("wheelie", true);
     },
     "Wheelie", 1},
    {"NoWheelieStandingStill", "Rider", [](Animator& a) { a.SetBool("wheelie", true); }, "Ride", 1},
    {"RiderCrashes", "Rider", [](Animator& a) { a.SetTrigger("crash"); }, "Crash", 1},
    {"WalkerRuns", "Walker", [](Animator& a) { a.SetFloat("speed", 3); }, "Move", 2},
    {"WalkerStands", "Walker", [](Animator& a) { a.SetFloat("speed", 0); }, "Idle", 1},
    {"DancerDancesFour", "Dancer", [](Animator& a) { a.SetInteger("Dance Id", 4); }, "Dance4", 1},
    {"DancerDancesSix", "Dancer", [](Animator& a) { a.SetInteger("Dance Id", 6); }, "Dance6", 1},
    {"DancerWaits", "Dancer", [](Animator&) {}, "Idle", 1},
};
INSTANTIATE_TEST_SUITE_P(Library, Controllers, ::testing::ValuesIn(kControllerCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
