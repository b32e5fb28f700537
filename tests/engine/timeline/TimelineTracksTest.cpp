/*
 * Plays each kind of track against real scene objects and checks what the objects look like at
 * chosen frames, during playback and after it. At 60 frames to the second, a clip time of 0.5 s is
 * frame 30. Tracks find their objects through bindings that are resolved from the player's object,
 * so the tests create props, shot cameras and signal targets below it. The camera tests add a
 * brain and a gameplay camera of high priority, and follow the picture through the brain's
 * position. A second theme is release: what a track took hold of must be given back when the
 * player stops, however that comes about.
 */
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/Letterbox.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/timeline/ActivationTrack.h"
#include "engine/timeline/AudioTrack.h"
#include "engine/timeline/CameraShotTrack.h"
#include "engine/timeline/LetterboxTrack.h"
#include "engine/timeline/SignalReceiver.h"
#include "engine/timeline/SignalTrack.h"
#include "engine/timeline/TransformTrack.h"
#include "tests/engine/timeline/TimelineFixture.h"

namespace engine::test {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TimelineTracksTest : public TimelineTest {
protected:
    // The name given here is also the binding that tracks use, because a plain path is looked up
    // below the player's object.
    GameObject& Child(const std::string& name) {
        return GameObject::Create(name, &director->transform());
    }
};

TEST_F(TimelineTracksTest, ActivationFollowsTheClipsAndRevertsAfterwards) {
    GameObject& prop = Child("Prop");
    auto& track = asset->AddTrack<ActivationTrack>("Prop", "Prop");
    track.AddClip(0.5, 0.5).AddClip(1.5, 0.5);
    Play();
    // Play applies the tracks at once. Time 0 is outside both clips, so the prop, active until
    // now, is already off before a frame has run.
    EXPECT_FALSE(prop.activeSelf());
    struct Moment {
        int frame;
        bool active;
    };
    int at = 0;
    // Frames are counted from Play and must ascend, since the loop runs the difference from one to
    // the next. A clip includes its start and excludes its end: on at 30, off at 60. Frame 120 is
    // the end of the timeline.
    for (Moment m : {Moment{29, false}, Moment{30, true}, Moment{59, true}, Moment{60, false},
                     Moment{90, true}, Moment{119, true}}) {
        Frames(m.frame - at);
        at = m.frame;
        EXPECT_EQ(prop.activeSelf(), m.active) << "frame " << m.frame;
    }
    Frames(1);  // the end: back as it was before
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_TRUE(prop.activeSelf());
}

TEST_F(TimelineTracksTest, APlayerDestroyedWithItsPropsLeavesThemAlone) {
    GameObject& prop = Child("Prop");
    prop.SetActive(false);
    asset->AddTrack<ActivationTrack>("Prop", "Prop").AddClip(0, 5);
    Play();
    Frames(2);
    // The prop is below the player's object and goes with it, so the stop must not try to put back
    // its old state.
    Destroy(director->gameObject());
    Frames(1);  // the tree goes at the end of the frame: stopped, with nothing left to revert
    EXPECT_EQ(journal, (std::vector<std::string>{"played", "stopped"}));
}

TEST_F(TimelineTracksTest, WhatAnActivatedObjectIsLeftAsAfterPlayback) {
    struct Case {
        ActivationTrack::PostPlayback after;
        bool before;
        bool expected;
    };
    const Case cases[] = {
        {ActivationTrack::PostPlayback::Revert, false, false},
        {ActivationTrack::PostPlayback::Revert, true, true},
        {ActivationTrack::PostPlayback::Active, false, true},
        {ActivationTrack::PostPlayback::Inactive, true, false},
        {ActivationTrack::PostPlayback::LeaveAsIs, false, true},  // the held last frame
    };
    GameObject& prop = Child("Prop");
    auto& track = asset->AddTrack<ActivationTrack>("Prop", "Prop");
    track.AddClip(0, 1);
    // Holding keeps the player on its last frame, so the loop can look at the prop past the end of
    // the clip and then again after its own Stop. Without it the player would have stopped at
    // frame 60 of the 70.
    director->wrapMode = TimelineWrapMode::Hold;
    for (const Case& c : cases) {
        track.postPlayback = c.after;
        // Must come before Play, which is when the state to return to is taken. The Revert cases
        // start from both states to show that it is the earlier state that returns, not a fixed
        // one.
        prop.SetActive(c.before);
        Play();
        Frames(70);
        EXPECT_TRUE(prop.activeSelf());  // a clip ending at the end holds
        director->Stop();
        EXPECT_EQ(prop.activeSelf(), c.expected) << int(c.after) << " " << c.before;
    }
}

TEST_F(TimelineTracksTest, TransformKeysEaseIntoEachOther) {
    GameObject& drone = Child("Drone");
    auto& track = asset->AddTrack<TransformTrack>("Fly", "Drone");
    // The ease belongs to the key being approached: EaseInOut shapes the way from 0 to 1 s, and
    // Step the way from 1 to 2 s.
    track.AddPositionKey(0, {0, 0, 0}).AddPositionKey(1, {10, 0, 0}, EaseCurve::EaseInOut);
    track.AddPositionKey(2, {10, 10, 0}, EaseCurve::Step);
    track.AddEulerKey(0, {0, 0, 0}).AddEulerKey(1, {0, 90, 0});
    track.AddScaleKey(1, {2, 2, 2});
    asset->SetDuration(3);
    director->transform().SetPosition({100, 0, 0});
    Play();
    ExpectNear(drone.transform().localPosition(), {0, 0, 0});
    ExpectNear(drone.transform().localScale(), {2, 2, 2});  // before its first key
    Frames(15);
    // A quarter of the way, the ease gives 3 * 0.25² - 2 * 0.25³ = 0.15625, and that much of 10 is
    // 1.5625. The rotation has no ease given and is linear: a quarter of 90 is 22.5.
    ExpectNear(drone.transform().localPosition(), {1.5625f, 0, 0});
    EXPECT_NEAR(drone.transform().localEulerAngles().y, 22.5f, 0.01f);
    Frames(45);
    // Keys are local by default, so the parent's 100 is added to the key's 10.
    ExpectNear(drone.transform().position(), {110, 0, 0});
    Frames(59);
    ExpectNear(drone.transform().localPosition(), {10, 0, 0});  // a step holds until its key
    Frames(1);
    ExpectNear(drone.transform().localPosition(), {10, 10, 0});
    // World keys place the object in the world wherever its parent is.
    track.worldSpace = true;
    director->Stop();
    Play();
    ExpectNear(drone.transform().position(), {0, 0, 0});
    // Position already has a key at 1 s, and a channel refuses a second one at the same time. The
    // scale key is refused for its negative time.
    EXPECT_THROW(track.AddPositionKey(1, {0, 0, 0}), std::invalid_argument);
    EXPECT_THROW(track.AddScaleKey(-1, {0, 0, 0}), std::invalid_argument);
}

class CameraShotTrackTest : public TimelineTracksTest {
protected:
    CameraShotTrackTest() {
        GameObject& object = GameObject::Create("Main Camera");
        object.SetTag("MainCamera");
        object.AddComponent<Camera>();
        brain = &object.AddComponent<CameraBrain>();
        // With a cut as the default, a change of camera shows in full on the next frame, and a
        // blend seen in a test comes from the shots unless the test sets another default.
        brain->defaultBlend = CameraBlendDefinition::Cut();
        gameplay = &GameObject::Create("Gameplay").AddComponent<VirtualCamera>();
        // Far above the 0 given to the shot cameras, so a shot that competed by priority alone
        // would lose.
        gameplay->priority = 100;
        // Lets the brain settle on the gameplay camera before a test begins. Play takes its start
        // frame later, so this frame does not shift the counts.
        Frames(1);
    }

