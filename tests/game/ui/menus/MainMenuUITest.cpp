/*
 * Exercises the main menu: its buttons, web links, coin header, free-coin advert and quit
 * dialogue. A test changes the screens flags if it needs to, calls Load(), and then presses
 * buttons or calls handlers directly. Results are read from which roots are active, from the
 * captured log, from the coin balance and from the calls the fake ad network has recorded. Where
 * earlier output could satisfy a later check, the log or the call list is cleared in between. The
 * link cases install their own URL handler, so addresses are collected instead of opened.
 */
#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"
#include "engine/ui/Text.h"
#include "game/data/Links.h"
#include "tests/game/ui/menus/MenuFixture.h"

using engine::GameObject;
using Menus = UIManager::Menus;

// ---- The hub's buttons.

TEST_F(MenuTest, ButtonsToScreensThatExistAreOffered) {
    Load();
    for (const engine::Ref<engine::Button>& b :
         {menu->button_Play, menu->button_Garage, menu->button_Shop, menu->button_Settings,
          menu->button_DailyReward, menu->button_Quit, menu->button_Ad_FreeCoins,
          menu->button_RateUs, menu->button_MoreGames, menu->button_PrivacyPolicy})
        EXPECT_TRUE(Active(b)) << b->gameObject().name();
    // The coin count doubles as a way into the store, so it takes presses only while there is a
    // store to open.
    EXPECT_TRUE(header->button_Coin->interactable());
    EXPECT_TRUE(Active(header->button_Store));
}

TEST_F(MenuTest, ButtonsToScreensThatDoNotExistStayHidden) {
    // Turns all seven flags off. This has to happen before Load(), as Build() reads them while
    // making the scene.
    screens = {.garage = false,
               .modes = false,
               .levels = false,
               .store = false,
               .settings = false,
               .notEnoughCash = false,
               .daily = false};
    Load();
    for (const engine::Ref<engine::Button>& b :
         {menu->button_Garage, menu->button_Shop, menu->button_Settings, menu->button_DailyReward})
        EXPECT_FALSE(Active(b)) << b->gameObject().name();
    // Play always leads somewhere; the count stays, only as a read-out.
    EXPECT_TRUE(Active(menu->button_Play));
    EXPECT_TRUE(Active(header->button_Coin));
    EXPECT_FALSE(header->button_Coin->interactable());
    EXPECT_FALSE(Active(header->button_Store));
}

TEST_F(MenuTest, PlayGoesToModeSelection) {
    Load();
    menu->button_Play->Press();
    // No frame runs between the press and these checks, so the switch must be complete when
    // Press() returns.
    EXPECT_TRUE(Active(manager->modeSelection));
    EXPECT_FALSE(Active(manager->MenuRoot(Menus::MainMenu)));
    EXPECT_TRUE(Logged("Analytics: scene=NE_MM event=_MS val=0"));
    EXPECT_FALSE(Active(garageCameraObject));
}

TEST_F(MenuTest, WithoutModeSelectionPlayLeavesThePlayerOnTheMainMenu) {
    // This leaves manager->modeSelection null, so Play has no root to switch to and the main menu
    // must still be up two frames later.
    screens.modes = false;
    Load();
    menu->button_Play->Press();
    Frames(2);
    EXPECT_TRUE(Active(manager->MenuRoot(Menus::MainMenu)));
    EXPECT_FALSE(Logged("GamePlay Theme"));
}

TEST_F(MenuTest, GarageIsMarkedAsVisitedFromTheMainMenuBeforeItShows) {
    Load();
    // Cleared by hand after loading, so that finding it true afterwards can only be the work of
    // the press.
    GameSettings::Instance().GameplayVariables().garageVisited = false;
    menu->button_Garage->Press();
    EXPECT_TRUE(GameSettings::Instance().GameplayVariables().garageVisited);
    EXPECT_TRUE(Active(manager->vehicleSelection));
    EXPECT_TRUE(Logged("Analytics: scene=NE_MM event=_INV val=0"));
}

TEST_F(MenuTest, StoreButtonsCarryTheirTags) {
    Load();
    header->button_Coin->Press();
    EXPECT_TRUE(Active(manager->store));
    EXPECT_TRUE(Logged("Analytics: scene=NE_Header_Coins event=_Shop val=0"));
    // Going back to the main menu and clearing the log leaves just what the second button writes,
    // so each way into the store is checked on its own.
    manager->SetActiveMenu(Menus::MainMenu, true, "Shop", true);
    log.clear();
    menu->button_Shop->Press();
    EXPECT_TRUE(Logged("Analytics: scene=NE_MM event=_Shop val=0"));
}

