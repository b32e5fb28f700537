/*
 * Runs SoundManager against a real audio system and judges it both by its state and by the sound
 * it produces. The fixture switches on capture, Render collects the output of a number of frames,
 * and helpers measure its loudness or the level of one pitch. Stored volumes are read when the
 * manager starts, so tests call Store before creating it and then run a frame. Time expectations
 * rest on 60 frames to the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Prefs.h"
#include "game/common/SoundManager.h"
#include "game/data/GameSettings.h"
#include "game/data/PrefKeys.h"
#include "tests/engine/audio/Signal.h"
#include "tests/game/GameTestFixture.h"

using engine::test::LevelAt;
using engine::test::Rms;
using engine::test::Signal;
using engine::test::Tone;

namespace {

// The sample rate handed to LevelAt. It has to match the captured audio, or the level would be
// measured at the wrong pitch.
constexpr int kRate = 44100;

class SoundManagerTest : public GameTest {
protected:
    SoundManagerTest() {
        audio = &engine->AddSystem<engine::AudioSystem>(true);
        audio->SetCapture(true);
    }

    Signal Render(int frames) {
        // Throws away whatever was captured earlier, so that the result covers just the frames run
        // next.
        audio->TakeCapture();
        Frames(frames);
        return Signal::FromInterleaved(audio->TakeCapture());
    }
    void Store(float sound, float music) {
        // Writes the values unchecked, which lets a test store volumes outside 0 to 1.
        engine::Prefs::SetFloat(PrefKeys::SoundVolume, sound);
        engine::Prefs::SetFloat(PrefKeys::MusicVolume, music);
    }

    // Owned by the engine and borrowed here.
    engine::AudioSystem* audio = nullptr;
};

TEST_F(SoundManagerTest, StartsWithTheStoredVolumes) {
    Store(0.3f, 0.6f);
    SoundManager& manager = SoundManager::Create();
    Frames(1);
    EXPECT_FLOAT_EQ(manager.SoundVolume(), 0.3f);
    EXPECT_FLOAT_EQ(manager.MusicVolume(), 0.6f);
    EXPECT_TRUE(Logged("SoundManager: started with sound volume 0.30, music volume 0.60"));
}

TEST_F(SoundManagerTest, WithoutStoredVolumesStartsAtTheConfiguredDefaults) {
    SoundManager& manager = SoundManager::Create();
    manager.SetSoundVolume(0.2f);  // whatever the sources held before the start
    // The start replaces the 0.2 set above with the configured default. This relies on no volume
    // being stored.
    Frames(1);
    const SettingsConfiguration& defaults = GameSettings::Instance().Configuration().settingsConfig;
    EXPECT_FLOAT_EQ(manager.SoundVolume(), defaults.sound);
    EXPECT_FLOAT_EQ(manager.MusicVolume(), defaults.music);
    EXPECT_FLOAT_EQ(defaults.sound, 1);
    EXPECT_FLOAT_EQ(defaults.music, 1);
}

TEST_F(SoundManagerTest, StoredVolumesOutsideTheRangeAreClamped) {
    // Too high a value becomes 1 and a negative one becomes 0.
    Store(3.5f, -1);
    SoundManager& manager = SoundManager::Create();
    Frames(1);
    EXPECT_FLOAT_EQ(manager.SoundVolume(), 1);
    EXPECT_FLOAT_EQ(manager.MusicVolume(), 0);
}

TEST_F(SoundManagerTest, ASecondManagerDestroysItselfAndLeavesTheFirstAlone) {
    SoundManager& first = SoundManager::Create("First");
    Frames(1);
    first.PlayMusic(Tone(441, 2));
    first.SetSoundVolume(0.4f);  // set by the settings dialogue, not stored
    Frames(30);
    const float playedSoFar = first.musicSource->time();

    // These values differ from the first manager's 0.4 and 1, so a second manager that applied the
    // stored volumes to the shared state would be noticed below.
    Store(0.9f, 0.1f);
    engine::Ref<engine::GameObject> second = &SoundManager::Create("Second").gameObject();
    Frames(2);
    EXPECT_FALSE(second);
    EXPECT_EQ(SoundManager::instance, &first);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_FLOAT_EQ(first.SoundVolume(), 0.4f);
    // The default this manager started with, not the 0.1 stored since.
    EXPECT_FLOAT_EQ(first.MusicVolume(), 1);
    EXPECT_TRUE(first.musicSource->isPlaying());
    EXPECT_GT(first.musicSource->time(), playedSoFar);  // not restarted
    // One message for two managers: the duplicate is gone without completing a start of its own.
    EXPECT_EQ(CountLogged("SoundManager: started"), 1);
}

TEST_F(SoundManagerTest, SurvivesSceneLoadsWithItsMusicPlaying) {
    SoundManager& manager = SoundManager::Create();
    manager.PlayMusic(Tone(441, 2));
    Frames(10);
    engine->scenes().Register("Other", 1, [](engine::Scene&) {});
    engine::SceneManager::LoadSceneAsync("Other");
    Frames(3);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "Other");
    ASSERT_TRUE(SoundManager::instance);
    EXPECT_TRUE(manager.gameObject().scene().isPersistent());
    EXPECT_TRUE(manager.musicSource->isPlaying());
    // Ten frames before the load and three during it make 13/60, about 0.217 s. Had the load
    // restarted the music, the position would be at most 3/60, or 0.05 s, far outside the
    // tolerance.
    EXPECT_NEAR(manager.musicSource->time(), 13.0 / 60, 0.02);
}

TEST_F(SoundManagerTest, TheMusicSourcePlaysOneTrackAtATimeAndLoops) {
    SoundManager& manager = SoundManager::Create();
    Frames(1);
    auto first = Tone(441, 0.5);
    auto second = Tone(882, 0.5);
    manager.PlayMusic(first);
    Frames(2);
    manager.PlayMusic(second);
    EXPECT_EQ(manager.GetCurrentMusicTrack(), second);
    EXPECT_EQ(manager.musicclip, second);
    Frames(60);                 // twice round the half-second track
    // Twenty frames are a third of a second, which holds 147 cycles of 441 Hz and 294 of 882 Hz.
    // With whole cycles, neither tone leaks into the level measured for the other.
    Signal heard = Render(20);  // a whole number of cycles of both tones
    EXPECT_GT(LevelAt(heard.left, 882, kRate), 0.1);
    // The first track must be gone from the mix, not just covered by the second.
    EXPECT_LT(LevelAt(heard.left, 441, kRate), 0.001);
    EXPECT_TRUE(manager.musicSource->isPlaying());

    manager.StopMusic();
    Frames(1);
    EXPECT_EQ(Rms(Render(2).left), 0);
    EXPECT_EQ(manager.GetCurrentMusicTrack(), second);  // stopped, still assigned
}

TEST_F(SoundManagerTest, PlayingTheSameTrackAgainRestartsIt) {
    SoundManager& manager = SoundManager::Create();
    auto track = Tone(441, 2);
    manager.PlayMusic(track);
    Frames(30);
    EXPECT_NEAR(manager.musicSource->time(), 0.5, 0.02);
    manager.PlayMusic(track);
    Frames(6);
    // Six frames after the restart the position is 0.1 s; had the track simply gone on, it would
    // be 0.6 s.
    EXPECT_NEAR(manager.musicSource->time(), 0.1, 0.02);
}

TEST_F(SoundManagerTest, AnEmptyTrackLeavesTheMusicAsItIs) {
    SoundManager& manager = SoundManager::Create();
    auto track = Tone(441, 2);
    manager.PlayMusic(track);
    Frames(30);
    manager.PlayMusic(SoundManager::Clip{});
    manager.PlayMusic("");
    Frames(6);
    EXPECT_EQ(manager.musicclip, track);
    EXPECT_EQ(manager.GetCurrentMusicTrack(), track);
    // Thirty and six frames make 0.6 s without a break. A restart would read 0.1 s and a stop
    // would leave it near 0.5 s.
    EXPECT_NEAR(manager.musicSource->time(), 0.6, 0.02);
    // An empty name means that there is nothing to play, so it is not reported as a missing clip.
    EXPECT_FALSE(Logged("Audio clip"));
}

TEST_F(SoundManagerTest, EffectsOverlapAtTheEffectsVolumeAndEmptyOnesAreIgnored) {
    SoundManager& manager = SoundManager::Create();
    Frames(1);
    // 420 Hz fits a 60th of a second seven times, so one-shots started on different
    // frames still play in step and add up exactly.
    auto blip = Tone(420, 1, 0.25);
    manager.PlaySound(blip);
    Frames(1);
    const double one = Rms(Render(4).left);
    ASSERT_GT(one, 0);
    manager.PlaySound(blip);
    Frames(1);
    // Two identical waves in step double the loudness. Out of step the ratio would be lower, about
    // 1.41 for unrelated sounds. The first blip lasts a second, so it is still sounding here.
    EXPECT_NEAR(Rms(Render(4).left) / one, 2, 0.02);

    // Counting voices shows that an empty clip does not even start a silent one.
    const std::size_t voices = audio->mixer().voiceCount();
    manager.PlaySound(SoundManager::Clip{});
    manager.PlaySound("");
    EXPECT_EQ(audio->mixer().voiceCount(), voices);
    EXPECT_FALSE(Logged("Audio clip"));

    // Ends the two blips still sounding, so that the next one is heard alone and can be compared
    // with the single blip measured first.
    manager.soundSource->Stop();
    manager.SetSoundVolume(0.5f);
    manager.PlaySound(blip);
    Frames(1);
    EXPECT_NEAR(Rms(Render(4).left) / one, 0.5, 0.01);
    manager.SetMuteSound(true);
    EXPECT_TRUE(manager.MuteSound());
    Frames(1);
    // The blip started only a few frames ago and lasts a second, so this silence comes from muting
    // and not from the clip running out.
    EXPECT_EQ(Rms(Render(2).left), 0);
}

TEST_F(SoundManagerTest, MutingTheMusicSilencesItWithoutStoppingIt) {
    SoundManager& manager = SoundManager::Create();
    manager.PlayMusic(Tone(441, 2));
    Frames(2);
    manager.SetMuteMusic(true);
    Frames(1);
    EXPECT_EQ(Rms(Render(2).left), 0);
    // The track keeps running while muted, which is why clearing the mute is enough to hear it
    // again without another PlayMusic.
    EXPECT_TRUE(manager.musicSource->isPlaying());
    manager.SetMuteMusic(false);
    Frames(1);
    EXPECT_GT(Rms(Render(2).left), 0.05);
}

TEST_F(SoundManagerTest, AMissingClipIsLoggedByNameAndTheGameGoesOn) {
    engine::AudioClips::Clear();
    SoundManager& manager = SoundManager::Create();
    manager.PlaySound("no_such_clip");
    manager.PlayMusic("no_such_track");
    Frames(1);
    EXPECT_TRUE(Logged("Audio clip 'no_such_clip' not found"));
    EXPECT_TRUE(Logged("Audio clip 'no_such_track' not found"));
    // A failed lookup assigns no track, so the music source is left empty.
    EXPECT_FALSE(manager.GetCurrentMusicTrack());
    // Neither missing name took up a voice in the mixer.
    EXPECT_EQ(audio->mixer().voiceCount(), 0u);
}

// Every clip the settings catalogue names, and every extra one the game looks up by name,
// is built (by the synthesiser) and plays: effects in memory and mono so they can sound
// from their place in the world; music streamed, stereo, at least 30 s.
TEST_F(SoundManagerTest, EveryCatalogueClipExistsAndPlays) {
    engine::AudioClips::Clear();
    const SoundClips& clips = GameSettings::Instance().SoundClips();
    std::vector<std::string> effects{
        clips.rewardedintersound, clips.coinsPickup,  clips.coinsSpread,   clips.magnetPickup,
        clips.giftPickup,         clips.bottlePickup, clips.nosCollection, clips.explosion,
        clips.checkPoint,         clips.buttonClick,  clips.LevelComplete};
    // These names are not in the settings catalogue, so a clip renamed in the game has to be
    // renamed here by hand.
    for (const char* extra : {"countdown_beep", "countdown_go", "coin_chime", "engine_loop",
                              "tyre_skid", "landing_thud", "wind"})
        effects.emplace_back(extra);
    std::vector<std::string> music{clips.DanceMusic, clips.mainmenuBgMusic};
    music.insert(music.end(), clips.mode1GPMusics.begin(), clips.mode1GPMusics.end());
    music.insert(music.end(), clips.mode2GPMusics.begin(), clips.mode2GPMusics.end());
    // Each game mode must offer at least three tracks; the loops below would pass without
    // complaint on an empty list.
    EXPECT_GE(clips.mode1GPMusics.size(), 3u);
    EXPECT_GE(clips.mode2GPMusics.size(), 3u);

    for (const std::string& name : effects) {
        auto clip = engine::AudioClips::Load(name);
        // Load gives an empty result for an unknown name. The assertion has to stop the test
        // there, because the checks after it use the clip.
        ASSERT_TRUE(clip) << name;
        EXPECT_FALSE(clip->streamed()) << name;
        EXPECT_EQ(clip->channels(), 1) << name;
    }
    for (const std::string& name : music) {
        auto clip = engine::AudioClips::Load(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_TRUE(clip->streamed()) << name;
        EXPECT_EQ(clip->channels(), 2) << name;
        EXPECT_GE(clip->length(), 30) << name;
    }

    SoundManager& manager = SoundManager::Create();
    Frames(1);
    // Plays both by name, so the lookup inside the manager is covered as well as the direct loads
    // above.
    manager.PlayMusic(clips.mainmenuBgMusic);
    manager.PlaySound(clips.buttonClick);
    Frames(1);
    EXPECT_GT(Rms(Render(30).left), 0.01);
    EXPECT_FALSE(Logged("Audio clip"));
}

}  // namespace
