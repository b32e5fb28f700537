/*
 * Drives the loading screen through scene loads, direct progress reports and its open and close
 * events, and checks what it shows. Two scenes are registered for this: one built over several
 * frames, so that progress can be read part of the way, and one whose object takes the screen over
 * as it starts. Some tests call LoadScene and step frames until the scene is active; others call
 * SetProgress or the activate and deactivate calls with no load at all. The screen is also
 * reachable through the static LoadingUI::instance, which the second scene's object relies on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMaterial.h"
#include "game/ads/UiAdPresentation.h"
#include "game/boot/LoadingScreenLayout.h"
#include "game/boot/LoadingUI.h"
#include "game/data/GameSettings.h"
#include "tests/game/GameTestFixture.h"

using engine::GameObject;
using engine::Routine;
using engine::SceneBuild;

namespace {

// A scene built in four batches, one a frame: its load reports 0.225, 0.45, 0.675, 0.9.
Routine BuildInQuarters(SceneBuild& build) {
    for (int i = 1; i <= 4; ++i) {
        GameObject::Create("Batch" + std::to_string(i));
        build.SetProgress(float(i) / 4);
        // Gives the frame back after each batch; without this all four would be built in one frame
        // and no progress in between could be read.
        co_await engine::NextFrame();
    }
}

// What the gameplay driver does: the scene it is in takes the loading screen over as it
// starts, to go on loading something else.
class TakesOverTheScreen : public engine::Component {
public:
    // Needs a registered screen, as the instance is dereferenced without a check.
    void Start() override { LoadingUI::instance->ActivateLoadingScreen(); }
};

class LoadingScreenTest : public GameTest {
protected:
    // The screen is held by reference, so it has to be built in the initializer list; the base
    // fixture is already constructed by then.
    LoadingScreenTest() : loading(LoadingScreenLayout::Build()) {
        engine->scenes().Register("Slow", 3, [](SceneBuild& b) { return BuildInQuarters(b); });
        engine->scenes().Register("Driven", 4, [](engine::Scene&) {
            GameObject::Create("Driver").AddComponent<TakesOverTheScreen>();
        });
    }

    bool Shown() const { return loading.container->gameObject().activeInHierarchy(); }
    std::string Percent() const { return loading.text_Progress->text(); }
    float Fill() const { return loading.image_LoadingBar->fillAmount; }
    // The title and picture are asked for their own flag, not the hierarchy's, so the answer holds
    // while the container is hidden.
    bool TitleShown() const { return loading.text_Title->gameObject().activeSelf(); }
    bool PictureShown() const { return loading.image_LoadingText->gameObject().activeSelf(); }

    // Frames until the active scene is name (at most limit frames), recording the
    // percentage read each frame while the screen is up.
    std::vector<std::string> FollowLoad(const std::string& name, int limit = 30) {
        std::vector<std::string> seen;
        for (int i = 0; i < limit; ++i) {
            // Read before the frame is stepped, so the first entry is the state the caller left.
            // An entry is added only while the screen is up.
            if (Shown()) seen.push_back(Percent());
            engine::Scene* active = engine::SceneManager::GetActiveScene();
            // Both conditions must hold, so a load that keeps the screen up never breaks out here
            // and runs all of its limit frames.
            if (active && active->name() == name && !Shown()) break;
            Frames(1);
        }
        return seen;
    }

    LoadingUI& loading;
};

TEST(LoadingUIFormat, PercentagesAreWholeWithTwoDigitsAndNeverAbove100) {
    struct Case {
        float progress;
        const char* text;
    };
    // 0.999 is 99.9 percent and reads 100%, so the text rounds instead of cutting off. Values
    // outside 0 to 1 go to the nearer end, and NaN reads as 00%.
    const Case cases[] = {
        {0, "00%"},     {0.05f, "05%"},   {0.45f / 0.9f, "50%"},
        {0.5f, "50%"},  {0.999f, "100%"}, {1, "100%"},
        {1.7f, "100%"}, {-0.3f, "00%"},   {std::numeric_limits<float>::quiet_NaN(), "00%"}};
    for (const Case& c : cases)
        EXPECT_EQ(LoadingUI::FormatProgress(c.progress), c.text) << c.progress;
}

TEST_F(LoadingScreenTest, ALoadByNameShowsProgressFromTheLoadThenHidesWhenTheSceneIsIn) {
    Frames(1);
    loading.LoadScene("Slow", true, LoadingUI::kDefaultTitle);
    EXPECT_TRUE(Shown()) << "the overlay is up in the call itself";
    EXPECT_EQ(Percent(), "00%");
    EXPECT_EQ(loading.text_Title->text(), "Loading...");

    // The second batch reports 0.45 of the load: half of the way to 0.9.
    Frames(2);
    EXPECT_EQ(Percent(), "50%");
    EXPECT_FLOAT_EQ(Fill(), 0.5f);

    std::vector<std::string> seen = FollowLoad("Slow");
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "Slow");
    EXPECT_FALSE(Shown());
    // stoi stops at the percent sign, so "50%" gives 50.
    for (const std::string& p : seen) EXPECT_LE(std::stoi(p), 100) << p;
    // The load's last report, 0.9, counts as full: 0.9 / 0.9 is 1.
    EXPECT_EQ(seen.back(), "100%");
    // The reset form, which no progress report writes.
    EXPECT_EQ(Percent(), "0.0%");
    EXPECT_EQ(loading.text_Title->text(), "");
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_FALSE(loading.loadingCompleteInvoked);

    // It outlives the load it ran, and keeps its place above the game and below adverts.
    ASSERT_TRUE(LoadingUI::instance);
    EXPECT_EQ(LoadingUI::instance.TryGet(), &loading);
    const int order = loading.GetComponent<engine::Canvas>()->sortingOrder;
    EXPECT_GT(order, 0);
    EXPECT_LT(order, UiAdPresentation::kSortingOrder);
}

TEST_F(LoadingScreenTest, ALoadByIndexThatKeepsTheScreenLeavesItUpAndFull) {
    Frames(1);
    loading.LoadScene(3, false, "Next level");
    // Index 3 is the one "Slow" is registered under. The screen stays up, so all eight frames run,
    // enough for the four batches and the switch of scene.
    FollowLoad("Slow", 8);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "Slow");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Percent(), "100%");
    EXPECT_EQ(loading.text_Title->text(), "Next level");
}

TEST_F(LoadingScreenTest, AnUnknownSceneLeavesTheOverlayUp) {
    Frames(1);
    loading.LoadScene("Nowhere", true, LoadingUI::kDefaultTitle);
    // Thirty frames go by to show that nothing lowers the overlay later, once the load has failed.
    Frames(30);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Logged("Nowhere"));
}

TEST_F(LoadingScreenTest, ASceneThatTakesTheScreenOverHidesItItself) {
    Frames(1);
    int closes = 0;
    loading.Events().onLoadingPanelClose.AddListener([&] { ++closes; });
    // Hiding is asked for here, yet the driver's own ActivateLoadingScreen during the load cancels
    // it: the overlay stays until someone calls DeactivateLoadingScreen.
    loading.LoadScene("Driven", true, LoadingUI::kDefaultTitle);
    Frames(10);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "Driven");
    EXPECT_TRUE(Shown()) << "the driver still loads; the run must not show half-built";
    EXPECT_EQ(closes, 0);
    loading.DeactivateLoadingScreen();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(closes, 1);
}

TEST_F(LoadingScreenTest, AnEmptyTitleShowsThePictureInstead) {
    loading.SetProgress(0.3f, "");
    EXPECT_FALSE(TitleShown());
    EXPECT_TRUE(PictureShown());
    loading.SetProgress(0.4f, "Loading...");
    EXPECT_TRUE(TitleShown());
    EXPECT_FALSE(PictureShown());
}

TEST_F(LoadingScreenTest, ProgressOutsideTheRangeIsClamped) {
    loading.SetProgress(2.5f, "Loading...");
    EXPECT_EQ(Percent(), "100%");
    EXPECT_EQ(Fill(), 1.0f);
    loading.SetProgress(-1, "Loading...");
    EXPECT_EQ(Percent(), "00%");
    EXPECT_EQ(Fill(), 0.0f);
}

TEST_F(LoadingScreenTest, LoadingCompleteIsRaisedOncePerCycleAndDropsItsListeners) {
    int completes = 0;
    loading.Events().onLoadingComplete.AddListener([&] { ++completes; });
    loading.SetProgress(0.99f, "Loading...");
    EXPECT_EQ(completes, 0);
    // Only the first full report raises the event; the two after it must add nothing.
    for (int i = 0; i < 3; ++i) loading.SetProgress(1, "Loading...");
    EXPECT_EQ(completes, 1) << "the bar stays full for several frames";
    EXPECT_EQ(loading.Events().onLoadingComplete.listenerCount(), 0u);

    // A listener added for the next cycle hears only that cycle.
    loading.DeactivateLoadingScreen();
    // Adding 10 instead of 1 tells the listeners apart: 1 + 10 is 11, while a first listener still
    // attached would make it 12. Deactivating is what lets a full bar raise the event again.
    loading.Events().onLoadingComplete.AddListener([&] { completes += 10; });
    loading.SetProgress(1, "Loading...");
    EXPECT_EQ(completes, 11);
}

TEST_F(LoadingScreenTest, OpenAndCloseEventsAreOneShotForCodeAndContentListeners) {
    int opens = 0, closes = 0;
    LoadingUI::Event& events = loading.Events();
    events.onLoadingPanelOpen.AddListener([&] { ++opens; });
    // An empty binding is enough here, since only its removal is checked, through the listener
    // count.
    events.onLoadingPanelOpen.AddBinding({});
    events.onLoadingPanelClose.AddListener([&] { ++closes; });
    loading.ActivateLoadingScreen();
    EXPECT_TRUE(Shown());
    // The first call dropped the listeners, so a second one finds none to tell and the count stays
    // at 1.
    loading.ActivateLoadingScreen();
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(events.onLoadingPanelOpen.listenerCount(), 0u) << "bindings go with the raise too";
    loading.DeactivateLoadingScreen();
    loading.DeactivateLoadingScreen();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Shown());
}

TEST_F(LoadingScreenTest, TheShineSweepsInScaledTimeAndWraps) {
    ASSERT_EQ(loading.uiShine.size(), 1u);
    ASSERT_EQ(loading.speed.size(), 1u);
    const LoadingUI::UIShineMaterial& shine = loading.uiShine[0];
    // One sweep takes 1 / speed seconds. At a speed of 1, for example, 1.25 s is one whole sweep
    // and a quarter of the next, which leaves the shine near 0.25.
    RunFor(1.0 / shine.speed + 0.25);
    const float location = shine.mat->GetFloat(engine::UiMaterial::kShineLocation, -1);
    // The screen's speed list holds the current location of each shine, not its rate; the rate is
    // in the shine entry.
    EXPECT_EQ(location, loading.speed[0]);
    EXPECT_GE(location, 0.0f);
    EXPECT_LT(location, 0.5f) << "past one whole sweep it starts again from the left";

    // Frames still run at scale 0, so an unchanged location shows that the sweep follows scaled
    // time.
    engine::Time::SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(shine.mat->GetFloat(engine::UiMaterial::kShineLocation, -1), location);
    engine::Time::SetTimeScale(1);
}

TEST_F(LoadingScreenTest, QuittingClearsTheRunCounters) {
    // The counters live in the GameSettings singleton, so each one is given a value other than its
    // cleared one first.
    GamePlayVariables& run = GameSettings::Instance().GameplayVariables();
    GameObject& checkPoint = GameObject::Create("CheckPoint");
    run.coins = 120;
    run.bottels = 3;
    run.magnets = 2;
    run.gift = 1;
    run.deathTriggerCount = 2;
    run.garageVisited = true;
    run.checkPoint = &checkPoint.transform();

    // Quit comes first so that Run ends instead of looping; the counters are read once it has
    // returned.
    engine->Quit();
    engine->Run();
    EXPECT_EQ(run.coins, 0);
    EXPECT_EQ(run.bottels, 0);
    EXPECT_EQ(run.magnets, 0);
    EXPECT_EQ(run.gift, 0);
    EXPECT_EQ(run.deathTriggerCount, 0);
    EXPECT_FALSE(run.garageVisited);
    EXPECT_FALSE(run.checkPoint);
}

TEST_F(LoadingScreenTest, TheLastScreenMadeIsTheRegisteredOne) {
    // The first screen still exists at this point, so the later one must replace it in the static,
    // not wait for it to go.
    LoadingUI& second = LoadingScreenLayout::Build();
    EXPECT_EQ(LoadingUI::instance.TryGet(), &second);
}

}  // namespace