TEST_F(MenuTest, HubDialoguesOpenOverTheMenu) {
    Load();
    menu->button_Settings->Press();
    menu->button_DailyReward->Press();
    // Dialogues add to the screen instead of replacing it: the settings stay open when the daily
    // reward opens after them, and the menu's root stays active beneath both.
    EXPECT_TRUE(Active(manager->dialogue.settings));
    EXPECT_TRUE(Active(manager->dialogue.dailyReward));
    EXPECT_TRUE(Active(manager->MenuRoot(Menus::MainMenu)));
}

TEST_F(MenuTest, PurchaseButtonsOnlyClick) {
    Load();
    const int coins = Coins();
    // Kept as a plain pointer, so the later comparison shows that the very same root is still
    // current.
    GameObject* current = manager->currentMenu.TryGet();
    // Loading may write analytics lines of its own; clearing them makes the last check speak for
    // the two handlers alone.
    log.clear();
    menu->OnClickIAPRemoveAdsButton();
    menu->OnClickIAPUnlockAllButton();
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(manager->currentMenu.TryGet(), current);
    EXPECT_TRUE(Active(current));
    EXPECT_FALSE(Logged("Analytics:"));
}

TEST_F(MenuTest, HidingTheMenuTakesItsTitleAndHeaderBandAlong) {
    Load();
    // The title and the header band are checked by themselves because they must follow the menu
    // both ways, off when the store replaces it and on again when it returns.
    manager->SetActiveMenu(Menus::Store, true, "MM", true);
    EXPECT_FALSE(Active(menu->text_Title));
    EXPECT_FALSE(Active(menu->Header_Img));
    manager->SetActiveMenu(Menus::MainMenu, true, "Shop", true);
    EXPECT_TRUE(Active(menu->text_Title));
    EXPECT_TRUE(Active(menu->Header_Img));
}

// ---- Links.

