#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "tests/engine/audio/AudioFixture.h"

namespace engine::test {
namespace {

using AudioMixerTest = AudioTest;

TEST_F(AudioMixerTest, AtMostTheLimitOfVoicesAreRealAndTheQuietestWait) {
    ASSERT_EQ(mixer().realVoiceLimit(), AudioMixer::maxRealVoices);
    auto tone = Tone(441, 2);
    std::vector<AudioSource*> loud;
    for (int i = 0; i < AudioMixer::maxRealVoices; ++i) {
        loud.push_back(&Source(tone, true));
        loud.back()->SetVolume(0.5f);
        loud.back()->Play();
    }
    AudioSource& quiet = Source(Tone(882, 2), true, "Quiet");
    quiet.SetVolume(0.05f);
    quiet.Play();
    Frames(1);
    EXPECT_EQ(mixer().voiceCount(), std::size_t(AudioMixer::maxRealVoices + 1));
    EXPECT_EQ(mixer().realVoiceCount(), AudioMixer::maxRealVoices);
    EXPECT_TRUE(quiet.isPlaying());  // virtual, but playing

    // The virtual voice keeps its place in the clip, and takes over a freed source there.
    Frames(29);
    EXPECT_NEAR(quiet.time(), 0.5, 0.02);
    for (AudioSource* source : loud) source->Stop();
    Frames(1);
    EXPECT_EQ(mixer().realVoiceCount(), 1);
    EXPECT_NEAR(quiet.time(), 0.5 + 1.0 / 60, 0.02);
    Signal heard = Render(12);
    EXPECT_NEAR(Frequency(heard.left, rate), 882, 9);
    EXPECT_NEAR(quiet.time(), 0.7, 0.02);
}

// Sixty-four full-volume sources playing silence, and one faint tone: the tone is heard
// only while its priority puts it among the voices that get a hardware source.
TEST_F(AudioMixerTest, PriorityComesBeforeLoudness) {
    auto silence = AudioClip::FromSamples("silence", 1, rate, std::vector<std::int16_t>(rate));
    for (int i = 0; i < AudioMixer::maxRealVoices; ++i) Source(silence, true).Play();
    AudioSource& music = Source(Tone(441, 1), true, "Music");
    music.SetVolume(0.1f);
    music.Play();
    Frames(1);
    EXPECT_EQ(Rms(Render(2).left), 0);

    music.SetPriority(AudioSource::highestPriority);
    Frames(1);
    EXPECT_EQ(mixer().realVoiceCount(), AudioMixer::maxRealVoices);
    EXPECT_GT(Rms(Render(2).left), 0.01);
}

TEST_F(AudioMixerTest, AVoiceThatLosesItsSourceFinishesOnTime) {
    // A short clip pushed out to virtual still ends when it would have ended.
    auto tone = Tone(441, 2);
    AudioSource& shortOne = Source(Tone(882, 0.5), false, "Short");
    shortOne.SetVolume(0.01f);
    shortOne.Play();
    Frames(6);
    for (int i = 0; i < AudioMixer::maxRealVoices; ++i) Source(tone, true).Play();
    Frames(18);
    EXPECT_TRUE(shortOne.isPlaying());
    Frames(8);
    EXPECT_FALSE(shortOne.isPlaying());
}

class SpatialTest : public AudioTest {
protected:
    // Left and right levels of a spatial tone at position, heard by the active listener.
    std::pair<double, double> LevelsAt(const Vector3& position) {
        AudioSource& source = Source(Tone(441, 1), true);
        source.SetSpatial(true);
        source.SetMinDistance(1);
        source.SetMaxDistance(100);
        source.transform().SetPosition(position);
        source.Play();
        Frames(1);
        Signal s = Render(6);
        Destroy(source.gameObject());
        Frames(1);
        return {Rms(s.left), Rms(s.right)};
    }
};

TEST_F(SpatialTest, DistanceLowersTheLevelByTheInverseLaw) {
    auto [nearLeft, nearRight] = LevelsAt({0, 0, 2});
    auto [farLeft, farRight] = LevelsAt({0, 0, 8});
    ASSERT_GT(nearLeft, 0);
    EXPECT_NEAR(farLeft / nearLeft, 0.25, 0.01);
    EXPECT_NEAR(nearLeft, nearRight, nearLeft * 0.01);  // straight ahead: centred
    auto [insideLeft, insideRight] = LevelsAt({0, 0, 0.5f});
    auto [atMinLeft, atMinRight] = LevelsAt({0, 0, 1});
    EXPECT_NEAR(insideLeft, atMinLeft, atMinLeft * 0.01);  // no louder inside minDistance
    (void)farRight, (void)insideRight, (void)atMinRight;
}

TEST_F(SpatialTest, SourcesSoundFromTheirSideOfTheListener) {
    auto [rightL, rightR] = LevelsAt({5, 0, 0});
    auto [leftL, leftR] = LevelsAt({-5, 0, 0});
    EXPECT_GT(rightR, rightL * 2);
    EXPECT_GT(leftL, leftR * 2);

    // A listener turned round hears the same source on its other side.
    GameObject& ears = GameObject::Create("Camera");
    ears.AddComponent<AudioListener>();
    ears.transform().SetEulerAngles({0, 180, 0});
    auto [turnedL, turnedR] = LevelsAt({5, 0, 0});
    EXPECT_GT(turnedL, turnedR * 2);

    // Sources are heard from the listener's position, not the origin's.
    ears.transform().SetEulerAngles({0, 0, 0});
    ears.transform().SetPosition({10, 0, 0});
    auto [movedL, movedR] = LevelsAt({5, 0, 0});
    EXPECT_GT(movedL, movedR * 2);
}

TEST_F(SpatialTest, TheListenerEnabledLastListens) {
    GameObject& first = GameObject::Create("First camera");
    first.AddComponent<AudioListener>();
    GameObject& second = GameObject::Create("Second camera");
    second.AddComponent<AudioListener>();
    second.transform().SetPosition({10, 0, 0});
    auto [withSecondL, withSecondR] = LevelsAt({5, 0, 0});
    EXPECT_GT(withSecondL, withSecondR * 2);  // heard from x = 10: on the left

    second.SetActive(false);
    auto [withFirstL, withFirstR] = LevelsAt({5, 0, 0});
    EXPECT_GT(withFirstR, withFirstL * 2);  // back at the origin: on the right
}

class StreamTest : public AudioTest {
protected:
    // A WAV long enough to stream, holding a tone of 441 Hz (a whole number of cycles).
    std::shared_ptr<const AudioClip> LongTone(double seconds) {
        std::string pcm;
        const std::size_t frames = std::size_t(seconds * rate);
        for (std::size_t i = 0; i < frames; ++i) {
            auto v = std::int16_t(std::lround(16000 * std::sin(2 * M_PI * 441 * double(i) / rate)));
            pcm += char(v & 0xFF);
            pcm += char((v >> 8) & 0xFF);
        }
        return AudioClip::FromFile("long",
                                   WriteFile(folder, "long.wav", RiffWave(1, 1, rate, 16, pcm)));
    }

