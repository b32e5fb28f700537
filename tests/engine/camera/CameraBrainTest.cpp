/*
 * Checks how the brain picks one virtual camera, blends to it from the last one and gives way to
 * overrides. The tests place shots, step the engine by whole frames and read the real camera's
 * position and lens, the brain's active camera and blend, and a journal of activations.
 * CameraWorld answers a change of priority or state at once, but the brain acts on it in its next
 * frame. That frame still shows the old picture, which is why many counts read 1 + n: one frame to
 * notice, then n frames of blend.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraWorld.h"
#include "engine/camera/EaseCurve.h"
#include "engine/core/Time.h"
#include "tests/engine/camera/CameraFixture.h"

namespace engine::test {
namespace {

// Expected blend times are counted in this step, so it has to match the step the engine runs at.
constexpr float kFrame = 1.0f / 60;

class CameraBrainTest : public CameraTest {
protected:
    CameraBrainTest() {
        // One second is 60 frames, which the frame counts in the tests rely on unless they set
        // another blend.
        brain->defaultBlend = {EaseCurve::EaseInOut, 1.0f};
        // Either camera can be null, as the outgoing one is for the first shot, and is then
        // written as "none".
        brain->cameraActivated.AddListener([this](VirtualCamera* in, VirtualCamera* out) {
            journal.push_back((in ? in->name() : "none") + " from " + (out ? out->name() : "none"));
        });
    }
};

// Walks through each way to change the winner. Live is asked directly and no frame is run, so the
// choice is tested apart from the brain.
TEST_F(CameraBrainTest, TheHighestPriorityWinsAndTheLatestActivatedBreaksTies) {
    VirtualCamera& low = Shot("Low", {0, 0, 0}, 5);
    VirtualCamera& high = Shot("High", {1, 0, 0}, 20);
    VirtualCamera& tie = Shot("Tie", {2, 0, 0}, 20);
    EXPECT_EQ(CameraWorld::Get().Live(~0u), &tie);  // enabled after High
    high.gameObject().SetActive(false);
    high.gameObject().SetActive(true);  // switching shots is activating objects
    EXPECT_EQ(CameraWorld::Get().Live(~0u), &high);
    // Puts Tie ahead of High again at the same priority, without turning it off and on.
    tie.Prioritize();
    EXPECT_EQ(CameraWorld::Get().Live(~0u), &tie);
    tie.priority = 1;
    EXPECT_EQ(CameraWorld::Get().Live(~0u), &high);
    // Disabling the component and deactivating the object must both take a camera out of the
    // running, which leaves Low.
    high.SetEnabled(false);
    tie.gameObject().SetActive(false);
    EXPECT_EQ(CameraWorld::Get().Live(~0u), &low);
    // A brain listens to the layers of its mask only.
    low.gameObject().SetLayer(3);
    // The mask has each bit set but the one for layer 3, and Low is the only candidate left.
    EXPECT_EQ(CameraWorld::Get().Live(~(1u << 3)), nullptr);
}

TEST_F(CameraBrainTest, TheFirstCameraCutsInAndTheBrainWritesItsLens) {
    VirtualCamera& shot = Shot("Shot", {3, 4, 5});
    shot.lens = {35, 0.1f, 500};
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), &shot);
    // There is no earlier picture to blend from, so the default one-second blend is not used.
    EXPECT_FALSE(brain->isBlending());
    ExpectNear(seen(), {3, 4, 5});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 35);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.1f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 500);
    EXPECT_EQ(journal, std::vector<std::string>{"Shot from none"});
}

// The brain must not write to the camera while it has no shot, or the position and lens set here
// would be lost.
TEST_F(CameraBrainTest, WithNoVirtualCameraTheRealCameraStaysWhereItIs) {
    camera->transform().SetPosition({7, 8, 9});
    camera->fieldOfView = 50;
    Frames(3);
    ExpectNear(seen(), {7, 8, 9});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
    EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
}

TEST_F(CameraBrainTest, BlendWeightsFollowTheEaseOverTheDuration) {
    VirtualCamera& a = Shot("A", {0, 0, 0});
    Frames(1);
    VirtualCamera& b = Shot("B", {10, 0, 0});
    b.lens.fieldOfView = 90;
    Frames(1);  // the frame that sees the change still shows A
    EXPECT_EQ(brain->activeVirtualCamera(), &b);
    EXPECT_TRUE(brain->isBlending());
    EXPECT_TRUE(a.isLive());
    ExpectNear(seen(), {0, 0, 0});
    struct Moment {
        int frames;  // after that first frame
        float weight;
    };
    int done = 0;
    // The weights are 3t² - 2t³ at a quarter, a half and three quarters of the second: for t =
    // 0.25 that is 0.1875 - 0.03125 = 0.15625.
    for (Moment m : {Moment{15, 0.15625f}, Moment{30, 0.5f}, Moment{45, 0.84375f}}) {
        // The table counts from the start of the blend, so only the difference is run, 15 frames
        // each time.
        Frames(m.frames - done);
        done = m.frames;
        SCOPED_TRACE(m.frames);
        EXPECT_NEAR(brain->activeBlend()->weight(), m.weight, 1e-4f);
        ExpectNear(seen(), {10 * m.weight, 0, 0});
        // The lens blends with the same weight as the position, from 60 to 90 degrees, so halfway
        // it shows 75.
        EXPECT_NEAR(camera->fieldOfView, 60 + 30 * m.weight, 1e-3f);
        EXPECT_EQ(brain->activeVirtualCamera(), &b);
    }
    Frames(60 - done);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_FALSE(a.isLive());
    ExpectNear(seen(), {10, 0, 0});
    // One entry for each switch; the end of the blend adds none.
    EXPECT_EQ(journal, (std::vector<std::string>{"A from none", "B from A"}));
}

// An exact pair beats a rule with a wildcard, and the default serves pairs that no rule matches. B
// to C fits both wildcard rules, and the one that names the outgoing camera wins with 0.5 s. C to
// A fits none and gets the default 1 s.
TEST_F(CameraBrainTest, CustomBlendsPickTheMostParticularPair) {
    brain->customBlends = {
        {"A", "B", CameraBlendDefinition::Cut()},
        {"B", CustomBlend::anyCamera, {EaseCurve::Linear, 0.5f}},
        {CustomBlend::anyCamera, "C", {EaseCurve::Linear, 4}},
    };
    EXPECT_TRUE(FindBlend(brain->customBlends, brain->defaultBlend, "A", "B").isCut());
    EXPECT_FLOAT_EQ(FindBlend(brain->customBlends, brain->defaultBlend, "B", "C").duration, 0.5f);
    EXPECT_FLOAT_EQ(FindBlend(brain->customBlends, brain->defaultBlend, "A", "C").duration, 4);
    EXPECT_FLOAT_EQ(FindBlend(brain->customBlends, brain->defaultBlend, "C", "A").duration, 1);

    Shot("A", {0, 0, 0}, 1);
    Frames(1);
    Shot("B", {10, 0, 0}, 2);
    // The exact rule for A to B is a cut, so the frame that notices B already shows it.
    Frames(1);
    EXPECT_FALSE(brain->isBlending());
    ExpectNear(seen(), {10, 0, 0});
}

TEST_F(CameraBrainTest, GoingBackMidBlendTakesOnlyAsLongAsItHadBlended) {
    VirtualCamera& a = Shot("A", {0, 0, 0}, 10);
    Frames(1);
    VirtualCamera& b = Shot("B", {10, 0, 0}, 20);
    // One frame to notice B, then 24 frames of blend.
    Frames(1 + 24);  // 0.4 s into the blend
    const Vector3 before = seen();
    b.priority = 0;  // A is live again
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), &a);
    // The picture carries on from where it was: no jump.
    ExpectNear(seen(), before, 0.3f);
    // It had blended 25 frames, counting the one in which it changed its mind.
    EXPECT_NEAR(brain->activeBlend()->duration(), 25 * kFrame, 1e-4f);
    // Together with the frame that noticed the change this makes 25, one short of the end: a blend
    // of 25 frames needs one more. A fresh default blend would take 60.
    Frames(24);
    EXPECT_TRUE(brain->isBlending());
    Frames(1);
    EXPECT_FALSE(brain->isBlending());
    ExpectNear(seen(), {0, 0, 0});
}

// The x axis shows the old blend and the y axis the new one, so the two can be checked apart.
TEST_F(CameraBrainTest, ANewCameraMidBlendBlendsOnFromThePictureAsItIs) {
    Shot("A", {0, 0, 0}, 10);
    Frames(1);
    Shot("B", {10, 0, 0}, 20);
    Frames(1 + 30);  // halfway: x = 5
    ExpectNear(seen(), {5, 0, 0});
    VirtualCamera& c = Shot("C", {0, 10, 0}, 30);
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), &c);
    // The blend it interrupted goes on underneath, so the picture keeps moving towards B.
    EXPECT_NEAR(seen().x, 10 * Eased(EaseCurve::EaseInOut, 31 * kFrame), 0.05f);
    // The new blend starts at weight 0, so nothing of C shows yet.
    EXPECT_NEAR(seen().y, 0, 1e-3f);
    Frames(30);
    // Halfway through its own 60 frames the new blend gives half of C's height.
    EXPECT_NEAR(seen().y, 5, 0.01f);
    Frames(30);
    EXPECT_FALSE(brain->isBlending());
    ExpectNear(seen(), {0, 10, 0});
}

TEST_F(CameraBrainTest, SwitchingBackAndForthNeverNestsWithoutEnd) {
    VirtualCamera& a = Shot("A", {0, 0, 0}, 10);
    VirtualCamera& b = Shot("B", {10, 0, 0}, 10);
    Frames(1);
    // A switch comes every 2 frames, far sooner than a 60-frame blend can end, so each one
    // interrupts the last. The final round has i = 49, which is odd, so A is the camera left live.
    for (int i = 0; i < 50; ++i) {
        (i % 2 ? a : b).Prioritize();
        Frames(2);
    }
    EXPECT_TRUE(brain->isBlending());
    // More than the 60 frames of a full blend, so whatever the switches piled up must be gone by
    // then.
    Frames(70);
    EXPECT_FALSE(brain->isBlending());
    ExpectNear(seen(), a.transform().position());
}

TEST_F(CameraBrainTest, ScaledBlendsStopWithTheGameAndUnscaledOnesGoOn) {
    Shot("A", {0, 0, 0}, 10);
    Frames(1);
    Shot("B", {10, 0, 0}, 20);
    Frames(1);
    Time::SetTimeScale(0);
    Frames(30);
    ExpectNear(seen(), {0, 0, 0});
    brain->timeMode = TimeMode::Unscaled;
    // The 30 frames at time scale 0 added nothing, so these 30 alone bring the blend to its half,
    // x = 5.
    Frames(30);
    ExpectNear(seen(), {5, 0, 0});
    Time::SetTimeScale(1);
}

TEST_F(CameraBrainTest, ACameraDestroyedMidBlendIsBlendedFromWhereItWasLastSeen) {
    VirtualCamera& a = Shot("A", {0, 0, 0}, 10);
    Frames(1);
    Shot("B", {10, 0, 0}, 20);
    Frames(1 + 30);
    // The blend must keep A's last state for itself, since the object is gone while its share of
    // the picture is still needed.
    Destroy(a.gameObject());
    Frames(1);
    EXPECT_TRUE(brain->isBlending());
    // With the 31 frames after the one that noticed B, this makes 61, just past the end of the
    // blend.
    Frames(30);
    ExpectNear(seen(), {10, 0, 0});
}

TEST_F(CameraBrainTest, AnOverrideTakesTheCameraAndLettingGoBlendsBack) {
    VirtualCamera& live = Shot("Live", {0, 0, 0}, 50);
    VirtualCamera& shot = Shot("Shot", {0, 0, 10}, 0);
    Frames(1);
    // An id of -1 asks for a new override and returns its id. The null camera stands for the
    // brain's own picture, and the last value is the weight, set by the caller and not by time.
    // Shot has priority 0 against 50, so priority plays no part here.
    int id = brain->SetCameraOverride(-1, nullptr, &shot, 0.5f);
    Frames(1);
    ExpectNear(seen(), {0, 0, 5});  // half way in from the brain's own camera
    EXPECT_TRUE(brain->isBlending());
    // Passing the id again changes the existing override and adds no second one.
    brain->SetCameraOverride(id, nullptr, &shot, 1);
    Frames(1);
    ExpectNear(seen(), {0, 0, 10});
    EXPECT_EQ(brain->activeVirtualCamera(), &shot);
    EXPECT_TRUE(shot.isLive());

    // Letting go starts the default blend from the overridden picture, so the first frame still
    // shows Shot and Live is reached 60 frames later.
    brain->ReleaseCameraOverride(id);
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), &live);
    EXPECT_TRUE(brain->isBlending());
    ExpectNear(seen(), {0, 0, 10});
    Frames(60);
    EXPECT_FALSE(brain->isBlending());
    ExpectNear(seen(), {0, 0, 0});
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Live from none", "Shot from Live", "Live from Shot"}));
}

TEST_F(CameraBrainTest, TheMostRecentOverrideWins) {
    Shot("Live", {0, 0, 0}, 50);
    VirtualCamera& first = Shot("First", {1, 0, 0}, 0);
    VirtualCamera& second = Shot("Second", {2, 0, 0}, 0);
    // With cuts, each release shows its result after a single frame.
    brain->defaultBlend = CameraBlendDefinition::Cut();
    int a = brain->SetCameraOverride(-1, nullptr, &first, 1);
    int b = brain->SetCameraOverride(-1, nullptr, &second, 1);
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), &second);
    // Releasing the newer override uncovers the older one, and the shot chosen by priority returns
    // only when both are gone.
    brain->ReleaseCameraOverride(b);
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), &first);
    brain->ReleaseCameraOverride(a);
    Frames(1);
    ExpectNear(seen(), {0, 0, 0});
}

TEST_F(CameraBrainTest, ABrainWithoutACameraSystemSaysSo) {
    // The fixture's engine has a CameraSystem, so it is replaced by one without, and the old one
    // is gone before the new one is made. From here on the test uses its own object, not the
    // fixture's camera and brain, which were made under the first engine.
    engine.reset();
    engine = std::make_unique<Engine>(EngineOptions{.headless = true, .fixedFrameTime = kFrame});
    GameObject& object = GameObject::Create("Lonely");
    object.AddComponent<CameraBrain>();
    Frames(1);
    EXPECT_TRUE(Logged("CameraBrain on 'Lonely': the engine has no CameraSystem"));
}

}  // namespace
}  // namespace engine::test