struct LinkCase {
    // Also becomes part of the test's name, so it must be unique and hold only characters
    // GoogleTest accepts there.
    std::string name;
    // May repeat a kind of link or lack the one the button needs; both are cases of their own.
    std::vector<Link> catalogue;
    // A pointer to member lets the table name a button before any menu exists; the test applies it
    // to the loaded menu.
    engine::Ref<engine::Button> MainMenuUI::*button;
    std::optional<std::string> opened;  // the address the browser gets, if any
    // Empty when the case makes no claim about the log.
    std::string logged;                 // a line that must be logged
};
// GoogleTest finds this by argument-dependent lookup and uses it to show the case by name in
// failure reports.
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuLinks : public MenuTest, public ::testing::WithParamInterface<LinkCase> {
protected:
    MenuLinks() {
        // Returning true reports the address as opened, so the caller sees a success while the
        // test merely notes the address.
        engine::UrlOpener::SetHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The handler captures this and would outlive the fixture. Replacing it here, before the
    // members go, keeps a later link from writing into a destroyed vector.
    ~MenuLinks() override { engine::UrlOpener::SetHandler({}); }
    std::vector<std::string> opened;
};

TEST_P(MenuLinks, OpenOnlyUsableWebAddresses) {
    const LinkCase& c = GetParam();
    Load();
    // Set after loading, so the button has to look its address up when pressed, not when built.
    GameSettings::Instance().SetLinks(Links{c.catalogue});
    ((*menu).*c.button)->Press();
    if (c.opened) {
        // Comparing the whole list also rules out a second opening: TheFirstEntryWins must yield
        // one address, not two.
        EXPECT_EQ(opened, std::vector<std::string>{*c.opened});
    } else {
        // The message is evaluated only when the check fails, and by then the list has a first
        // element.
        EXPECT_TRUE(opened.empty()) << opened.front();
    }
    if (!c.logged.empty()) {
        EXPECT_TRUE(Logged(c.logged)) << c.logged;
    }
}

// The cases form three groups. Plain http and https addresses open, the first matching entry
// winning. A missing entry and an empty address are treated alike: nothing opens and a message
// naming the link is logged. An address that is present but unusable is refused, whether for its
// scheme or for what follows; the one with shell characters starts with a proper https, so testing
// the prefix alone would let it through.
INSTANTIATE_TEST_SUITE_P(
    EveryLink, MenuLinks,
    ::testing::Values(LinkCase{"RateUs",
                               {{LinkEnum::RateUs, "https://skystunt.example/rate"}},
                               &MainMenuUI::button_RateUs,
                               "https://skystunt.example/rate",
                               ""},
                      LinkCase{"TheFirstEntryWins",
                               {{LinkEnum::MoreGames, "http://first.example/"},
                                {LinkEnum::MoreGames, "http://second.example/"}},
                               &MainMenuUI::button_MoreGames,
                               "http://first.example/",
                               ""},
                      LinkCase{"EmptyRateUs",
                               {{LinkEnum::RateUs, ""}},
                               &MainMenuUI::button_RateUs,
                               std::nullopt,
                               "Invalid URL of RateUs!"},
                      LinkCase{"MissingPrivacyPolicy",
                               {{LinkEnum::RateUs, "https://skystunt.example/rate"}},
                               &MainMenuUI::button_PrivacyPolicy,
                               std::nullopt,
                               "Invalid URL of Privacy Policy!"},
                      LinkCase{"EmptyMoreGames",
                               {{LinkEnum::MoreGames, ""}},
                               &MainMenuUI::button_MoreGames,
                               std::nullopt,
                               "Invalid URL of MoreGames!"},
                      LinkCase{"ScriptAddressIsRefused",
                               {{LinkEnum::PrivacyPolicy, "javascript:alert(1)"}},
                               &MainMenuUI::button_PrivacyPolicy,
                               std::nullopt,
                               ""},
                      LinkCase{"LocalFileIsRefused",
                               {{LinkEnum::RateUs, "file:///etc/passwd"}},
                               &MainMenuUI::button_RateUs,
                               std::nullopt,
                               ""},
                      LinkCase{"ShellCharactersAreRefused",
                               {{LinkEnum::MoreGames, "https://x.example/; rm -rf ~"}},
                               &MainMenuUI::button_MoreGames,
                               std::nullopt,
                               ""}),
    [](const auto& info) { return info.param.name; });

// ---- The coin header.

TEST_F(MenuTest, HeaderFollowsTheCoinCount) {
    Load();
    const std::string start = std::to_string(Coins());
    EXPECT_EQ(header->text_Coins->text(), start);
    // The label must change within this call, as no frame runs before it is read.
    VirtualCurrency::AddCurrency(CurrencyType::Coin, 250);
    EXPECT_EQ(header->text_Coins->text(), std::to_string(Coins()));
    // Whatever currency and amount the update carries, the label must go on showing the coin
    // balance and not the 7 passed here.
    header->OnCurrencyUpdated(static_cast<CurrencyType>(3), 7);
    EXPECT_EQ(header->text_Coins->text(), std::to_string(Coins()));
}

TEST_F(MenuTest, AHeaderThatIsGoneNoLongerListens) {
    Load();
    engine::Destroy(header->gameObject());
    Frames(1);
    VirtualCurrency::AddCurrency(CurrencyType::Coin, 5);
    // The header was the only listener, so zero means it took itself off the event; a leftover
    // entry would be called on a destroyed component.
    EXPECT_EQ(VirtualCurrency::instance->Events().onValueChange.listenerCount(), 0u);
}

TEST_F(MenuTest, FreeCoinsArePaidOnceForAWatchedAdvert) {
    Load();
    const int before = Coins();
    menu->button_Ad_FreeCoins->Press();
    Frames(2);
    // The reward callback is reached through rewardShow, so the test cannot go on without it.
    ASSERT_TRUE(network.rewardShow);
    EXPECT_EQ(Coins(), before);  // nothing before the advert is watched
    network.rewardShow->onUserEarnedReward();
    RunFor(1);
    EXPECT_EQ(Coins(), before + 500);
    EXPECT_EQ(header->text_Coins->text(), std::to_string(before + 500));
    // Counted, not just looked for: a payout reported twice must fail.
    EXPECT_EQ(CountLogged("Analytics: scene=RewardedAd_ event=FreeCash_ val=0"), 1);
    // The same advert cannot pay twice.
    network.rewardShow->onUserEarnedReward();
    // Gives a second payout the same time to arrive as the first; it would make the total before +
    // 1000.
    RunFor(1);
    EXPECT_EQ(Coins(), before + 500);
}

// ---- The quit dialogue.

TEST_F(MenuTest, QuitDialogueAsksWithANativeAdvertAndCloses) {
    Load();
    QuitGameUI& quit = *manager->dialogue.quitGame;
    network.calls.clear();
    menu->button_Quit->Press();
    EXPECT_TRUE(quit.gameObject().activeInHierarchy());
    // The recorded call has its arguments after the bracket, so only the start is matched: rfind
    // with position 0 can succeed nowhere but at the beginning.
    EXPECT_NE(std::find_if(network.calls.begin(), network.calls.end(),
                           [](const std::string& c) { return c.rfind("ShowNative(", 0) == 0; }),
              network.calls.end());
    network.calls.clear();
    quit.button_Cancel->Press();
    EXPECT_FALSE(quit.gameObject().activeInHierarchy());
    EXPECT_NE(std::find(network.calls.begin(), network.calls.end(), "CloseNative"),
              network.calls.end());
    // A second round closes the dialogue by its cross. Neither way of closing may have asked the
    // engine to quit.
    menu->button_Quit->Press();
    quit.button_cross->Press();
    EXPECT_FALSE(quit.gameObject().activeInHierarchy());
    EXPECT_FALSE(engine->quitRequested());
}

TEST_F(MenuTest, QuitDialogueOkayQuits) {
    Load();
    menu->button_Quit->Press();
    manager->dialogue.quitGame->button_Okay->Press();
    // Quitting is a request the engine records, so the test keeps running and can read it together
    // with the exit code.
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_EQ(engine->exitCode(), 0);
}