    TempDir folder;
};

TEST_F(StreamTest, ALongClipStreamsWithoutGapsAndLoops) {
    auto clip = LongTone(11);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->streamed());
    EXPECT_TRUE(clip->data().empty());

    AudioSource& music = Source(clip, true);
    music.Play();
    Frames(1);
    // Every frame of 12 s (past the end and round again) carries the full tone.
    double quietest = 1, loudest = 0;
    for (int frame = 0; frame < 12 * 60; ++frame) {
        const double level = Rms(Render(1).left);
        quietest = std::min(quietest, level);
        loudest = std::max(loudest, level);
    }
    EXPECT_GT(quietest, loudest * 0.95);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), 1.0, 0.05);
    EXPECT_NEAR(Frequency(Render(30).left, rate), 441, 4.5);
}

TEST_F(StreamTest, ANonLoopingStreamEndsAtItsEnd) {
    AudioSource& music = Source(LongTone(10.5), false);
    music.Play();
    Frames(60 * 10);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), 10, 0.05);
    Frames(40);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(mixer().voiceCount(), 0u);
    EXPECT_EQ(Rms(Render(2).left), 0);
}

TEST_F(StreamTest, AStreamPushedOutToVirtualResumesInPlace) {
    AudioSource& music = Source(LongTone(11), true, "Music");
    music.SetVolume(0.01f);
    music.Play();
    Frames(60);
    std::vector<AudioSource*> loud;
    for (int i = 0; i < AudioMixer::maxRealVoices; ++i) {
        loud.push_back(&Source(Tone(882, 1), true));
        loud.back()->Play();
    }
    Frames(60);
    EXPECT_NEAR(music.time(), 2, 0.05);
    for (AudioSource* s : loud) s->Stop();
    Frames(1);
    EXPECT_EQ(mixer().realVoiceCount(), 1);
    EXPECT_NEAR(Frequency(Render(30).left, rate), 441, 4.5);
    EXPECT_NEAR(music.time(), 2.5, 0.05);
}

}  // namespace
}  // namespace engine::test