    // The position is set in world space, which makes it directly comparable with what seen()
    // returns.
    VirtualCamera* Shot(const std::string& name, const Vector3& at, int priority) {
        GameObject& object = Child(name);
        object.transform().SetPosition(at);
        VirtualCamera& camera = object.AddComponent<VirtualCamera>();
        camera.priority = priority;
        return &camera;
    }
    Vector3 seen() const { return brain->transform().position(); }

    CameraBrain* brain = nullptr;
    VirtualCamera* gameplay = nullptr;
};

TEST_F(CameraShotTrackTest, ShotsTakeTheCameraWhateverThePriorities) {
    VirtualCamera* a = Shot("A", {10, 0, 0}, 0);
    VirtualCamera* b = Shot("B", {20, 0, 0}, 0);
    a->gameObject().SetActive(false);  // a shot needs not be active
    auto& shots = asset->AddTrack<CameraShotTrack>("Shots");
    shots.AddShot("A", 0, 1).AddShot("B", 1, 1);
    Play();
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), a);
    ExpectNear(seen(), {10, 0, 0});
    // Frame 60 is exactly 1 s, where A ends and B begins. The time belongs to B.
    Frames(59);
    ExpectNear(seen(), {20, 0, 0});  // a cut where the shots meet
    EXPECT_EQ(brain->activeVirtualCamera(), b);
}

