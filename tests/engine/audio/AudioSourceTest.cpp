/*
 * Plays AudioSource components on the loopback device and judges them by the rendered signal: Rms
 * for level, Frequency for pitch, and the mixer's voice counts for what is left running. Most
 * tests change a setting, step one frame so the mixer takes it up, then render a few frames and
 * measure those. Frames last a 60th of a second, so Frames(30) is half a second of sound. The
 * final test builds its own engine with no audio system instead of using the fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/audio/AudioFixture.h"

namespace engine::test {
namespace {

// A 441 Hz tone that loops seamlessly: one second holds exactly 441 cycles.
std::shared_ptr<const AudioClip> LoopTone(double amplitude = 0.5) {
    // A partial cycle would leave a jump at each wrap and disturb the levels and frequencies
    // measured across it.
    return Tone(441, 1, amplitude);
}

class AudioSourceTest : public AudioTest {
protected:
    // The level of a source's steady sound, after a frame for it to start.
    double LevelOf(AudioSource& source) {
        // Needs a sound that lasts at least seven frames, one to start and six to measure, so
        // callers pass looping sources.
        source.Play();
        Frames(1);
        const double level = Rms(Render(6).left);
        // Stopping and stepping once leaves the mixer silent, so the next source measured is not
        // mixed with this one.
        source.Stop();
        Frames(1);
        return level;
    }
};

// expectedRatio is relative to the same tone at full volume, which keeps the table independent of
// the absolute output level.
struct LevelCase {
    float volume;
    bool mute;
    double expectedRatio;
};

class SourceLevel : public AudioSourceTest, public ::testing::WithParamInterface<LevelCase> {};

// The volume scales the level linearly, mute silences it, and a volume outside 0..1 is
// clamped rather than boosting or inverting the sound.
TEST_P(SourceLevel, VolumeAndMuteSetTheMeasuredLevel) {
    AudioSource& reference = Source(LoopTone(), true);
    const double full = LevelOf(reference);
    // A silent reference would make the ratio below a division by zero.
    ASSERT_GT(full, 0.05);

    AudioSource& source = Source(LoopTone(), true);
    source.SetVolume(GetParam().volume);
    source.SetMute(GetParam().mute);
    EXPECT_NEAR(LevelOf(source) / full, GetParam().expectedRatio, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Table, SourceLevel,
                         ::testing::Values(LevelCase{1, false, 1}, LevelCase{0.5f, false, 0.5},
                                           LevelCase{0.25f, false, 0.25}, LevelCase{1, true, 0},
                                           LevelCase{1.7f, false, 1}, LevelCase{-0.3f, false, 0}));

TEST_F(AudioSourceTest, VolumeAndMuteChangeAPlayingSound) {
    AudioSource& source = Source(LoopTone(), true);
    source.Play();
    Frames(1);
    const double full = Rms(Render(4).left);
    source.SetVolume(0.5f);
    // This frame stays out of the measurement, so sound at the old volume is not averaged in.
    Frames(1);
    EXPECT_NEAR(Rms(Render(4).left) / full, 0.5, 0.01);
    source.SetMute(true);
    Frames(1);
    EXPECT_EQ(Rms(Render(4).left), 0);
    EXPECT_TRUE(source.isPlaying());  // muted, not stopped
}

// expectedHz is 441 times the pitch, for example 1.5 * 441 = 661.5, whatever the time scale.
struct PitchCase {
    float pitch;
    float timeScale;
    double expectedHz;
};

class SourcePitch : public AudioSourceTest, public ::testing::WithParamInterface<PitchCase> {};

// Pitch moves the frequency; the game's time scale (bullet time) never does.
TEST_P(SourcePitch, PitchSetsTheMeasuredFrequency) {
    Time::SetTimeScale(GetParam().timeScale);
    AudioSource& source = Source(LoopTone(), true);
    source.SetPitch(GetParam().pitch);
    source.Play();
    Frames(1);
    // Half a second holds about 110 cycles even at pitch 0.5, enough for a tolerance of 1 %.
    EXPECT_NEAR(Frequency(Render(30).left, rate), GetParam().expectedHz,
                GetParam().expectedHz * 0.01);
}

// The last case stops game time altogether, and the tone must still sound at 441 Hz.
INSTANTIATE_TEST_SUITE_P(Table, SourcePitch,
                         ::testing::Values(PitchCase{1, 1, 441}, PitchCase{0.5f, 1, 220.5},
                                           PitchCase{2, 1, 882}, PitchCase{1.5f, 1, 661.5},
                                           PitchCase{1, 0.35f, 441}, PitchCase{1, 0, 441}));

TEST_F(AudioSourceTest, ALoopingSourceKeepsPlayingAndAPlainOneEnds) {
    // 0.1 s of 500 Hz is exactly 50 cycles.
    AudioSource& looping = Source(Tone(500, 0.1), true);
    AudioSource& once = Source(Tone(500, 0.1), false);
    looping.Play();
    once.Play();
    Frames(30);  // half a second, five times the clip
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_FALSE(once.isPlaying());
    looping.Stop();
    Frames(1);
    EXPECT_EQ(Rms(Render(2).left), 0);

    looping.Play();
    Frames(30);
    // Twelve frames are 0.2 s, two passes of the clip, so the measurement spans its wraps.
    EXPECT_NEAR(Frequency(Render(12).left, rate), 500, 5);
    looping.SetLoop(false);  // the current pass is the last
    // Ten frames are about 0.17 s, longer than the 0.1 s clip, so the pass ends wherever it was
    // when looping was switched off.
    Frames(10);
    EXPECT_FALSE(looping.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    AudioSource& source = Source(Tone(441, 2), false);
    source.Play();
    Frames(30);
    EXPECT_NEAR(source.time(), 0.5, 0.02);
    source.Play();
    Frames(6);
    // Had the second Play been ignored, the time would read 0.6 here.
    EXPECT_NEAR(source.time(), 0.1, 0.02);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndAddUp) {
    // No clip of its own: each one-shot brings the clip it plays.
    AudioSource& source = Source(nullptr);
    // At amplitude 0.25 even two full one-shots and one at half volume add up to 0.625, below
    // clipping.
    auto tone = Tone(441, 1, 0.25);
    source.PlayOneShot(tone);
    Frames(1);
    const double one = Rms(Render(4).left);
    // The one-second tone would still be running and would count as a third voice below.
    source.Stop();
    Frames(1);

    // Two in the same frame play in step: twice the amplitude. A third later overlaps too.
    source.PlayOneShot(tone);
    source.PlayOneShot(tone);
    Frames(1);
    // Only tones in step double the level; unrelated phases would give about 1.41 times.
    EXPECT_NEAR(Rms(Render(4).left) / one, 2, 0.02);
    EXPECT_FALSE(source.isPlaying());  // one-shots are not the source's own clip
    EXPECT_EQ(mixer().voiceCount(), 2u);
    source.PlayOneShot(tone, 0.5f);
    Frames(1);
    EXPECT_EQ(mixer().voiceCount(), 3u);

    source.Stop();  // stops every one-shot
    Frames(1);
    EXPECT_EQ(Rms(Render(2).left), 0);
    EXPECT_EQ(mixer().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, OneShotsFollowTheSourceVolumeAndMute) {
    AudioSource& source = Source(nullptr);
    auto tone = Tone(441, 1, 0.25);
    source.PlayOneShot(tone);
    Frames(1);
    const double one = Rms(Render(4).left);
    // The one-shot is already playing, so this shows that the source's volume is applied
    // continuously and not fixed when the one-shot starts.
    source.SetVolume(0.5f);
    Frames(1);
    EXPECT_NEAR(Rms(Render(4).left) / one, 0.5, 0.01);
    source.SetMute(true);
    Frames(1);
    EXPECT_EQ(Rms(Render(4).left), 0);
}

TEST_F(AudioSourceTest, DeactivationStopsAndReactivationRestartsPlayOnAwake) {
    AudioSource& awake = Source(LoopTone(), true, "Awake");
    // The object is already active, so setting the flag starts nothing; Play does that below, and
    // the flag matters at reactivation.
    awake.SetPlayOnAwake(true);
    AudioSource& manual = Source(LoopTone(), true, "Manual");
    awake.Play();
    manual.Play();
    manual.PlayOneShot(LoopTone());
    Frames(2);

    awake.gameObject().SetActive(false);
    manual.gameObject().SetActive(false);
    // Checked before any frame runs: deactivation stops a source at once.
    EXPECT_FALSE(awake.isPlaying());
    EXPECT_FALSE(manual.isPlaying());
    Frames(1);
    EXPECT_EQ(Rms(Render(2).left), 0);
    EXPECT_EQ(mixer().voiceCount(), 0u);

    // Inactive sources refuse to play.
    manual.Play();
    manual.PlayOneShot(LoopTone());
    EXPECT_FALSE(manual.isPlaying());
    // No frame has run since the calls, so they were refused outright and not queued.
    EXPECT_EQ(mixer().voiceCount(), 0u);

    awake.gameObject().SetActive(true);
    manual.gameObject().SetActive(true);
    EXPECT_TRUE(awake.isPlaying());
    // It was playing before deactivation, yet only play-on-awake brings a sound back.
    EXPECT_FALSE(manual.isPlaying());
    Frames(1);
    EXPECT_GT(Rms(Render(2).left), 0.05);
}

TEST_F(AudioSourceTest, APlayOnAwakeSourcePlaysWhenItsObjectIsCreated) {
    GameObject& object = GameObject::Create("Chime");
    // Deactivated first so that the clip is in place before the source is activated. Play-on-awake
    // is not set here, so the test relies on it being the default.
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetClip(LoopTone());
    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOne) {
    AudioSource& source = Source(LoopTone(), true);
    source.Play();
    Frames(1);
    source.SetClip(Tone(882, 1));
    // The new clip does not start by itself; it needs its own Play.
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    Frames(1);
    EXPECT_NEAR(Frequency(Render(30).left, rate), 882, 9);
}

TEST_F(AudioSourceTest, NoClipPlaysNothing) {
    AudioSource& source = Source(nullptr);
    source.Play();
    source.PlayOneShot(nullptr);
    // A clip without samples is treated like no clip and gets no voice.
    source.PlayOneShot(AudioClip::FromSamples("empty", 1, rate, {}));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(mixer().voiceCount(), 0u);
    Frames(1);
    EXPECT_EQ(Rms(Render(2).left), 0);
}

TEST_F(AudioSourceTest, ADestroyedSourceLeavesNoVoiceBehind) {
    AudioSource& source = Source(LoopTone(), true);
    source.Play();
    // Gives the source two voices, its own clip and a one-shot, and both must go with it.
    source.PlayOneShot(LoopTone());
    Frames(1);
    Destroy(source.gameObject());
    Frames(2);
    EXPECT_EQ(mixer().voiceCount(), 0u);
    // voiceCount includes virtual voices, while this counts those holding a hardware source.
    EXPECT_EQ(mixer().realVoiceCount(), 0);
    EXPECT_EQ(Rms(Render(2).left), 0);
}

TEST_F(AudioSourceTest, SettingsAreClampedToWhatCanPlay) {
    AudioSource& source = Source(nullptr);
    source.SetPitch(-2);
    // A negative pitch becomes 0; it does not play backwards.
    EXPECT_EQ(source.pitch(), 0);
    source.SetPitch(100);
    EXPECT_EQ(source.pitch(), AudioSource::maxPitch);
    // NaN fails every ordered comparison, so a plain clamp would let it through; it must come out
    // as silence.
    source.SetVolume(std::nanf(""));
    EXPECT_EQ(source.volume(), 0);
    source.SetPriority(-5);
    EXPECT_EQ(source.priority(), AudioSource::highestPriority);
    source.SetMinDistance(-1);
    EXPECT_GT(source.minDistance(), 0);
    source.SetMinDistance(20);
    source.SetMaxDistance(5);
    // A maximum below the minimum is raised to it, here from 5 to 20, so the range never inverts.
    EXPECT_EQ(source.maxDistance(), 20);
}

// Engines without an audio system (most game tests) still run sources: silently, never
// claiming to play.
TEST(AudioWithoutSystem, SourcesPlayNothing) {
    Engine engine(EngineOptions{.headless = true, .fixedFrameTime = 1.0f / 60});
    AudioSource& source = GameObject::Create("Source").AddComponent<AudioSource>();
    source.SetClip(Tone(441, 1));
    source.Play();
    source.PlayOneShot(Tone(441, 1));
    engine.Step();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
    // Stop must also cope with having no voice to end.
    source.Stop();
}

}  // namespace
}  // namespace engine::test
