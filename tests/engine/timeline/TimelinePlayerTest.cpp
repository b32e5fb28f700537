/*
 * Plays timelines for counted frames and compares the journal kept by the fixture with the
 * notifications and signals expected, in order. A frame is a sixtieth of a second, so a signal at
 * 0.5 s is due on frame 30 after Play. The tests cover how the time moves, with scale, speed,
 * pause and jumps, and how playback ends: by itself, by a stop or skip, by a new asset or by
 * switching off the object. Where a test sets a long duration, it keeps the timeline from ending
 * at its last signal and adding "stopped" to the journal.
 */
#include <string>
#include <vector>

#include "engine/timeline/ActivationTrack.h"
#include "engine/timeline/SignalTrack.h"
#include "tests/engine/timeline/TimelineFixture.h"

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

class TimelinePlayerTest : public TimelineTest {
protected:
    // Binds to a track owned by the asset. The base class constructor has created the asset by the
    // time this initializer runs, and the asset must outlive the reference.
    SignalTrack& signals = asset->AddTrack<SignalTrack>("Signals");
};

TEST_F(TimelinePlayerTest, SignalsFireOnceEachOnTheFrameTheirTimeIsReached) {
    // The signal at 0 is due before any frame has moved the time, so it is recorded at frame 0.
    // "b" and "c" share a time and fire in the order they were added. The one at 1.5 also sets the
    // duration, and must fire before the player stops.
    signals.AddSignal(0, "start").AddSignal(0.5, "half").AddSignal(1, "b").AddSignal(1, "c");
    signals.AddSignal(1.5, "end");
    EXPECT_DOUBLE_EQ(director->duration(), 1.5);
    Play();
    Frames(120);
    EXPECT_EQ(journal, (Journal{"played", "signal start @ 0", "signal half @ 30", "signal b @ 60",
                                "signal c @ 60", "signal end @ 90", "stopped"}));
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_DOUBLE_EQ(director->time(), 0);
}

TEST_F(TimelinePlayerTest, LongFramesPassEverySignalOnceInOrder) {
    for (double t : {0.1, 0.2, 0.25, 0.3, 0.34, 0.9, 2.0})
        signals.AddSignal(t, std::to_string(int(t * 100)));
    // Frame 1 reaches 0.33 s and passes four signals, frame 2 reaches 0.67 and passes 0.34, frame
    // 3 reaches 1 and passes 0.9, and frame 6 reaches 2. With "played" and "stopped" that makes
    // nine entries.
    Time::SetTimeScale(20);  // a third of a second a frame
    Play();
    Frames(1);
    EXPECT_EQ(journal, (Journal{"played", "signal 10 @ 1", "signal 20 @ 1", "signal 25 @ 1",
                                "signal 30 @ 1"}));
    Frames(10);
    EXPECT_EQ(journal.size(), 9u);
    EXPECT_EQ(journal[5], "signal 34 @ 2");
    EXPECT_EQ(journal[6], "signal 90 @ 3");
    EXPECT_EQ(journal[7], "signal 200 @ 6");
    EXPECT_EQ(journal.back(), "stopped");
}

TEST_F(TimelinePlayerTest, TheTimeFollowsTheTimeScaleAndTheSpeed) {
    signals.AddSignal(0.5, "half").AddSignal(1, "one").AddSignal(2, "two");
    asset->SetDuration(10);
    Play();
    // Frames are counted even while the time stands still: 30 at scale 0, then 60 at half scale,
    // put the signal at 0.5 s on frame 90.
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_DOUBLE_EQ(director->time(), 0);
    Time::SetTimeScale(0.5f);
    Frames(60);  // half a second of game time
    EXPECT_EQ(journal.back(), "signal half @ 90");
    Time::SetTimeScale(1);
    director->SetSpeed(2);
    Frames(15);  // 0.5 s more at double speed
    EXPECT_EQ(journal.back(), "signal one @ 105");
    // On the real clock the scale does not matter.
    director->SetSpeed(1);
    // The time stands at 1 s here, so 60 unscaled frames bring it to 2 s on frame 165, although
    // the scale is 0.
    director->timeMode = TimeMode::Unscaled;
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(journal.back(), "signal two @ 165");
    EXPECT_EQ(Count("signal one @ 105"), 1);
}

