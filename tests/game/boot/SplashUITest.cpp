/*
 * Runs the splash against a fake advert network: the first-launch reset, the wait, the request for
 * the app-open advert, its showing and the menu load. The fake records its calls by name, and the
 * tests step frames and compare that record with the game clock to learn when each call came. The
 * loading screen and the ad manager are made only by the tests that want them, so that the splash
 * can also run without either. The network is handed over through a static setter, so the fixture
 * withdraws it afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "game/ads/AdHelper.h"
#include "game/ads/PellarisSDK.h"
#include "game/boot/LoadingScreenLayout.h"
#include "game/boot/LoadingUI.h"
#include "game/boot/SplashUI.h"
#include "game/data/GameSettings.h"
#include "game/data/PrefKeys.h"
#include "tests/game/GameTestFixture.h"
#include "tests/game/ads/FakeAdNetwork.h"

using engine::GameObject;
using engine::Prefs;

namespace {

// The splash over a network the test drives by hand, with a menu scene to load.
class Splash : public GameTest {
protected:
    Splash() {
        AdHelper::SetNetwork(&network);
        engine->scenes().Register(SplashUI::kMenuScene, 1,
                                  [](engine::Scene&) { GameObject::Create("Menu Root"); });
    }
    ~Splash() override {
        // The engine belongs to the base class and would outlive the network member, so it is torn
        // down here while its objects can still reach the network.
        engine.reset();
        AdHelper::SetNetwork(nullptr);
    }

    SplashUI& MakeSplash() {
        GameObject& root = GameObject::Create("Splash");
        animation = &GameObject::Create("loadingAnimation", &root.transform());
        // Hidden first, so that finding it active later proves the splash turned it on.
        animation->SetActive(false);
        SplashUI& splash = root.AddComponent<SplashUI>();
        splash.loadingAnimation = animation;
        return splash;
    }
    void MakeAdManager() {
        network.initialized = true;
        GameObject::Create("Pellaris SDK").AddComponent<PellarisSDK>();
        // Drops the calls made while the manager was being added, leaving the record for what
        // follows.
        network.calls.clear();
    }
    bool InMenu() const {
        engine::Scene* active = engine::SceneManager::GetActiveScene();
        return active && active->name() == SplashUI::kMenuScene;
    }
    // Frames until the network is asked for call or seconds of game time have passed; the
    // game time of the ask.
    std::optional<double> TimeOf(const std::string& call, double seconds) {
        const double until = engine::Time::time() + seconds;
        while (engine::Time::time() < until) {
            // Cleared before every frame, so a match belongs to the frame just run. Earlier calls
            // are lost, so a test must look for calls in the order they come; after a match the
            // record still holds that frame's calls.
            network.calls.clear();
            Frames(1);
            for (const std::string& c : network.calls)
                if (c == call) return engine::Time::time();
        }
        return std::nullopt;
    }

    FakeAdNetwork network;
    engine::Ref<GameObject> animation;
};

TEST_F(Splash, TheFirstLaunchResetsTheSelectionsOnceAndRemembersIt) {
    struct Case {
        std::optional<int> stored;
        bool resets;
    };
    // An absent flag and a stored 0 both mean a first launch; any other value, even 2 or -1, keeps
    // the selections and is itself left alone.
    const Case cases[] = {{std::nullopt, true}, {0, true}, {1, false}, {2, false}, {-1, false}};
    for (const Case& c : cases) {
        store = engine::PreferenceStore::OpenInMemory();
        Prefs::Use(store.get());
        if (c.stored) Prefs::SetInt(PrefKeys::DBInitialized, *c.stored);
        Prefs::SetInt(PrefKeys::LevelNo, 4);
        Prefs::SetInt(PrefKeys::VehicleId, 3);
        // Coins are in a singleton that a new store does not reset, so they are set again for each
        // case.
        GameSettings::Instance().GameplayVariables().coins = 55;

        MakeSplash();
        Frames(1);
        const std::string label = c.stored ? std::to_string(*c.stored) : "absent";
        EXPECT_EQ(Prefs::GetInt(PrefKeys::LevelNo, 0), c.resets ? 1 : 4) << label;
        EXPECT_EQ(Prefs::GetInt(PrefKeys::VehicleId, 0), c.resets ? 1 : 3) << label;
        EXPECT_EQ(GameSettings::Instance().GameplayVariables().coins, c.resets ? 0 : 55) << label;
        // The stored value is dereferenced only when no reset is expected, and the absent case
        // does expect one.
        EXPECT_EQ(Prefs::GetInt(PrefKeys::DBInitialized, 0), c.resets ? 1 : *c.stored) << label;
    }
    // The second launch of a fresh install keeps what the player chose since.
    store = engine::PreferenceStore::OpenInMemory();
    Prefs::Use(store.get());
    MakeSplash();
    Frames(1);
    Prefs::SetInt(PrefKeys::LevelNo, 2);
    // Same store as before: the first splash left the flag at 1, so this one must leave level 2
    // alone.
    MakeSplash();
    Frames(1);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::LevelNo, 0), 2);
}

TEST_F(Splash, ItWaitsEightSecondsAsksForTheAppOpenAdvertShowsItASecondLaterThenLoadsTheMenu) {
    LoadingScreenLayout::Build();
    MakeAdManager();
    MakeSplash();
    Frames(1);
    EXPECT_TRUE(animation->activeSelf()) << "the animation shows from the start";

    const double start = engine::Time::time();
    std::optional<double> load = TimeOf("LoadAppOpenAd", 12);
    ASSERT_TRUE(load);
    // The margin allows for the clock being read only between whole frames.
    EXPECT_NEAR(*load - start, SplashUI::kSplashSeconds, 0.05);
    EXPECT_FALSE(InMenu());

    // Made ready only after the request, as a real network would answer, and before the pause for
    // the advert runs out.
    network.openAdReady = true;
    std::optional<double> show = TimeOf("ShowAppOpenAd", 3);
    ASSERT_TRUE(show);
    EXPECT_NEAR(*show - *load, SplashUI::kOpenAdSeconds, 0.05);
    // The load starts in the same frame as the show.
    LoadingUI& loading = *LoadingUI::instance;
    EXPECT_TRUE(loading.container->gameObject().activeSelf());
    EXPECT_EQ(loading.text_Title->text(), "Loading...");

    Frames(5);
    EXPECT_TRUE(InMenu());
    EXPECT_FALSE(loading.container->gameObject().activeSelf()) << "hidden once the menu is in";
}

TEST_F(Splash, NoAppOpenAdvertInTimeAsksForOneAndTheMenuLoadsAnyway) {
    LoadingScreenLayout::Build();
    MakeAdManager();
    MakeSplash();
    // Goes just past the first request, which the search below then clears, so what it finds is a
    // second one.
    RunFor(SplashUI::kSplashSeconds + 0.1);
    std::optional<double> again = TimeOf("LoadAppOpenAd", 2);
    EXPECT_TRUE(again) << "the show finds none ready and requests a load";
    Frames(5);
    EXPECT_TRUE(InMenu());
    // The record was last cleared before the frame of the second request, so this covers that
    // frame and the five after it.
    EXPECT_FALSE(std::count(network.calls.begin(), network.calls.end(), "ShowAppOpenAd"));
}

TEST_F(Splash, WithoutTheLoadingScreenOrTheAdManagerTheMenuStillLoads) {
    MakeSplash();
    // Covers both pauses in full, and the frames after it let the scene load finish.
    RunFor(SplashUI::kSplashSeconds + SplashUI::kOpenAdSeconds + 0.1);
    Frames(3);
    EXPECT_TRUE(InMenu());
    EXPECT_TRUE(Logged("SplashUI: no ad manager"));
    EXPECT_TRUE(Logged("SplashUI: no loading screen"));
}

}  // namespace
