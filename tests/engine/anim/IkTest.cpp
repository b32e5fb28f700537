// Inverse kinematics: limbs reach their goals, stretch towards those out of reach, weigh
// position and rotation apart, the head looks; and the IK pass runs between the animation
// and LateUpdate.
#include <functional>
#include <stdexcept>

#include "AnimFixture.h"
#include "engine/anim/HumanoidSkeleton.h"

using namespace engine;
using engine::test::AnimTest;
using engine::test::Finite;

namespace {

// Sets the IK goals from a test's function during the pass.
class IkDriver : public Component {
public:
    // May be empty, in which case the pass sets no goals at all; GoalsLastOnePass relies on that.
    std::function<void(Animator&, int)> pass;
    void OnAnimatorIK(int layer) override {
        if (pass) pass(*GetComponent<Animator>(), layer);
    }
};

// A figure standing somewhere, turned, in its rest pose; the base layer runs the IK pass.
struct Figure : AnimTest {
    GameObject& root = HumanoidSkeleton::Build("Rider");
    HumanoidSkeleton& skeleton = *root.GetComponent<HumanoidSkeleton>();
    Animator* animator = nullptr;
    IkDriver* driver = nullptr;

    Figure() {
        // Moved and turned away from the origin, so a solver that confused the figure's space with
        // the world's would miss its targets.
        root.transform().SetPosition({2, 0.5f, -3});
        root.transform().SetRotation(Math::Euler(0, 30, 0));
        auto controller = std::make_shared<AnimatorController>("Rest");
        LayerSettings base;
        // Without this flag the layer makes no OnAnimatorIK call, and the driver would never get
        // to set a goal.
        base.ikPass = true;
        controller->AddLayer("Base", base);
        // The state is given no motion, so the pose under the IK stays the rest pose and positions
        // read before a frame can serve as the animated ones.
        controller->AddState(0, "Rest");
        animator = &root.AddComponent<Animator>(controller);
        driver = &root.AddComponent<IkDriver>();
    }
    Transform& Bone(HumanBone b) const { return *skeleton.bone(b); }
    // Takes a point in the figure's own space and returns it in the world's, which is what the
    // goals and the bone positions are expressed in.
    Vector3 Local(const Vector3& p) const { return root.transform().TransformPoint(p); }
    void Reach(IkGoal goal, const Vector3& target, float positionWeight = 1) {
        // Captured by copy, because the pass stays installed after Reach returns and its
        // parameters are gone.
        driver->pass = [=](Animator& a, int) {
            a.SetIKPosition(goal, target);
            a.SetIKPositionWeight(goal, positionWeight);
        };
        Frames(1);
    }
    // Checks world positions as well as local rotations: a position depends on the joints above
    // it, so a bad value high in the chain also shows further down.
    bool AllFinite() const {
        for (std::size_t i = 0; i < humanBoneCount; ++i) {
            const Transform& t = Bone(static_cast<HumanBone>(i));
            const Quaternion q = t.localRotation();
            if (!Finite(t.position()) || !std::isfinite(q.w) || !std::isfinite(q.x)) return false;
        }
        return true;
    }
};

struct ReachCase {
    const char* name;
    IkGoal goal;
    Vector3 target;  // in the figure's own space
};
void PrintTo(const ReachCase& c, std::ostream* out) {
    *out << c.name;
}

class Reachable : public Figure, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(Reachable, TheLimbsEndLandsWithinACentimetre) {
    const ReachCase& c = GetParam();
    const Vector3 target = Local(c.target);
    Reach(c.goal, target);
    // LimbChain lists a limb from its root outwards: 0 is the upper joint, 1 the middle one, 2 the
    // hand or foot that has to arrive.
    const Transform& end = Bone(LimbChain(c.goal)[2]);
    EXPECT_LT(Math::Distance(end.position(), target), 0.01f);
    EXPECT_TRUE(AllFinite());
    const Transform& upper = Bone(LimbChain(c.goal)[0]);
    const Transform& middle = Bone(LimbChain(c.goal)[1]);
    // The solver may turn joints but not shift them, so the upper arm must still measure 0.29 and
    // the thigh 0.42.
    EXPECT_NEAR(Math::Distance(upper.position(), middle.position()),
                c.goal == IkGoal::LeftHand || c.goal == IkGoal::RightHand ? 0.29f : 0.42f, 1e-4)
        << "bones keep their length";
}

const ReachCase kReachCases[] = {
    {"HandOnAGripAhead", IkGoal::LeftHand, {-0.3f, 1.15f, 0.4f}},
    {"HandLowAndAhead", IkGoal::RightHand, {0.3f, 1.0f, 0.3f}},
    {"HandAcrossTheChest", IkGoal::LeftHand, {0.12f, 1.3f, 0.25f}},
    {"HandAlmostAtFullStretch", IkGoal::RightHand, {0.19f + 0.54f, 1.42f, 0.03f}},
    {"HandFoldedToTheShoulder", IkGoal::LeftHand, {-0.2f, 1.37f, 0.06f}},
    {"HandBehindTheBack", IkGoal::RightHand, {0.1f, 1.0f, -0.25f}},
    {"FootOnTheLeftPeg", IkGoal::LeftFoot, {-0.17f, 0.4f, 0}},
    {"FootOnTheRightPeg", IkGoal::RightFoot, {0.17f, 0.4f, 0}},
    {"FootStepForward", IkGoal::RightFoot, {0.095f, 0.25f, 0.4f}},
    {"FootBehind", IkGoal::LeftFoot, {-0.1f, 0.3f, -0.4f}},
};
INSTANTIATE_TEST_SUITE_P(Table, Reachable, ::testing::ValuesIn(kReachCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct StretchCase {
    const char* name;
    IkGoal goal;
    Vector3 target;  // in the figure's own space
};
void PrintTo(const StretchCase& c, std::ostream* out) {
    *out << c.name;
}

class OutOfReach : public Figure, public ::testing::WithParamInterface<StretchCase> {};

// The end cannot arrive, so the test checks length and direction instead of the distance to the
// target.
TEST_P(OutOfReach, TheLimbStretchesStraightTowardsIt) {
    const StretchCase& c = GetParam();
    const Vector3 target = Local(c.target);
    Reach(c.goal, target);
    ASSERT_TRUE(AllFinite());
    const auto chain = LimbChain(c.goal);
    const Vector3 upper = Bone(chain[0]).position(), end = Bone(chain[2]).position();
    const bool arm = c.goal == IkGoal::LeftHand || c.goal == IkGoal::RightHand;
    // A straight limb measures the sum of its two bones: 0.55 for an arm, 0.42 + 0.42 = 0.84 for a
    // leg. The tolerance of 2 mm leaves room for a trace of bend.
    EXPECT_NEAR(Math::Distance(upper, end), arm ? 0.55f : 0.84f, 2e-3f);
    // Both directions start at the upper joint, and they may differ by half a degree at most.
    EXPECT_LT(Math::Angle(end - upper, target - upper), 0.5f);
}

const StretchCase kStretchCases[] = {
    {"AlongTheStraightArm", IkGoal::LeftHand, {-3, 1.42f, 0}},
    {"StraightUp", IkGoal::RightHand, {0.19f, 4, 0}},
    {"FarAhead", IkGoal::LeftHand, {-0.3f, 1.2f, 3}},
    {"StraightDownThroughTheGround", IkGoal::RightFoot, {0.095f, -2, 0}},
    {"FarBehind", IkGoal::LeftFoot, {-0.1f, 0.5f, -2}},
};
INSTANTIATE_TEST_SUITE_P(Table, OutOfReach, ::testing::ValuesIn(kStretchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Figure, DegenerateGoalsLeaveNoNaN) {
    const Vector3 shoulder = Bone(HumanBone::LeftUpperArm).position();
    // The distance from joint to goal is zero here, so there is no direction to normalise and a
    // plain division would give NaN.
    Reach(IkGoal::LeftHand, shoulder);  // on the joint the limb hangs from
    EXPECT_TRUE(AllFinite());
    driver->pass = [](Animator& a, int) {
        a.SetIKPosition(IkGoal::RightHand, Vector3(NAN, 0, 0));
        a.SetIKPositionWeight(IkGoal::RightHand, 1);
        // A quaternion of all zeros has no length and cannot be normalised into a rotation; it has
        // a log message of its own, apart from the one for values that are not numbers.
        a.SetIKRotation(IkGoal::RightHand, Quaternion(0, 0, 0, 0));
        a.SetIKRotationWeight(IkGoal::RightHand, NAN);
        a.SetLookAtPosition(Vector3(0, INFINITY, 0));
        a.SetLookAtWeight(1);
    };
    Frames(1);
    EXPECT_TRUE(AllFinite());
    EXPECT_TRUE(Logged("not a number is ignored"));
    EXPECT_TRUE(Logged("not a rotation is ignored"));
}

TEST_F(Figure, PositionAndRotationWeighSeparately) {
    // Read before any frame, while the hand is in the rest pose, which the controller's empty
    // state then keeps.
    const Vector3 animated = Bone(HumanBone::LeftHand).position();
    const Vector3 goal = Local({-0.3f, 1.15f, 0.4f});
    const Quaternion turned = root.transform().rotation() * Math::Euler(0, 0, 90);

    // At half weight the hand must stand midway on the straight line from its animated place to
    // the goal.
    Reach(IkGoal::LeftHand, goal, 0.5f);
    EXPECT_LT(
        Math::Distance(Bone(HumanBone::LeftHand).position(), Math::Lerp(animated, goal, 0.5f)),
        0.01f);

    // The lambda refers to locals of this test, so frames that call it must run before the test
    // body ends.
    driver->pass = [&](Animator& a, int) {
        a.SetIKPosition(IkGoal::LeftHand, goal);
        a.SetIKRotation(IkGoal::LeftHand, turned);
        // The goal position is still set, but at weight 0 it must not move the hand, while the
        // rotation is followed in full.
        a.SetIKPositionWeight(IkGoal::LeftHand, 0);
        a.SetIKRotationWeight(IkGoal::LeftHand, 1);
    };
    Frames(1);
    EXPECT_LT(Math::Distance(Bone(HumanBone::LeftHand).position(), animated), 1e-4f);
    EXPECT_LT(Math::Angle(Bone(HumanBone::LeftHand).rotation(), turned), 0.1f);

    driver->pass = [&](Animator& a, int) {
        a.SetIKPosition(IkGoal::LeftHand, goal);
        a.SetIKRotation(IkGoal::LeftHand, turned);
        a.SetIKPositionWeight(IkGoal::LeftHand, 1);
        a.SetIKRotationWeight(IkGoal::LeftHand, 0.5f);
    };
    Frames(1);
    EXPECT_LT(Math::Distance(Bone(HumanBone::LeftHand).position(), goal), 0.01f);
    const Quaternion reached = Bone(HumanBone::LeftHand).rotation();
    // The same reach with no rotation goal gives the hand's rotation as the position solve alone
    // leaves it, the starting point for the blend.
    driver->pass = [&](Animator& a, int) {
        a.SetIKPosition(IkGoal::LeftHand, goal);
        a.SetIKPositionWeight(IkGoal::LeftHand, 1);
    };
    Frames(1);
    const Quaternion free = Bone(HumanBone::LeftHand).rotation();
    // Half weight must close half of the remaining angle: a free hand 60 degrees from the goal
    // rotation has to end at 30. The blend is thus measured from the solved arm, not from the
    // animated pose.
    EXPECT_NEAR(Math::Angle(reached, turned), Math::Angle(free, turned) / 2, 0.5f);
}

TEST_F(Figure, AHintDecidesWhichWayTheElbowGoes) {
    const Vector3 goal = Local({-0.3f, 1.3f, 0.35f});
    // The hint goes one unit above the height of 1.42 and then one below, to 2.42 and 0.42, with
    // the same goal for the hand both times.
    for (float side : {1.0f, -1.0f}) {
        driver->pass = [&](Animator& a, int) {
            a.SetIKPosition(IkGoal::LeftHand, goal);
            a.SetIKPositionWeight(IkGoal::LeftHand, 1);
            a.SetIKHintPosition(IkHint::LeftElbow, Local({-0.4f, 1.42f + side, 0.1f}));
            a.SetIKHintPositionWeight(IkHint::LeftElbow, 1);
        };
        Frames(1);
        EXPECT_LT(Math::Distance(Bone(HumanBone::LeftHand).position(), goal), 0.01f);
        const float elbowAboveShoulder =
            Bone(HumanBone::LeftLowerArm).position().y - Bone(HumanBone::LeftUpperArm).position().y;
        // Multiplying by the side lets one check serve both: an elbow 0.1 below the shoulder with
        // side -1 gives 0.1, which passes.
        EXPECT_GT(elbowAboveShoulder * side, 0.05f) << side;
    }
}

TEST_F(Figure, TheHeadLooksAtItsTargetWithinItsClamp) {
    const Vector3 ahead = root.transform().forward();
    const Vector3 target = Local({-1.5f, 2.5f, 2});
    driver->pass = [&](Animator& a, int) {
        a.SetLookAtPosition(target);
        a.SetLookAtWeight(1, 0.5f, 1, 0);
    };
    Frames(1);
    const Transform& head = Bone(HumanBone::Head);
    // The wanted direction is taken from where the head ends up, because the body's share of the
    // turn moves the head as well.
    EXPECT_LT(Math::Angle(head.forward(), target - head.position()), 1.0f);
    EXPECT_GT(Math::Angle(Bone(HumanBone::Chest).forward(), ahead), 1.0f) << "the body helps";

    const Vector3 behind = Local({0, 1.6f, -5});
    driver->pass = [&](Animator& a, int) {
        a.SetLookAtPosition(behind);
        // The target lies almost straight behind, about 180 degrees round. With no help from the
        // body and 0.5 as the last argument, the head has to stop at 90. The angle has no sign, so
        // a turn to either side passes.
        a.SetLookAtWeight(1, 0, 1, 0.5f);
    };
    Frames(1);
    EXPECT_NEAR(Math::Angle(head.forward(), ahead), 90, 1.0f);
    EXPECT_TRUE(AllFinite());
}

TEST_F(Figure, GoalsLastOnePass) {
    const Vector3 rest = Bone(HumanBone::RightHand).position();
    Reach(IkGoal::RightHand, Local({0.3f, 1.0f, 0.4f}));
    // Shows first that the goal really moved the hand; otherwise finding it at rest afterwards
    // would prove nothing.
    EXPECT_GT(Math::Distance(Bone(HumanBone::RightHand).position(), rest), 0.1f);
    // The component stays and is still called, but sets no goals, so one surviving from the
    // previous pass would keep the hand away from its rest position.
    driver->pass = nullptr;
    Frames(1);
    EXPECT_LT(Math::Distance(Bone(HumanBone::RightHand).position(), rest), 1e-4f);
}

// Writes what each phase of a frame sees of the figure.
class PhaseProbe : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    // A world position: it goes straight into SetIKPosition and is compared with the hand's world
    // position in LateUpdate.
    Vector3 grip{0, 0, 0};
    std::string seenByIk, seenLate;
    void Update() override { journal->push_back("Update"); }
    void OnAnimatorIK(int layer) override {
        journal->push_back("OnAnimatorIK " + std::to_string(layer));
        auto* skeleton = GetComponent<HumanoidSkeleton>();
        // Only the first pass records the arm, so the second layer's pass cannot overwrite it.
        // Rounding to whole degrees lets the test compare plain text.
        if (layer == 0)
            seenByIk = std::to_string(int(std::round(
                Math::EulerAngles(skeleton->bone(HumanBone::LeftUpperArm)->localRotation()).z)));
        auto& a = *GetComponent<Animator>();
        // Set again in each layer's pass, since goals do not outlast the pass they were made for.
        a.SetIKPosition(IkGoal::LeftHand, grip);
        a.SetIKPositionWeight(IkGoal::LeftHand, 1);
    }
    void LateUpdate() override {
        journal->push_back("LateUpdate");
        const Vector3 hand =
            GetComponent<HumanoidSkeleton>()->bone(HumanBone::LeftHand)->position();
        seenLate = Math::Distance(hand, grip) < 0.01f ? "hand on the grip" : "hand elsewhere";
    }
};

class Faulty : public Component {
public:
    void OnAnimatorIK(int) override { throw std::runtime_error("bad IK"); }
};

TEST_F(AnimTest, TheIkPassRunsAfterTheAnimationAndBeforeLateUpdate) {
    GameObject& figure = HumanoidSkeleton::Build("Rider");
    auto hold = std::make_shared<AnimationClip>("ArmDown", 1, true);
    // A single key holds the arm at 80 degrees whatever the clip's time, so the result does not
    // depend on the length of the frame.
    hold->Key("LeftUpperArm", Channel::Rotation, {{0, Vector3(0, 0, 80)}});
    auto controller = std::make_shared<AnimatorController>("Two layers");
    LayerSettings ik;
    ik.ikPass = true;
    controller->AddLayer("Base", ik);
    controller->AddState(0, "Hold", Motion::Clip(hold));
    controller->AddLayer("Upper", ik);
    // This layer leaves ikPass unset, and the expected journal accordingly has no entry for layer
    // 2.
    controller->AddLayer("NoPass");
    figure.AddComponent<Animator>(controller);
    // Added ahead of the probe, so that an exception which cut the round of calls short would show
    // as missing probe entries.
    figure.AddComponent<Faulty>();
    auto& probe = figure.AddComponent<PhaseProbe>();
    probe.journal = &journal;
    probe.grip = {-0.3f, 1.1f, 0.4f};
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Update", "OnAnimatorIK 0", "OnAnimatorIK 1",
                                                 "LateUpdate"}));
    EXPECT_EQ(probe.seenByIk, "80") << "the IK pass sees the animated pose";
    EXPECT_EQ(probe.seenLate, "hand on the grip") << "LateUpdate sees the solved pose";
    // One message for each of the two layers with an IK pass: the component is called again on the
    // second after failing on the first.
    EXPECT_EQ(CountLogged("bad IK"), 2) << "a faulty component is logged, the others run";
}

}  // namespace