TEST_F(TimelinePlayerTest, PauseHoldsAndResumeGoesOn) {
    signals.AddSignal(1, "one");
    asset->SetDuration(10);
    Play();
    Frames(30);
    director->Pause();
    // A second Pause changes nothing and adds no second "paused" to the journal.
    director->Pause();
    Frames(60);
    EXPECT_EQ(director->state(), PlayState::Paused);
    EXPECT_NEAR(director->time(), 0.5, 1e-5);
    director->Play();  // resumes
    // Half a second was played before the pause, so the signal at 1 s needs 30 more frames. The 60
    // paused ones count in its frame number, which makes 120.
    Frames(30);
    EXPECT_EQ(journal, (Journal{"played", "paused", "played", "signal one @ 120"}));
    director->Pause();
    director->Resume();
    director->Stop();
    director->Stop();
    EXPECT_EQ(Count("stopped"), 1);
    EXPECT_DOUBLE_EQ(director->time(), 0);
    director->Resume();  // only a paused player resumes
    EXPECT_EQ(director->state(), PlayState::Stopped);
}

TEST_F(TimelinePlayerTest, HoldStaysOnTheLastFrameUntilStopped) {
    signals.AddSignal(1, "end");
    director->wrapMode = TimelineWrapMode::Hold;
    Play();
    Frames(200);
    EXPECT_EQ(director->state(), PlayState::Playing);
    // The time is clamped to the duration, although 200 frames would have carried it past 3 s.
    EXPECT_DOUBLE_EQ(director->time(), 1);
    EXPECT_EQ(journal, (Journal{"played", "signal end @ 60"}));
    director->Stop();
    EXPECT_EQ(journal.back(), "stopped");
}