TEST_F(CameraShotTrackTest, OverlappingShotsBlendAcrossTheOverlap) {
    Shot("A", {0, 0, 0}, 0);
    Shot("B", {10, 0, 0}, 0);
    auto& shots = asset->AddTrack<CameraShotTrack>("Shots");
    // A runs from 0 to 2 s and B from 1 to 3 s, so they overlap from 1 to 2. At frame 60 the blend
    // has just begun, at 90 it is half way between x 0 and 10, and at 120 it is complete.
    shots.AddShot("A", 0, 2).AddShot("B", 1, 2);
    Play();
    Frames(60);
    ExpectNear(seen(), {0, 0, 0});
    Frames(30);  // half way through the overlap
    ExpectNear(seen(), {5, 0, 0});
    EXPECT_TRUE(brain->isBlending());
    Frames(30);
    ExpectNear(seen(), {10, 0, 0});
}

TEST_F(CameraShotTrackTest, AShotEasesInFromTheGameplayCamera) {
    gameplay->transform().SetPosition({0, 0, -10});
    Shot("A", {0, 0, 10}, 0);
    // The shot eases in over 1 s and out over its last 0.5 s. The two cameras stand at z -10 and
    // 10, so half way through either ease the view is at 0: at frame 30, and at frame 105, which
    // is 1.75 s.
    asset->AddTrack<CameraShotTrack>("Shots").AddShot("A", 0, 2, 1, 0.5);
    Play();
    Frames(30);
    ExpectNear(seen(), {0, 0, 0});
    Frames(30);
    ExpectNear(seen(), {0, 0, 10});
    Frames(45);  // half way through the ease out
    EXPECT_NEAR(seen().z, 0, 1e-2f);
}

TEST_F(CameraShotTrackTest, AStoppedTimelineReleasesItsCamera) {
    Shot("A", {10, 0, 0}, 0);
    asset->AddTrack<CameraShotTrack>("Shots").AddShot("A", 0, 5);
    Play();
    Frames(10);
    ExpectNear(seen(), {10, 0, 0});
    director->Stop();
    // The brain takes up the change on its next update, so a frame has to run after the stop
    // before its camera is checked.
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), gameplay);
    ExpectNear(seen(), {0, 0, 0});

    // Skipped, played through, or its object switched off: each lets go as well.
    Play();
    Frames(10);
    director->Skip();
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), gameplay);
    Play();
    Frames(10);
    director->gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), gameplay);
}

TEST_F(CameraShotTrackTest, ReleasedCamerasBlendBackWithTheBrainsBlend) {
    Shot("A", {10, 0, 0}, 0);
    // This blend belongs to the brain and not to the timeline, so it goes on after the player has
    // stopped. It starts at x 10 on frame 30, and 30 frames later, half of its 1 s, the view is at
    // 5.
    brain->defaultBlend = {EaseCurve::Linear, 1};
    asset->AddTrack<CameraShotTrack>("Shots").AddShot("A", 0, 0.5);
    Play();
    Frames(30);  // the end: the shot is let go and the blend back begins
    EXPECT_EQ(brain->activeVirtualCamera(), gameplay);
    ExpectNear(seen(), {10, 0, 0});
    Frames(30);
    ExpectNear(seen(), {5, 0, 0});
}

TEST_F(CameraShotTrackTest, AMissingShotCameraIsReportedOnce) {
    asset->AddTrack<CameraShotTrack>("Shots").AddShot("Nowhere", 0, 1);
    Play();
    Frames(5);
    director->Stop();
    Play();
    // The missing camera was looked for over several frames and in two playbacks, yet the log must
    // hold a single message.
    EXPECT_EQ(CountLogged("track 'Shots': no virtual camera at 'Nowhere'"), 1);
    EXPECT_EQ(brain->activeVirtualCamera(), gameplay);
}

TEST_F(TimelineTracksTest, TheLetterboxShowsDuringItsClips) {
    Letterbox& bars = GameObject::Create("Bars").AddComponent<Letterbox>();
    bars.transitionSeconds = 0;
    asset->AddTrack<LetterboxTrack>("Bars").AddClip(0.5, 1);
    asset->SetDuration(3);
    Play();
    Frames(29);
    EXPECT_FALSE(bars.shown());
    Frames(1);
    EXPECT_TRUE(bars.shown());
    Frames(30);
    // The time is 1 s, still inside the clip that lasts until 1.5, so it is the stop that hides
    // the bars and not the end of the clip.
    director->Stop();
    EXPECT_FALSE(bars.shown());  // as before playback
}

