/*
 * Opens the level-complete and level-failed panels in a played scene and checks what they pay, how
 * they move the selection and where their buttons lead. Opening does the work: both panels pay the
 * run into the wallet, and the complete panel also advances the level, so modes, selection and run
 * counters must be set first. Rewarded offers pass through the controller's question to a fake
 * network whose callbacks the tests call by hand, and the grant follows a little later. Count-ups
 * are display only: the payment is stored before they begin.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AdHelper.h"
#include "game/ads/MyAdsManager.h"
#include "game/ads/PellarisSDK.h"
#include "game/boot/LoadingUI.h"
#include "game/data/GameSettings.h"
#include "game/data/LevelProgression.h"
#include "game/data/PrefKeys.h"
#include "game/data/VirtualCurrency.h"
#include "game/gameplay/ControllerManager.h"
#include "game/ui/panels/AdDialogueBuilders.h"
#include "game/ui/panels/AdLoadingUI.h"
#include "game/ui/panels/LevelCompleteUI.h"
#include "game/ui/panels/LevelFailedUI.h"
#include "game/ui/panels/ResultPanelBuilders.h"
#include "game/ui/panels/RewardAdWait.h"
#include "tests/game/GameTestFixture.h"
#include "tests/game/ads/FakeAdNetwork.h"

using namespace engine;

namespace {

constexpr const char* kPlayedScene = "GamePlay Theme 1";
constexpr int kPlayedIndex = 11;

// The part of a mode that the cases vary; SetModes fills in the rest.
struct ModeShape {
    int totalLevels;
    bool comingSoon;
};

// The result panels as the Controller scene holds them, in a gameplay scene of their own:
// the controller's coin label, advert question and rewarded dialogue, the wallet, the
// loading screen and the ad managers (over a network the test answers by hand) surviving
// scene loads, and scenes for every place a button leads to.
class ResultPanels : public GameTest {
protected:
    ResultPanels() {
        AdHelper::SetNetwork(&network);
        network.initialized = true;
        network.rewardReady = true;
        GameSettings::Unload();
        settings = &GameSettings::Instance();
        PlayerConfiguration& config = settings->Configuration().playerConfig;
        // The payments expected below rest on these two values: 37 coins and two gifts make 500 +
        // 2 * 100 + 37 = 737.
        config.levelCompleteBonus = 500;
        config.coinsPerGiftPickup = 100;
        // Fast enough for the count-up to 737 to be over within the 60 frames the tests give it.
        settings->Configuration().settingsConfig.scoreCalculationSpeed = 25;
        // With the wallet marked as initialised, the balance starts at 0, and the expected sums
        // need no opening amount.
        Prefs::SetInt(PrefKeys::CurrencyInitialized, 1);

        // The first letter picks the build index: 1 for the menu, 12 for the second theme.
        for (const char* name : {"GamePlay Theme 2", "Menu"})
            engine->scenes().Register(name, name[0] == 'M' ? 1 : 12, [](Scene&) {});
        // The scene is rebuilt at each load, so after a restart the fixture's references point at
        // the new panels.
        engine->scenes().Register(kPlayedScene, kPlayedIndex, [this](Scene&) { BuildScene(); });

        GameObject& managers = GameObject::Create("Managers");
        DontDestroyOnLoad(managers);
        managers.AddComponent<VirtualCurrency>();
        managers.AddComponent<PellarisSDK>();
        managers.AddComponent<MyAdsManager>();
        loading = &managers.AddComponent<LoadingUI>();
        // Modes and selection are in place before the scene loads. Tests change them later, but
        // before they open a panel.
        SetModes({{10, false}, {10, false}});
        Select(1, 1);
        SceneManager::LoadSceneAsync(kPlayedScene);
        Frames(2);
    }
    ~ResultPanels() override {
        // The engine is destroyed while the network and the settings still exist, since its
        // components use both. The network is a member and would otherwise go before the engine
        // held by the base class. The controller reference is static and outlives the fixture
        // unless it is cleared.
        engine.reset();
        AdHelper::SetNetwork(nullptr);
        ControllerManager::instance.Reset();
        GameSettings::Unload();
        Time::SetTimeScale(1);
    }

    // Both panels are built inactive, so a load pays and advances nothing until a test opens one
    // of them.
    void BuildScene() {
        RectTransform& hud = UiBuilder::MakeCanvas("HUD Canvas").rectTransform();
        complete = &BuildLevelCompleteUI(hud);
        failed = &BuildLevelFailedUI(hud);
        GameObject& object = GameObject::Create("[Controller Manager]");
        // Never woken: the panels only read its references.
        object.SetActive(false);
        ControllerManager& c = object.AddComponent<ControllerManager>();
        c.ui.text_Coins = UiBuilder().Label(hud, "text_Coins", "0");
        AdConfirmationParts question = BuildAdConfirmationPanel(hud);
        c.adConfirmationPanel = question.panel;
        c.adYesButton = question.yes;
        c.adText = question.text;
        c.ui.reward = BuildRewardAdWait(hud);
        adWait = &BuildAdLoadingUI(hud);
        // The static instance has to follow each load, as the controller of the scene before is
        // destroyed with it.
        ControllerManager::instance = &c;
        controller = &c;
    }

    // Replaces the whole mode list. Ids count from 1 while the list counts from 0, so mode 2 sits
    // at index 1. The first mode alone is open from the start, which leaves any other to be
    // unlocked by play.
    void SetModes(const std::vector<ModeShape>& shapes) {
        auto& modes = settings->Configuration().levelsConfig.modesDetail;
        modes.clear();
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            LevelsConfiguration::ModeDetail mode;
            mode.id = int(i) + 1;
            mode.name = "Mode " + std::to_string(i + 1);
            mode.unlockedByDefault = i == 0;
            mode.totalLevels = shapes[i].totalLevels;
            mode.isComingSoon = shapes[i].comingSoon;
            modes.push_back(mode);
        }
    }
    void Select(int mode, int level) {
        settings->Selections().level.SetModeNo(mode);
        settings->Selections().level.SetLevelNo(level);
    }
    int ModeNo() { return settings->Selections().level.ModeNo(); }
    int LevelNo() { return settings->Selections().level.LevelNo(); }
    GamePlayVariables& Run() { return settings->GameplayVariables(); }
    static int Coins() { return VirtualCurrency::GetCurrency(CurrencyType::Coin); }
    // A label that was never bound reads "(none)", which a failed comparison can tell from an
    // empty one.
    static std::string Shown(const Ref<Text>& text) { return text ? text->text() : "(none)"; }
    static std::string ActiveScene() {
        const Scene* active = SceneManager::GetActiveScene();
        return active ? active->name() : "";
    }
    // Activating the panel starts its work, and the frame lets its first start and routines run.
    // Each call on a hidden panel is a new showing, with a new payment.
    void Open(ResultPanelUI& panel) {
        panel.gameObject().SetActive(true);
        Frames(1);
    }
    // Until the scene loads are over (they are quick: the scenes are empty).
    void Settle() { Frames(10); }
    // The panel's advert button, then "yes" on the question, then the advert to its end.
    void WatchOffer(const Ref<Button>& offer) {
        offer->Press();
        // A failed ASSERT returns from this helper alone; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(controller->adConfirmationPanel->activeSelf());
        controller->adYesButton->Press();
        Frames(1);
        ASSERT_TRUE(network.rewardShow) << "no rewarded advert was shown";
        // Earned first and closed second, as for an advert watched to its end. The grant does not
        // come inside these calls, so callers run the clock for 0.6 seconds before they look at
        // the result.
        network.rewardShow->onUserEarnedReward();
        network.rewardShow->onClose();
    }

    FakeAdNetwork network;
    GameSettings* settings = nullptr;
    Ref<LoadingUI> loading;
    Ref<LevelCompleteUI> complete;
    Ref<LevelFailedUI> failed;
    Ref<ControllerManager> controller;
    Ref<AdLoadingUI> adWait;
};

// Where completing (or skipping) a level leads: the selection, the flags stored and the
// scene of the next ride.
struct AdvanceCase {
    std::string name;
    std::vector<ModeShape> modes;
    int mode, level;
    // Flags set to 1 before the panel opens, for cases where something is already unlocked.
    std::vector<std::string> storedBefore;
    int nextMode;
    int nextLevel;  // 0: drawn from the played mode's levels
    // Keys that must hold 1 afterwards, and below them the keys that must not exist at all.
    std::vector<std::string> stored;
    std::vector<std::string> notStored;
};
// googletest finds this by its name and prints the case's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const AdvanceCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs the same table of cases through both ways of moving on, so completing and skipping cannot
// drift apart.
class LevelAdvance : public ResultPanels, public ::testing::WithParamInterface<AdvanceCase> {
protected:
    void Check(const std::string& sceneOfNextRide) {
        const AdvanceCase& c = GetParam();
        EXPECT_EQ(ModeNo(), c.nextMode);
        // A drawn level differs from run to run, so just its range is checked. The limit is that
        // of the played mode, found at mode - 1 because modes count from 1.
        if (c.nextLevel)
            EXPECT_EQ(LevelNo(), c.nextLevel);
        else
            EXPECT_TRUE(LevelNo() >= 1 && LevelNo() <= c.modes[c.mode - 1].totalLevels)
                << LevelNo();
        for (const std::string& key : c.stored) EXPECT_EQ(Prefs::GetInt(key, 0), 1) << key;
        // Asks for the key and not its value, so that even a stored 0 fails.
        for (const std::string& key : c.notStored) EXPECT_FALSE(Prefs::HasKey(key)) << key;
        // The scene follows from the mode alone; the levels of a mode share it.
        EXPECT_EQ(sceneOfNextRide, "GamePlay Theme " + std::to_string(c.nextMode));
    }
    // Has to run before a panel opens, because the advance reads the modes, the stored flags and
    // the selection at that moment.
    void Arrange() {
        const AdvanceCase& c = GetParam();
        SetModes(c.modes);
        for (const std::string& key : c.storedBefore) Prefs::SetInt(key, 1);
        Select(c.mode, c.level);
    }
};

TEST_P(LevelAdvance, CompletingMovesTheSelectionOnAndPaysTheRun) {
    Arrange();
    Run().coins = 37;
    Open(*complete);
    // The panel keeps the level that was played, while the selection has already moved on to the
    // next one.
    EXPECT_EQ(complete->playedModeIndex, GetParam().mode);
    EXPECT_EQ(complete->playedLevelIndex, GetParam().level);
    // The scene is chosen as the panel opens, so it can be checked without pressing the button.
    Check(complete->sceneToLoadOnNextClick);
    // 500 for the level and the 37 coins picked up, with no gifts.
    EXPECT_EQ(Coins(), 537);
}

TEST_P(LevelAdvance, ASkipGrantedOnTheFailedPanelMovesOnTheSameWay) {
    Arrange();
    Open(*failed);
    EXPECT_EQ(ModeNo(), GetParam().mode) << "the failed panel alone moves nothing";
    EXPECT_EQ(LevelNo(), GetParam().level);
    WatchOffer(failed->button_SkipLevel);
    // The grant arrives half a second after the reward; the extra tenth keeps the check clear of
    // that edge.
    RunFor(0.6);
    Settle();
    // The skip leaves at once for the scene of the level it reached.
    Check(ActiveScene());
}

// A key such as "M1_L4" stands for level 4 of mode 1 and "M2" for the whole mode. Level 3 of 10
// leads to level 4. Level 3 of 3 leads to level 1 of mode 2, storing both the mode and the level.
// Where no playable mode follows, the mode stays, a level is drawn and nothing is stored. The last
// argument names each test after its case, so those names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, LevelAdvance,
    ::testing::Values(
        AdvanceCase{"MiddleOfAMode", {{10, false}, {10, false}}, 1, 3, {}, 1, 4, {"M1_L4"}, {"M2"}},
        AdvanceCase{"LastLevelOfAModeUnlocksTheNextMode",
                    {{3, false}, {2, false}},
                    1,
                    3,
                    {},
                    2,
                    1,
                    {"M2", "M2_L1"},
                    {}},
        AdvanceCase{"LastLevelOfTheLastMode",
                    {{3, false}, {2, false}},
                    2,
                    2,
                    {},
                    2,
                    0,
                    {},
                    {"M2_L1", "M2_L2"}},
        // A next mode that is only announced has no scene: the modes end before it.
        AdvanceCase{"NextModeComingSoon",
                    {{3, false}, {0, true}},
                    1,
                    3,
                    {},
                    1,
                    0,
                    {},
                    {"M2", "M2_L1", "M1_L1", "M1_L2", "M1_L3"}},
        AdvanceCase{
            "NextModeWithoutLevels", {{3, false}, {0, false}}, 1, 3, {}, 1, 0, {}, {"M2", "M2_L1"}},
        AdvanceCase{"NextLevelAlreadyUnlocked",
                    {{10, false}, {10, false}},
                    1,
                    5,
                    {"M1_L6", "M2"},
                    1,
                    6,
                    {"M1_L6", "M2"},
                    {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ResultPanels, AComingSoonModeAfterTheLastPlayableOneIsNeverUnlocked) {
    // A separate settings object takes the changes, so the shared one keeps its modes. The stored
    // flags are still common to both, which is why the key is checked as well.
    GameSettings local;
    local.Configuration().levelsConfig.modesDetail =
        settings->Configuration().levelsConfig.modesDetail;
    auto& modes = local.Configuration().levelsConfig.modesDetail;
    modes[0].totalLevels = 2;
    modes[1].isComingSoon = true;
    int drawn = 0;
    // Level 2 of 2 is the last, and the next mode cannot be entered, so a level is drawn. Passing
    // the draw in makes the result certain. Its bounds are 1 and 2 with both ends included, and it
    // must be called just once.
    ASSERT_TRUE(LevelProgression::Advance(local, 1, 2, [&](int min, int max) {
        ++drawn;
        EXPECT_EQ(min, 1);
        EXPECT_EQ(max, 2);
        return 2;
    }));
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(local.Selections().level.ModeNo(), 1);
    EXPECT_EQ(local.Selections().level.LevelNo(), 2);
    EXPECT_FALSE(Prefs::HasKey("M2"));
    // Reads the local list through the reference taken above, so it sees what the advance did to
    // it.
    EXPECT_FALSE(modes[1].unlocked);
}

TEST_F(ResultPanels, ThirtySevenCoinsAndTwoGiftsPay737AndTheDoubleRewardBrings1437) {
    Run().coins = 37;
    Run().gift = 2;
    Prefs::SetInt(PrefKeys::Coin, 1000);
    Open(*complete);
    // The complete panel's reward is the bonus and the gifts, 500 + 2 * 100 = 700. The 37 run
    // coins are paid on top and are not doubled.
    EXPECT_EQ(complete->coinsReward, 700);
    EXPECT_EQ(Coins(), 1737) << "paid as the panel opens, stored at once";
    EXPECT_EQ(Shown(complete->text_DoubleReward), "1400");
    Frames(60);
    EXPECT_EQ(Shown(complete->text_Reward), "700");
    EXPECT_EQ(Shown(complete->text_TimeElapsed), "0:0.0");
    EXPECT_EQ(Shown(controller->ui.text_Coins), "1737");
    EXPECT_EQ(Run().coins, 0) << "the run's counters are cleared once shown";
    EXPECT_EQ(Run().gift, 0);

    // The offer adds the 700 a second time. From 1000 coins the wallet goes to 1737 and then to
    // 2437, which is 1000 + 37 + 2 * 700.
    WatchOffer(complete->button_DoubleReward);
    EXPECT_FALSE(controller->adConfirmationPanel->activeSelf());
    EXPECT_EQ(controller->adText->text(), LevelCompleteUI::kDoubleRewardText);
    RunFor(0.6);
    EXPECT_EQ(Coins(), 1000 + 1437);
    EXPECT_EQ(Shown(complete->text_Reward), "1400");
    EXPECT_EQ(Shown(complete->text_TotalReward), "2437");
    EXPECT_EQ(Shown(controller->ui.text_Coins), "2437");
    // The offer can be taken once per showing, so its button goes when the reward is paid.
    EXPECT_FALSE(complete->button_DoubleReward->gameObject().activeSelf());
    // The total's count-up, slower than the advert here, no longer runs over the result.
    Frames(120);
    EXPECT_EQ(Shown(complete->text_TotalReward), "2437");
}

TEST_F(ResultPanels, TheFailedPanelPaysTheCoinsWithTheSameBonusAndCountsThemUp) {
    Run().coins = 37;
    Run().gift = 2;
    Run().minute = 1;
    Run().seconds = 5;
    Run().miliseconds = 42;
    Select(1, 4);
    Open(*failed);
    // Unlike the complete panel, this one counts the run's coins into its reward: 500 + 200 + 37 =
    // 737.
    EXPECT_EQ(failed->coinsReward, 737);
    EXPECT_EQ(Coins(), 737);
    Frames(60);
    EXPECT_EQ(Shown(failed->text_Reward), "737");
    // Minutes, seconds and the last part are joined without padding, so 5 seconds read "5" and not
    // "05".
    EXPECT_EQ(Shown(failed->text_TimeElapsed), "1:5.42");
    // Failing leaves the selection on the played level and unlocks nothing.
    EXPECT_EQ(ModeNo(), 1);
    EXPECT_EQ(LevelNo(), 4);
    EXPECT_FALSE(Prefs::HasKey("M1_L5"));
}

TEST_F(ResultPanels, ShowingAPanelAgainAdvancesAndPaysAgain) {
    Select(1, 2);
    Open(*complete);
    // Hiding and showing repeats the whole opening: the level goes from 2 to 3 to 4, and two
    // bonuses of 500 make 1000.
    complete->gameObject().SetActive(false);
    Open(*complete);
    EXPECT_EQ(LevelNo(), 4);
    EXPECT_EQ(Coins(), 1000);
}

TEST_F(ResultPanels, RestartPlaysTheSameLevelAgainAndKeepsTheNextOneUnlocked) {
    Select(1, 5);
    Open(*complete);
    ASSERT_EQ(LevelNo(), 6);
    complete->button_Restart->Press();
    // Opening moved the selection on to 6. Restart puts back the level the panel remembers, and
    // the flag already stored for level 6 stays.
    EXPECT_EQ(LevelNo(), 5);
    EXPECT_EQ(Prefs::GetInt("M1_L6", 0), 1);
    Settle();
    EXPECT_EQ(ActiveScene(), kPlayedScene);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), kPlayedIndex);
}

// Where home and garage lead, with and without adverts.
struct LeaveCase {
    std::string name;
    // The flags choose the panel, the button, whether adverts were bought off and whether the
    // advert wait dialogue exists.
    bool failedPanel;
    bool garage;
    bool adsRemoved;
    bool adWaitPanel;
    std::string scene;  // after the buttons's way out
    std::string fromScreen;
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LeavingTheResults : public ResultPanels, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTheResults, HomeAndGarageGoToTheMenuKeepingTheAdvancedSelection) {
    const LeaveCase& c = GetParam();
    if (c.adsRemoved) Prefs::SetInt(PrefKeys::RemoveAds, 1);
    // Takes the wait dialogue out of the scene before the panel opens, so the way home through it
    // is closed.
    if (!c.adWaitPanel) Destroy(adWait->gameObject());
    Select(1, 2);
    // The conditional needs one common type, hence the casts to the shared base class.
    ResultPanelUI& panel = c.failedPanel ? static_cast<ResultPanelUI&>(*failed)
                                         : static_cast<ResultPanelUI&>(*complete);
    Open(panel);
    (c.garage ? panel.button_Garage : panel.button_Home)->Press();
    Settle();
    EXPECT_EQ(ActiveScene(), c.scene);
    EXPECT_EQ(settings->Selections().goToGarage, c.garage);
    EXPECT_EQ(settings->Selections().fromScreen, c.fromScreen);
    // The complete panel had already moved from 2 to 3 when the button was pressed, and leaving
    // keeps that. The failed panel never moved.
    EXPECT_EQ(LevelNo(), c.failedPanel ? 2 : 3);
}

// With adverts on, home goes by way of the wait dialogue: without it the player stays in the
// played scene. With adverts removed, home needs no dialogue. Garage reaches the menu and notes
// the panel it came from.
INSTANTIATE_TEST_SUITE_P(
    Buttons, LeavingTheResults,
    ::testing::Values(
        LeaveCase{"HomeWithAdvertsWaitsForTheAdvert", false, false, false, true, "Menu", ""},
        LeaveCase{"HomeWithoutTheAdvertWaitStaysPut", false, false, false, false, kPlayedScene, ""},
        LeaveCase{"HomeWithAdvertsRemoved", true, false, true, false, "Menu", ""},
        LeaveCase{"GarageFromCompleted", false, true, false, true, "Menu", "LC"},
        LeaveCase{"GarageFromFailed", true, true, false, true, "Menu", "LF"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ResultPanels, NextLoadsTheNextLevelsScene) {
    // With one level in each mode, level 1 is also the last, so the next ride is level 1 of mode 2
    // and needs the second theme's scene.
    SetModes({{1, false}, {1, false}});
    Open(*complete);
    complete->button_Next->Press();
    Settle();
    EXPECT_EQ(ActiveScene(), "GamePlay Theme 2");
    EXPECT_EQ(LevelNo(), 1);
}

TEST_F(ResultPanels, TheAdvertQuestionAnswersEachPanelOnceHoweverOftenItIsAsked) {
    Open(*complete);
    // The button may carry other listeners, so the growth is measured and not the total. One
    // listener per press would answer a single "yes" three times.
    const std::size_t before = controller->adYesButton->onClick.listenerCount();
    complete->button_DoubleReward->Press();
    complete->button_DoubleReward->Press();
    complete->button_DoubleReward->Press();
    EXPECT_EQ(controller->adYesButton->onClick.listenerCount(), before + 1);
}

TEST_F(ResultPanels, ADoubleRewardWatchedAfterThePlayerLeftIsStillPaid) {
    Open(*complete);
    const int paid = Coins();
    complete->button_DoubleReward->Press();
    controller->adYesButton->Press();
    Frames(1);
    ASSERT_TRUE(network.rewardShow);
    // Next reloads the played scene, since level 2 belongs to the same mode, and the fixture's own
    // reference moves to the new panel. This copy keeps following the old one and shows that it is
    // gone.
    const Ref<LevelCompleteUI> left = complete;
    complete->button_Next->Press();
    Settle();
    ASSERT_FALSE(left);
    // The reward arrives when the panel that offered it no longer exists. The player watched the
    // advert, so the 500 must still reach the wallet, and the log says so.
    network.rewardShow->onUserEarnedReward();
    RunFor(0.6);
    EXPECT_EQ(Coins(), paid + 500);
    EXPECT_TRUE(Logged("double reward of 500 coins was paid after the panel closed"));
}

TEST_F(ResultPanels, ASkipEarnedAfterARestartMovesNothingAndSaysSo) {
    Select(1, 4);
    Open(*failed);
    failed->button_SkipLevel->Press();
    controller->adYesButton->Press();
    Frames(1);
    ASSERT_TRUE(network.rewardShow);
    // The offer is withdrawn as soon as its advert is shown, so it cannot be accepted twice.
    EXPECT_FALSE(failed->button_SkipLevel->gameObject().activeSelf());
    failed->button_Restart->Press();
    Settle();
    // A skip differs from coins: granted now, it would move the selection of the ride that has
    // since begun. The late reward is logged and dropped, leaving level 4 selected and level 5
    // locked.
    network.rewardShow->onUserEarnedReward();
    RunFor(0.6);
    EXPECT_EQ(LevelNo(), 4);
    EXPECT_FALSE(Prefs::HasKey("M1_L5"));
    EXPECT_TRUE(Logged("the reward was earned after the screen that offered it closed"));
}

TEST_F(ResultPanels, WithNoAdvertLoadedTheDoubleRewardStaysOnOffer) {
    // With no advert to show, the dialogue reports the failure. The button stays so that the
    // player can try again, and the balance does not change.
    network.rewardReady = false;
    Open(*complete);
    const int paid = Coins();
    complete->button_DoubleReward->Press();
    controller->adYesButton->Press();
    Frames(2);
    EXPECT_TRUE(controller->ui.reward->loadFailedText->activeSelf());
    EXPECT_TRUE(complete->button_DoubleReward->gameObject().activeSelf());
    EXPECT_EQ(Coins(), paid);
}

TEST_F(ResultPanels, TheAdvertsComeTwoSecondsInAndTheBannerGoesASecondLater) {
    network.nativeReady = true;
    network.interstitialReady = true;
    Open(*complete);
    // Counts calls by how they begin, whatever the record holds after the name.
    auto asked = [&](const std::string& call) {
        int n = 0;
        for (const std::string& c : network.calls) n += c.rfind(call, 0) == 0;
        return n;
    };
    // Stops just short of 2 seconds, so an advert asked for too early would be caught. The next
    // 0.2 crosses the mark.
    RunFor(1.9);
    EXPECT_EQ(asked("ShowInterstitial"), 0);
    EXPECT_TRUE(complete->ConguratsText->activeSelf());
    RunFor(0.2);
    EXPECT_EQ(asked("ShowInterstitial"), 1);
    EXPECT_GE(asked("ShowNative"), 1);
    // About 3.1 seconds after opening, past the further second the banner is given.
    RunFor(1);
    EXPECT_FALSE(complete->ConguratsText->activeSelf());
}

// The count-up's frame, and the truncation that keeps a step below 1 from ever moving.
TEST(ResultCountUp, EachFrameMovesByAtMostTheStepCutToAWholeNumber) {
    struct Case {
        int from, to;
        float step;
        int next;
    };
    // The sum is capped at the target and then cut: 730 + 25 stops at 737, and 12 + 12.5 = 24.5
    // gives 24. A step below 1 is cut back to its start, as 5 + 0.5 gives 5, and a step of zero or
    // less moves nothing.
    for (const Case& c : std::vector<Case>{{0, 737, 25, 25},
                                           {730, 737, 25, 737},
                                           {0, 737, 12.5f, 12},
                                           {12, 737, 12.5f, 24},
                                           {0, 737, 0.99f, 0},
                                           {5, 737, 0.5f, 5},
                                           {0, 737, 0, 0},
                                           {0, 737, -3, 0}})
        EXPECT_EQ(ResultPanelUI::CountStep(c.from, c.to, c.step), c.next)
            << c.from << " to " << c.to << " by " << c.step;
}

TEST_F(ResultPanels, ACountUpWhoseStepIsBelowOneNeverLeavesItsStart) {
    // 30 coins a second at 60 frames a second: half a coin a frame, cut back to nothing.
    complete->StartRoutine(complete->C_RunCounter(0, 500, complete->text_Reward, 30));
    // Two seconds at 30 a second would reach 60 if the fractions were carried from frame to frame.
    Frames(120);
    EXPECT_EQ(Shown(complete->text_Reward), "0");
    // A speed of zero gives a step of zero, so both labels stay at 0 even though the 500 was paid
    // as the panel opened.
    settings->Configuration().settingsConfig.scoreCalculationSpeed = 0;
    Open(*failed);
    Frames(120);
    EXPECT_EQ(Shown(failed->text_Reward), "0");
    EXPECT_EQ(Shown(failed->text_TotalReward), "0");
}

TEST_F(ResultPanels, TheShippedCountSpeedCounts737UpInAboutASecond) {
    // Drops the values set by the fixture and loads the settings as shipped. The pointer has to be
    // fetched again, as the object it named is gone. The 737 expected here therefore also depends
    // on the shipped bonus and gift value.
    GameSettings::Unload();
    settings = &GameSettings::Instance();
    Run().coins = 37;
    Run().gift = 2;
    Open(*failed);
    // Starts at 1 because opening the panel already ran a frame. The limit of 600 ends the loop if
    // the label never gets there.
    int frames = 1;
    while (Shown(failed->text_Reward) != "737" && frames < 600) {
        Frames(1);
        ++frames;
    }
    // At 60 frames a second these bounds allow roughly two thirds of a second to one and a third.
    EXPECT_GT(frames, 40);
    EXPECT_LT(frames, 80);
}

}  // namespace