TEST_F(TimelinePlayerTest, SkippingEndsOnceAndPassesOverSignals) {
    GameObject& prop = GameObject::Create("Prop", &director->transform());
    // The prop is created below the player's object, where the track's binding looks for it.
    prop.SetActive(false);
    asset->AddTrack<ActivationTrack>("Prop", "Prop").AddClip(0, 2);
    signals.AddSignal(0.5, "half").AddSignal(1.9, "late");
    // Starts as true, so the check below also fails if the listener is never called. The props are
    // put back before the stop is notified, which lets listeners see the scene as it was.
    bool propWhenStopped = true;
    director->stopped.AddListener([&] { propWhenStopped = prop.activeSelf(); });
    Play();
    Frames(12);
    EXPECT_TRUE(prop.activeSelf());
    director->Skip();
    director->Skip();
    Frames(200);
    EXPECT_EQ(journal, (Journal{"played", "stopped"}));
    EXPECT_FALSE(propWhenStopped);  // already as it was before playing
    // Setting the time to the end is a skip too, for a timeline that stops at its end.
    Play();
    Frames(1);
    director->SetTime(director->duration());
    EXPECT_EQ(Count("stopped"), 2);
    EXPECT_EQ(Count("signal half @ 0"), 0);
    // Two runs of "played" and "stopped" and nothing else: neither way of skipping fired a signal.
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(TimelinePlayerTest, SetTimeJumpsAndPlayStartsWhereTheTimeWasSet) {
    signals.AddSignal(0.25, "early").AddSignal(0.5, "here").AddSignal(1, "later");
    // Set while stopped, the time becomes the starting point. A signal exactly there still fires
    // when playback begins, while the one at 0.25 lies behind and does not.
    director->SetTime(0.5);
    EXPECT_DOUBLE_EQ(director->time(), 0.5);
    Play();
    Frames(30);
    EXPECT_EQ(journal, (Journal{"played", "signal here @ 0", "signal later @ 30", "stopped"}));
    journal.clear();
    Play();
    // The stop has put the time back to 0, so this jump leaves both "early" and "here" behind.
    // From 0.75 the signal at 1 s is 15 frames away.
    director->SetTime(0.75);  // passes over "here"
    Frames(20);
    EXPECT_EQ(journal, (Journal{"played", "signal later @ 15", "stopped"}));
    director->SetTime(-5);
    EXPECT_DOUBLE_EQ(director->time(), 0);
}

TEST_F(TimelinePlayerTest, AListenerThatStopsThePlayerEndsTheFrameThere) {
    signals.AddSignal(0.5, "a").AddSignal(0.5, "b").AddSignal(0.6, "c");
    director->signalFired.AddListener([this](const std::string& name) {
        // The three signals fall due in one frame. Stopping on the first must drop "b", which has
        // the same time, as well as "c".
        if (name == "a") director->Stop();
    });
    Time::SetTimeScale(60);  // the whole second in one frame
    Play();
    Frames(3);
    EXPECT_EQ(journal, (Journal{"played", "signal a @ 1", "stopped"}));
    // Restarting from the stop notification plays again from the start.
    journal.clear();
    Time::SetTimeScale(1);
    int restarts = 0;
    // This listener was added after the fixture's, so "stopped" is in the journal before the
    // restart adds "played". The counter lets only the first stop restart the player, or every
    // Stop would be undone.
    const ListenerId restart = director->stopped.AddListener([&] {
        if (restarts++ == 0) director->Play();
    });
    Play();
    director->Stop();
    EXPECT_EQ(director->state(), PlayState::Playing);
    EXPECT_EQ(journal, (Journal{"played", "stopped", "played"}));
    // The count lives in this body, and the fixture's teardown stops the player once more.
    director->stopped.RemoveListener(restart);
}

TEST_F(TimelinePlayerTest, DeactivatingThePlayersObjectStopsIt) {
    signals.AddSignal(1, "one");
    Play();
    Frames(10);
    director->gameObject().SetActive(false);
    // The stop happens within SetActive: no frame has run in between.
    EXPECT_EQ(journal, (Journal{"played", "stopped"}));
    director->Play();  // an inactive player cannot play
    EXPECT_TRUE(Logged("TimelinePlayer on 'Director': cannot play while its object is inactive"));
    // Setting it now is early enough: the player starts when its object is switched on again,
    // without a call to Play.
    director->playOnAwake = true;
    director->gameObject().SetActive(true);
    EXPECT_EQ(director->state(), PlayState::Playing);
    EXPECT_EQ(journal.back(), "played");
}

// A cut scene plays its player from its own Awake, which may come before the player's.
class PlaysOnAwake : public Component {
public:
    void Awake() override { GetComponent<TimelinePlayer>()->Play(); }
};

TEST_F(TimelinePlayerTest, APlayerStartedFromAnEarlierComponentsAwakePlays) {
    GameObject& cutScene = GameObject::Create("CutScene");
    // The object stays inactive while it is put together, so its Awake calls wait until both
    // components are there. PlaysOnAwake is added first, and Play can then reach a player that has
    // not had its own Awake.
    cutScene.SetActive(false);
    cutScene.AddComponent<PlaysOnAwake>();
    auto intro = std::make_shared<TimelineAsset>("Intro");
    intro->AddTrack<SignalTrack>("Cues").AddSignal(0.5, "half");
    TimelinePlayer& player = cutScene.AddComponent<TimelinePlayer>(intro);
    int halves = 0;
    player.signalFired.AddListener([&](const std::string&) { ++halves; });
    cutScene.SetActive(true);
    EXPECT_TRUE(player.isPlaying());
    Frames(30);
    EXPECT_EQ(halves, 1);
}

TEST_F(TimelinePlayerTest, ANewAssetStopsTheOldOne) {
    signals.AddSignal(1, "one");
    Play();
    Frames(10);
    auto other = std::make_shared<TimelineAsset>("Other");
    other->SetDuration(3);
    // Replacing the asset ends the playback of the old one, so the journal gets its "stopped"
    // before the new timeline is used.
    director->SetAsset(other);
    EXPECT_EQ(journal, (Journal{"played", "stopped"}));
    EXPECT_DOUBLE_EQ(director->duration(), 3);
    director->SetAsset(nullptr);
    director->Play();
    EXPECT_TRUE(Logged("TimelinePlayer on 'Director': no timeline to play"));
}

TEST_F(TimelinePlayerTest, WithoutATimelineSystemThePlayerSaysSo) {
    // The old engine is destroyed first. Assignment alone would build the new one while the old
    // one still existed.
    engine.reset();
    engine = std::make_unique<Engine>(EngineOptions{.headless = true, .fixedFrameTime = 1.0f / 60});
    auto lonely = std::make_shared<TimelineAsset>();
    GameObject::Create("Lonely").AddComponent<TimelinePlayer>(lonely).Play();
    EXPECT_TRUE(Logged("TimelinePlayer on 'Lonely': the engine has no TimelineSystem"));
}

}  // namespace
}  // namespace engine::test
