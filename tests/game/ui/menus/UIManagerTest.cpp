/*
 * Checks how the UI manager switches menus and dialogues, starts up after a run, flies coins and
 * pays rewarded offers. A test first adjusts the fixture's screens or the stored selections where
 * it needs to, as both take effect while Load brings up the scene, and then acts on the manager.
 * Results are read from which roots are active, from currentMenu, from the garage camera and
 * light, and from the shared log, which is cleared before the step under test where earlier steps
 * may also write to it. Two tables cover the menus and the dialogues row by row.
 */
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/boot/LoadingUI.h"
#include "tests/game/ui/menus/MenuFixture.h"

using engine::GameObject;
using Menus = UIManager::Menus;
using DialoguesEnum = UIManager::DialoguesEnum;

namespace {

// The manager puts NE_ before the tag, so callers pass the finished scene name: the tag MS is
// expected as NE_MS.
std::string Analytics(const std::string& scene, const std::string& event) {
    return "Analytics: scene=" + scene + " event=" + event + " val=0";
}

}  // namespace

// ---- Switching menus: the root shown, the garage look, the analytics event.

struct SwitchCase {
    // Ends up as the suffix of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    std::string name;
    Menus menu;
    std::string tag;
    bool garageLook;                   // garage camera and light on
    std::optional<std::string> event;  // the analytics line, or none sent
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes, so it must stay in the namespace of the struct.
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuSwitch : public MenuTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(MenuSwitch, ShowsTheMenuSetsTheGarageLookAndReportsTheTag) {
    const SwitchCase& c = GetParam();
    UIManager& ui = Load();
    GameObject* target = ui.MenuRoot(c.menu);
    ASSERT_TRUE(target);
    // Start from a menu other than the target, with the garage look the other way round.
    const Menus from = c.menu == Menus::Store ? Menus::LevelSelection : Menus::Store;
    // Store and level selection both switch the garage look off, so a row that expects it on has
    // something to change. A row that expects it off passes through the main menu first, which
    // turns it on. For a store row this runs levels, main menu, store, and previous is the main
    // menu.
    ui.SetActiveMenu(from, true, "setup", true);
    if (!c.garageLook) ui.SetActiveMenu(Menus::MainMenu, true, "setup", true);
    GameObject* previous = ui.currentMenu.TryGet();
    // The set-up switches carry a tag and may have logged lines of their own, which would upset
    // the checks below.
    log.clear();

    ui.SetActiveMenu(c.menu, true, c.tag, true);

    EXPECT_TRUE(Active(target));
    EXPECT_EQ(ui.currentMenu.TryGet(), target);
    if (previous != target) {
        EXPECT_FALSE(Active(previous));
    }
    EXPECT_EQ(Active(garageCameraObject), c.garageLook);
    EXPECT_EQ(Active(lightObject), c.garageLook);
    if (c.event) {
        EXPECT_EQ(CountLogged(*c.event), 1) << *c.event;
    } else {
        EXPECT_FALSE(Logged("Analytics:"));
    }
}

// An empty tag is not treated alike: the main menu then sends nothing, while the store still sends
// scene=NE_ with nothing after it.
INSTANTIATE_TEST_SUITE_P(EveryMenu, MenuSwitch,
                         ::testing::Values(SwitchCase{"MainMenuWithoutTagSendsNothing",
                                                      Menus::MainMenu, "", true, std::nullopt},
                                           SwitchCase{"MainMenuFromModes", Menus::MainMenu, "MS",
                                                      true, Analytics("NE_MS", "_MM")},
                                           SwitchCase{"GarageFromMainMenu", Menus::VehicleSelection,
                                                      "MM", true, Analytics("NE_MM", "_INV")},
                                           SwitchCase{"ModesFromMainMenu", Menus::ModeSelection,
                                                      "MM", false, Analytics("NE_MM", "_MS")},
                                           SwitchCase{"LevelsFromModes", Menus::LevelSelection,
                                                      "MS", false, Analytics("NE_MS", "_LS")},
                                           SwitchCase{"StoreFromCoins", Menus::Store,
                                                      "Header_Coins", false,
                                                      Analytics("NE_Header_Coins", "_Shop")},
                                           SwitchCase{"StoreWithoutTagStillReports", Menus::Store,
                                                      "", false, Analytics("NE_", "_Shop")}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MenuTest, ShowingWithSetActiveFalseKeepsTheCurrentMenuAndSendsNothing) {
    UIManager& ui = Load();
    GameObject* main = ui.MenuRoot(Menus::MainMenu);
    log.clear();
    ui.SetActiveMenu(Menus::Store, false, "MM", false);
    EXPECT_EQ(ui.currentMenu.TryGet(), main);
    EXPECT_TRUE(Active(main));
    EXPECT_FALSE(Active(ui.store));
    EXPECT_FALSE(Logged("Analytics:"));
}

TEST_F(MenuTest, AnUnknownMenuOnlyHidesTheCurrentOne) {
    UIManager& ui = Load();
    GameObject* main = ui.MenuRoot(Menus::MainMenu);
    log.clear();
    // A value with no menu behind it hides the current root and puts nothing in its place, while
    // the garage look stays. The next test covers a known menu whose screen is absent, where the
    // current one stays up.
    ui.SetActiveMenu(static_cast<Menus>(7), true, "MM", true);
    EXPECT_FALSE(Active(main));
    EXPECT_TRUE(Active(garageCameraObject));
    EXPECT_FALSE(Logged("Analytics:"));
}

TEST_F(MenuTest, AMenuWithoutAScreenLeavesThePlayerWhereTheyAre) {
    screens.modes = false;
    UIManager& ui = Load();
    GameObject* main = ui.MenuRoot(Menus::MainMenu);
    ui.SetActiveMenu(Menus::ModeSelection, true, "MM", true);
    EXPECT_TRUE(Active(main));
    EXPECT_EQ(ui.currentMenu.TryGet(), main);
    EXPECT_TRUE(Logged("no screen for the menu ModeSelection"));
}

TEST_F(MenuTest, LeavingTheGarageForTheMainMenuKeepsTheGarageLook) {
    UIManager& ui = Load();
    ui.SetActiveMenu(Menus::VehicleSelection, true, "MM", true);
    ui.SetActiveMenu(Menus::MainMenu, true, "INV_Back", true);
    EXPECT_TRUE(Active(ui.garage));
    EXPECT_TRUE(Active(garageCameraObject));
    EXPECT_TRUE(Active(lightObject));
    // Its root stays up behind the main menu: the garage only tears down its widgets.
    EXPECT_TRUE(Active(ui.vehicleSelection));
    EXPECT_EQ(ui.currentMenu.TryGet(), ui.MenuRoot(Menus::MainMenu));
}

// ---- Dialogues.

struct DialogueCase {
    std::string name;
    DialoguesEnum dialogue;
    bool setActive;
    bool shown;  // the dialogue's root afterwards
};
void PrintTo(const DialogueCase& c, std::ostream* os) {
    *os << c.name;
}

class DialogueSwitch : public MenuTest, public ::testing::WithParamInterface<DialogueCase> {
protected:
    // quitGame holds a component, so its game object is taken; the other fields hold the root
    // itself and may be null, which the caller asserts against. A value outside the enumeration
    // falls through to nullptr.
    GameObject* RootOf(const UIManager& ui, DialoguesEnum which) {
        const UIManager::Dialogue& d = ui.Dialogues();
        switch (which) {
            case DialoguesEnum::QuitGame:
                return &d.quitGame->gameObject();
            case DialoguesEnum::Settings:
                return d.settings.TryGet();
            case DialoguesEnum::UnlockAllLevels:
                return d.unlockAllLevels.TryGet();
            case DialoguesEnum::UnlockEverything:
                return d.unlockEverything.TryGet();
            case DialoguesEnum::NotEnoughCash:
                return d.notEnoughCash.TryGet();
            case DialoguesEnum::DailyReward:
                return d.dailyReward.TryGet();
        }
        return nullptr;
    }
};

TEST_P(DialogueSwitch, FollowsItsRule) {
    const DialogueCase& c = GetParam();
    UIManager& ui = Load();
    GameObject* root = RootOf(ui, c.dialogue);
    ASSERT_TRUE(root);
    // A dialogue asked to hide starts open; one asked to show starts closed.
    root->SetActive(!c.setActive);
    // The starting state is the opposite of the request, so a dialogue that ignores the call keeps
    // it: UnlockEverything asked to show stays closed, UnlockAllLevels asked to hide stays open.
    ui.SetActiveDialogue(c.dialogue, c.setActive);
    EXPECT_EQ(Active(root), c.shown);
    // Dialogues lie over the menu; they never switch it.
    EXPECT_TRUE(Active(ui.MenuRoot(Menus::MainMenu)));
}

INSTANTIATE_TEST_SUITE_P(
    EveryDialogue, DialogueSwitch,
    ::testing::Values(DialogueCase{"QuitShown", DialoguesEnum::QuitGame, true, true},
                      DialogueCase{"QuitHidden", DialoguesEnum::QuitGame, false, false},
                      DialogueCase{"SettingsShown", DialoguesEnum::Settings, true, true},
                      DialogueCase{"SettingsHidden", DialoguesEnum::Settings, false, false},
                      DialogueCase{"NotEnoughCashShown", DialoguesEnum::NotEnoughCash, true, true},
                      DialogueCase{"NotEnoughCashHidden", DialoguesEnum::NotEnoughCash, false,
                                   false},
                      DialogueCase{"DailyRewardOpensEvenWhenAskedToHide",
                                   DialoguesEnum::DailyReward, false, true},
                      DialogueCase{"UnlockEverythingIsNotShownFromHere",
                                   DialoguesEnum::UnlockEverything, true, false},
                      DialogueCase{"UnlockAllLevelsIsNotHiddenFromHere",
                                   DialoguesEnum::UnlockAllLevels, false, true}),
    [](const auto& info) { return info.param.name; });

// ---- Start-up.

TEST_F(MenuTest, StartsOnTheMainMenuWithTheGarageUp) {
    UIManager& ui = Load();
    EXPECT_EQ(UIManager::instance.TryGet(), &ui);
    EXPECT_EQ(ui.currentMenu.TryGet(), ui.MenuRoot(Menus::MainMenu));
    EXPECT_TRUE(Active(ui.garage));
    EXPECT_TRUE(Active(garageCameraObject));
    EXPECT_FALSE(Logged("Analytics:"));
}

TEST_F(MenuTest, AHandOffFromARunOpensTheGarageOnceAndIsCleared) {
    Selections& selections = GameSettings::Instance().Selections();
    // Written before Load, because start-up acts on them: the garage opens in place of the main
    // menu and fromScreen LF becomes the tag, hence NE_LF.
    selections.goToGarage = true;
    selections.fromScreen = "LF";
    UIManager& ui = Load();
    EXPECT_TRUE(Active(ui.vehicleSelection));
    EXPECT_FALSE(Active(ui.MenuRoot(Menus::MainMenu)));
    EXPECT_EQ(ui.currentMenu.TryGet(), ui.MenuRoot(Menus::VehicleSelection));
    EXPECT_EQ(CountLogged(Analytics("NE_LF", "_INV")), 1);
    // Left set, the pair would send the next arrival in the menu to the garage again.
    EXPECT_FALSE(selections.goToGarage);
    EXPECT_EQ(selections.fromScreen, "");
}

TEST_F(MenuTest, AHandOffWithoutAGarageStaysOnTheMainMenu) {
    screens.garage = false;
    Selections& selections = GameSettings::Instance().Selections();
    selections.goToGarage = true;
    selections.fromScreen = "Pause";
    UIManager& ui = Load();
    EXPECT_TRUE(Active(ui.MenuRoot(Menus::MainMenu)));
    EXPECT_FALSE(selections.goToGarage);
    EXPECT_EQ(selections.fromScreen, "");
}

TEST_F(MenuTest, TheFirstArrivalMarksTheAppOpenAdvertAsAskedFor) {
    // The loading screen outlives every scene load, as the boot scene builds it; one left in
    // the scene being replaced would be freed with it before it could be asked.
    GameObject& screen = GameObject::Create("Loading Screen");
    DontDestroyOnLoad(screen);
    LoadingUI& loading = screen.AddComponent<LoadingUI>();
    ASSERT_FALSE(loading.AppOpenShown());
    Load();
    EXPECT_TRUE(loading.AppOpenShown());
}

// ---- The coin fly-in.

class CoinFlyIn : public MenuTest {
protected:
    // Brings the scene up itself, so the tests below go straight to the move. Coin and target lie
    // 100 units apart on one axis, which makes the distance covered readable from x.
    void SetUp() override {
        Load();
        GameObject& a = GameObject::Create("Flying Coin");
        GameObject& b = GameObject::Create("Coin Target");
        a.transform().SetPosition({0, 0, 0});
        b.transform().SetPosition({100, 0, 0});
        coin = &a.transform();
        target = &b.transform();
    }
    engine::Ref<engine::Transform> coin, target;
};

TEST_F(CoinFlyIn, MovesAtItsSpeedLandsAndHides) {
    manager->MoveCoinUIElement(coin, target);
    Frames(60);  // one second: 250 units a second would have passed the target long ago
    EXPECT_FALSE(coin->gameObject().activeSelf());
    // Exactly on the target: the last step is cut to the distance left.
    EXPECT_FLOAT_EQ(coin->position().x, 100);
}

TEST_F(CoinFlyIn, StepsNoFurtherThanItsSpeedAllows) {
    manager->MoveCoinUIElement(coin, target);
    // Six frames after the first step make seven steps in all. At 60 frames a second that is 250 /
    // 60 * 7, about 29 units, so the coin is still short of 100 and visible.
    Frames(6);
    // The first step runs inside the call, with the frame time of the frame before.
    EXPECT_NEAR(coin->position().x, 250.0f * engine::Time::deltaTime() * 7, 1e-3f);
    EXPECT_TRUE(coin->gameObject().activeSelf());
}

TEST_F(CoinFlyIn, FollowsAMovingTargetAndStopsWhenItGoes) {
    manager->MoveCoinUIElement(coin, target);
    // Moved after the flight began: landing at y 30 shows that the target's position is read
    // during the flight, not once at its start.
    target->SetPosition({0, 30, 0});
    Frames(60);
    EXPECT_FLOAT_EQ(coin->position().y, 30);
    EXPECT_FALSE(coin->gameObject().activeSelf());

    coin->gameObject().SetActive(true);
    // Far enough to be still under way when the target goes: from y 30 there are 4970 units to
    // cover, nearly 20 seconds at 250 a second.
    target->SetPosition({0, 5000, 0});
    manager->MoveCoinUIElement(coin, target);
    engine::Destroy(target->gameObject());
    Frames(3);
    const float stopped = coin->position().y;
    Frames(3);
    EXPECT_FLOAT_EQ(coin->position().y, stopped);
    // Losing the target ends the flight without a landing, so the coin is not hidden.
    EXPECT_TRUE(coin->gameObject().activeSelf());
}

// ---- Rewarded offers.

TEST_F(MenuTest, OnlyTheLatestOfferIsPaidAndOnlyOnce) {
    UIManager& ui = Load();
    const int before = Coins();
    // The main menu's offer (which also reports to analytics), then the manager's own.
    menu->button_Ad_FreeCoins->Press();
    // Replaces the offer pressed just before. The sum stays at one payment of 500 and the first
    // offer's FreeCash_ line is missing from the log, so its reward was dropped.
    ui.OnClickFreeCash();
    Frames(2);
    ASSERT_TRUE(network.rewardShow);
    network.rewardShow->onUserEarnedReward();
    network.rewardShow->onUserEarnedReward();
    RunFor(1);
    EXPECT_EQ(Coins(), before + 500);
    EXPECT_FALSE(Logged("FreeCash_"));
}

TEST_F(MenuTest, TheAdvertConfirmationPanelClosesOnDecline) {
    UIManager& ui = Load();
    ASSERT_TRUE(ui.adConfirmationPanel && ui.adYesButton && ui.adText);
    EXPECT_FALSE(Active(ui.adConfirmationPanel));
    ui.adConfirmationPanel->SetActive(true);
    // Found by object names, so renaming Panel or button_No in the scene breaks this lookup.
    engine::Transform* no = ui.adConfirmationPanel->transform().Find("Panel/button_No");
    ASSERT_TRUE(no);
    no->gameObject().GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(Active(ui.adConfirmationPanel));
}