TEST_F(TimelineTracksTest, SignalsReachTheReceiverOfTheBoundObject) {
    GameObject& target = Child("Stage");
    SignalReceiver& receiver = target.AddComponent<SignalReceiver>();
    int booms = 0;
    receiver.Reaction("Boom").AddListener([&] { ++booms; });
    // "Quiet" has no reaction on the receiver and passes without effect. Both signals are due
    // within the 20 frames, at frames 6 and 12.
    asset->AddTrack<SignalTrack>("Cues", "Stage").AddSignal(0.1, "Boom").AddSignal(0.2, "Quiet");
    Play();
    Frames(20);
    EXPECT_EQ(booms, 1);
}

TEST_F(TimelineTracksTest, BindingsByKeyByPathAndFromARoot) {
    GameObject& inactive = Child("Cameras");
    GameObject& deep = GameObject::Create("Deep", &inactive.transform());
    inactive.SetActive(false);
    GameObject& root = GameObject::Create("Course");
    GameObject& gate = GameObject::Create("Gate", &root.transform());
    GameObject& elsewhere = GameObject::Create("Elsewhere");
    EXPECT_EQ(director->Resolve("Cameras/Deep"), &deep);  // inactive objects too
    // A leading slash starts the path at the objects without a parent. Without it the path starts
    // below the player, which is why plain "Course" finds nothing.
    EXPECT_EQ(director->Resolve("/Course/Gate"), &gate);
    EXPECT_EQ(director->Resolve("/Course"), &root);
    EXPECT_EQ(director->Resolve("Course"), nullptr);  // not below the player
    // An explicit binding is looked up by the whole key and wins over the path. Setting it to null
    // removes it, and the path counts again.
    director->SetBinding("Cameras/Deep", &elsewhere);
    EXPECT_EQ(director->Resolve("Cameras/Deep"), &elsewhere);
    director->SetBinding("Cameras/Deep", nullptr);
    EXPECT_EQ(director->Resolve("Cameras/Deep"), &deep);
    director->SetBinding("Gone", &elsewhere);
    Destroy(elsewhere);
    // Destroyed objects go at the end of the frame. After that the binding must give null and not
    // a pointer to an object that is gone.
    Frames(1);
    EXPECT_EQ(director->Resolve("Gone"), nullptr);

    asset->AddTrack<ActivationTrack>("Lost", "No/Such").AddClip(0, 1);
    Play();
    director->Stop();
    Play();
    EXPECT_EQ(CountLogged("track 'Lost': no object at 'No/Such'; the track does nothing"), 1);
}

TEST_F(TimelineTracksTest, AudioStartsWhenPassedAndFallsSilentWithThePlayer) {
    AudioSystem& audio = engine->AddSystem<AudioSystem>(true);
    AudioSource& source = director->gameObject().AddComponent<AudioSource>();
    // Keeps the source from starting a sound of its own, which would disturb the voice counts.
    source.SetPlayOnAwake(false);
    // 44100 samples at 44100 a second last one second, so the sound placed at 1.5 s ends the track
    // at 2.5.
    auto tone = AudioClip::FromSamples("tone", 1, 44100, std::vector<std::int16_t>(44100, 8000));
    auto& track = asset->AddTrack<AudioTrack>("Sound");
    track.AddSound(0.5, tone, 0.5f).AddSound(1.5, tone);
    EXPECT_DOUBLE_EQ(track.End(), 2.5);
    Play();
    Frames(29);
    EXPECT_EQ(audio.mixer().voiceCount(), 0u);
    // Frame 31 is just past 0.5 s, where the first sound starts. It would last until 1.5 s, so the
    // silence after the pause is the pause's doing.
    Frames(2);
    EXPECT_EQ(audio.mixer().voiceCount(), 1u);
    director->Pause();
    Frames(1);
    EXPECT_EQ(audio.mixer().voiceCount(), 0u);
    director->Resume();
    // 1.6 s is beyond the end of the first sound and the start of the second. Neither may be
    // heard: a sound starts when playback passes its time, not when a jump lands inside it.
    director->SetTime(1.6);  // a jump passes over the second sound
    Frames(2);
    EXPECT_EQ(audio.mixer().voiceCount(), 0u);
    EXPECT_THROW(track.AddSound(0, nullptr), std::invalid_argument);
    EXPECT_THROW(track.AddSound(0, tone, 2), std::invalid_argument);
}

}  // namespace
}  // namespace engine::test
