/*
 * Drives the pause panel inside a loaded gameplay scene and checks what pausing does to the time
 * scale, the music and the adverts. The scene's builder makes a new panel at each load and has its
 * events written to the journal. The time scale is the state to follow: freezing a running game
 * saves it, resuming puts it back, and home and restart set it to 1 for the load.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AdHelper.h"
#include "game/ads/MyAdsManager.h"
#include "game/ads/PellarisSDK.h"
#include "game/boot/LoadingUI.h"
#include "game/common/SoundManager.h"
#include "game/data/GameSettings.h"
#include "game/ui/panels/PausePanelBuilder.h"
#include "game/ui/panels/PausePanelUI.h"
#include "tests/game/GameTestFixture.h"
#include "tests/game/ads/FakeAdNetwork.h"

using namespace engine;

namespace {

constexpr const char* kPlayedScene = "GamePlay Theme 1";
// Bullet time's pace: a game paused in slow motion.
constexpr float kSlowMotion = 0.35f;

// The pause panel in a gameplay scene of its own, with the sound manager, the loading
// screen and the ad managers surviving scene loads, and the menu to leave for.
class PausePanel : public GameTest {
protected:
    PausePanel() {
        // The fake network is installed and ready before the ad components are created below, so
        // they start against it.
        AdHelper::SetNetwork(&network);
        network.initialized = true;
        network.nativeReady = true;
        network.interstitialReady = true;
        engine->AddSystem<AudioSystem>(true);
        GameSettings::Unload();
        engine->scenes().Register("Menu", 1, [](Scene&) {});
        // Runs at each load of the scene, so the panel reference moves to the newest panel and
        // that panel gets its own journal listeners.
        engine->scenes().Register(kPlayedScene, 11, [this](Scene&) {
            panel = &BuildPausePanelUI(UiBuilder::MakeCanvas("HUD Canvas").rectTransform());
            panel->Events().onPause.AddListener([this] { journal.push_back("onPause"); });
            panel->Events().onResume.AddListener([this] { journal.push_back("onResume"); });
        });
        sound = &SoundManager::Create();
        GameObject& managers = GameObject::Create("Managers");
        DontDestroyOnLoad(managers);
        managers.AddComponent<PellarisSDK>();
        managers.AddComponent<MyAdsManager>();
        managers.AddComponent<LoadingUI>();
        SceneManager::LoadSceneAsync(kPlayedScene);
        // The load is asynchronous: the panel exists after these frames, not when the call
        // returns.
        Frames(2);
    }
    ~PausePanel() override {
        // The engine goes first, while the network its ad components use still exists. The network
        // is a member here and would otherwise die before the engine, which the base class holds.
        // The scale is reset last, because a paused panel writes its saved scale back as it is
        // destroyed.
        engine.reset();
        AdHelper::SetNetwork(nullptr);
        GameSettings::Unload();
        Time::SetTimeScale(1);
    }

    // Opened, and a frame on: its buttons are wired at its first start.
    void Pause() {
        panel->PauseGame();
        Frames(1);
    }
    // The reference turns false once the panel is destroyed, so a scene without a panel counts as
    // not shown.
    bool Shown() const { return panel && panel->gameObject().activeSelf(); }
    bool MusicMuted() const { return sound->musicSource->mute(); }
    // Counts the recorded calls that begin with the given text. Searching backwards from position
    // 0 can match at the start only, so whatever follows the name in a record makes no difference.
    int Asked(const std::string& call) const {
        int n = 0;
        for (const std::string& c : network.calls) n += c.rfind(call, 0) == 0;
        return n;
    }
    static std::string ActiveScene() {
        const Scene* active = SceneManager::GetActiveScene();
        return active ? active->name() : "";
    }

    FakeAdNetwork network;
    Ref<PausePanelUI> panel;
    Ref<SoundManager> sound;
};

TEST_F(PausePanel, PausingFreezesTheGameMutesTheMusicAndAsksForTheAdverts) {
    ASSERT_TRUE(panel);
    Pause();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(MusicMuted());
    EXPECT_EQ(journal, std::vector<std::string>{"onPause"});
    EXPECT_EQ(Asked("ShowNative"), 1);
    EXPECT_EQ(Asked("ShowInterstitial"), 1);

    panel->button_Resume->Press();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(MusicMuted());
    EXPECT_EQ(journal, (std::vector<std::string>{"onPause", "onResume"}));
}

TEST_F(PausePanel, TheCountDownsFreezeKeepsTheScaleFromBeforeItForTheResume) {
    Time::SetTimeScale(kSlowMotion);
    // Freezes the clock and saves 0.35 without opening the panel.
    panel->PauseTime();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(Shown());
    // The scale is 0 by now. Saving it again would overwrite 0.35 with 0, and the resume would
    // leave the game standing still.
    Pause();
    EXPECT_FLOAT_EQ(panel->pauseTime, kSlowMotion);
    panel->button_Resume->Press();
    EXPECT_FLOAT_EQ(Time::timeScale(), kSlowMotion) << "resumes in slow motion";
}

TEST_F(PausePanel, PausingAGameAlreadyAtZeroKeepsTheScaleSavedBefore) {
    Time::SetTimeScale(kSlowMotion);
    panel->PauseTime();
    Time::SetTimeScale(0);
    panel->PauseGame();
    EXPECT_FLOAT_EQ(panel->pauseTime, kSlowMotion);
}

TEST_F(PausePanel, AFirstPauseOverAFrozenGameStillResumesAtNormalSpeed) {
    // Nothing was saved before this freeze, so the resume has to fall back to 1 instead of
    // returning to 0.
    Time::SetTimeScale(0);
    Pause();
    panel->button_Resume->Press();
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(PausePanel, HomeRunsTheGameForTheLoadAndTheSceneGoingAwayRestoresTheSavedScale) {
    Time::SetTimeScale(kSlowMotion);
    Pause();
    panel->button_Home->Press();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(MusicMuted()) << "still paused until the scene goes";
    // Long enough for the load to end. The panel goes with its scene, and its going is what brings
    // back the 0.35 and the sound.
    Frames(10);
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_FALSE(panel);
    EXPECT_FLOAT_EQ(Time::timeScale(), kSlowMotion);
    EXPECT_FALSE(MusicMuted());
    EXPECT_FALSE(GameSettings::Instance().Selections().goToGarage);
}

TEST_F(PausePanel, GarageGoesToTheMenusGarageAndRestartReloadsThePlayedScene) {
    Pause();
    panel->button_Garage->Press();
    EXPECT_TRUE(GameSettings::Instance().Selections().goToGarage);
    EXPECT_EQ(GameSettings::Instance().Selections().fromScreen, "Pause");
    Frames(10);
    EXPECT_EQ(ActiveScene(), "Menu");

    SceneManager::LoadSceneAsync(kPlayedScene);
    Frames(2);
    ASSERT_TRUE(panel);
    Pause();
    panel->button_Restart->Press();
    // Checked before any frame runs: the press itself restarts the clock, not the load.
    EXPECT_EQ(Time::timeScale(), 1);
    Frames(10);
    EXPECT_EQ(ActiveScene(), kPlayedScene);
    EXPECT_TRUE(panel) << "a new panel in the reloaded scene";
    // The rebuilt panel starts closed, although the one before it was open when the scene was
    // reloaded.
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(PausePanel, WithAdvertsRemovedTheNativeAdvertIsStillAskedFor) {
    // The stored flag holds back the interstitial and leaves the native advert alone.
    Prefs::SetInt("iap_RemoveAds", 1);
    panel->PauseGame();
    EXPECT_EQ(Asked("ShowNative"), 1);
    EXPECT_EQ(Asked("ShowInterstitial"), 0);
}

}  // namespace
