/*
 * Drives the mode selection screen by pressing its buttons and checks the cards, the stored mode,
 * the next menu and the analytics log. Unlock flags and catalogue edits that decide a card's look
 * go in before Open, which loads the menu scene, builds the screen, hands it to the UI manager and
 * presses Play. Cards are then reached by mode id, and an advert is played by calling the
 * callbacks of the fixture's network. Two parameterised suites vary the unlock state of mode 2 and
 * the removal of adverts.
 */
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMaterial.h"
#include "game/data/PrefKeys.h"
#include "game/ui/menus/ModeButtonUI.h"
#include "game/ui/menus/ModeSelectionBuilder.h"
#include "game/ui/menus/ModeSelectionUI.h"
#include "game/ui/panels/AdLoadingUI.h"
#include "tests/game/ui/menus/MenuFixture.h"

using Menus = UIManager::Menus;

// The real mode screen in the menu scene, shown from the main menu's Play. The catalogue is
// the shipped one: mode 1 unlocked by default, mode 2 locked, mode 3 coming soon.
class ModeSelectionTest : public MenuTest {
protected:
    // The fixture then supplies no mode screen of its own, so the manager gets the one that Open
    // builds.
    ModeSelectionTest() { screens.modes = false; }

    // Loading comes first because the canvas is found through the main menu's parent. The manager
    // must hold the new screen before Play is pressed: asked for a menu without a screen, it logs
    // that and stays where it is.
    ModeSelectionUI& Open() {
        Load();
        auto& canvas =
            *menu->transform().parent()->gameObject().GetComponent<engine::RectTransform>();
        modes = &BuildModeSelection(canvas);
        manager->modeSelection = &modes->gameObject();
        manager->materials.grayscale = engine::UiMaterial::Grayscale();
        menu->button_Play->Press();
        Frames(2);
        return *modes;
    }
    // Ids count from 1 and the vector from 0, so mode 2 is at(1); an id outside the list makes
    // at() throw.
    ModeButtonUI& Card(int id) { return *modes->modeButtons.at(std::size_t(id - 1)); }
    static LevelsConfiguration::ModeDetail& Mode(int id) {
        return *GameSettings::Instance().Configuration().levelsConfig.Mode(id);
    }

    engine::Ref<ModeSelectionUI> modes;
};

// One stored or configured state of mode 2 and whether its card may then be chosen; the test
// derives the plain locked look from these fields.
struct UnlockCase {
    const char* name;
    bool unlockedByDefault;
    bool comingSoon;
    std::vector<std::pair<std::string, int>> stored;
    bool selectable;
};
std::ostream& operator<<(std::ostream& out, const UnlockCase& c) {
    return out << c.name;
}

class ModeUnlockStates : public ModeSelectionTest,
                         public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(ModeUnlockStates, CardFollowsTheStoredState) {
    const UnlockCase& c = GetParam();
    Mode(2).unlockedByDefault = c.unlockedByDefault;
    Mode(2).isComingSoon = c.comingSoon;
    for (const auto& [key, value] : c.stored) engine::Prefs::SetInt(key, value);
    Open();
    ModeButtonUI& card = Card(2);
    EXPECT_EQ(card.Selectable(), c.selectable);
    // Coming soon is kept apart from locked: the row Locked gives true and offers the unlock
    // button, while ComingSoonEvenWhenUnlocked gives !false && !true = false and shows the lock
    // picture without that button.
    const bool locked = !c.selectable && !c.comingSoon;
    EXPECT_EQ(Active(card.button_Unlock), locked);
    EXPECT_EQ(Active(card.image_ComingSoon), c.comingSoon);
    EXPECT_EQ(Active(card.image_Lock), c.comingSoon);
    EXPECT_EQ(card.image_Picture->material != nullptr, !c.selectable);
    EXPECT_EQ(card.text_ModeName->text(), "Cloud Rider");

    // On a card that can't be chosen the press must leave mode 1 selected and this screen up.
    card.button->Press();
    EXPECT_EQ(GameSettings::Instance().Selections().level.ModeNo(), c.selectable ? 2 : 1);
    EXPECT_EQ(Active(manager->levelSelection), c.selectable);
    EXPECT_EQ(Active(modes->gameObject()), !c.selectable);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeUnlockStates,
    ::testing::Values(
        UnlockCase{"UnlockedByDefault", true, false, {}, true},
        UnlockCase{"StoredFlagOne", false, false, {{"M2", 1}}, true},
        UnlockCase{"StoredFlagOtherThanOneIsLocked", false, false, {{"M2", 2}}, false},
        UnlockCase{"UnlockAllModes", false, false, {{"iap_UnlockAllModes", 1}}, true},
        UnlockCase{"UnlockEverything", false, false, {{"iap_UnlockEverything", 1}}, true},
        UnlockCase{"Locked", false, false, {}, false},
        UnlockCase{"ComingSoonEvenWhenUnlocked", true, true, {{"M2", 1}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModeSelectionTest, PickingAModeStoresItHighlightsOnlyItAndMovesOn) {
    engine::Prefs::SetInt(PrefKeys::Mode(2), 1);
    Open();
    EXPECT_TRUE(Active(Card(1).image_Selected));  // the stored mode at start-up
    EXPECT_TRUE(Logged("Analytics: scene=MS_ event=Open_ val=0"));
    Card(2).button->Press();
    EXPECT_EQ(engine::Prefs::GetInt("ModeNo", 0), 2);
    // The screen is hidden by now; the highlight itself is what was switched.
    EXPECT_FALSE(Card(1).image_Selected->gameObject().activeSelf());
    EXPECT_TRUE(Card(2).image_Selected->gameObject().activeSelf());
    EXPECT_TRUE(Active(manager->levelSelection));
    EXPECT_TRUE(Logged("Analytics: scene=NE_MS event=_LS val=0"));
}

TEST_F(ModeSelectionTest, BackKeepsTheModeAndReturnsToTheMainMenu) {
    Open();
    modes->button_Back->Press();
    EXPECT_TRUE(Active(manager->MenuRoot(Menus::MainMenu)));
    EXPECT_FALSE(Active(modes->gameObject()));
    EXPECT_TRUE(Logged("Analytics: scene=NE_MS event=_MM val=0"));
}

TEST_F(ModeSelectionTest, ARewardedAdvertUnlocksTheModeOnce) {
    Open();
    ModeButtonUI& card = Card(2);
    card.button_Unlock->Press();
    Frames(2);
    // The callbacks below go through this pointer, so the test must stop here if no advert came
    // up.
    ASSERT_TRUE(network.rewardShow);
    EXPECT_FALSE(card.Selectable());  // nothing before the advert is watched
    network.rewardShow->onUserEarnedReward();
    RunFor(1);
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::Mode(2), 0), 1);
    EXPECT_TRUE(card.Selectable());
    EXPECT_FALSE(Active(card.button_Unlock));
    EXPECT_EQ(card.image_Picture->material, nullptr);
    // The same advert cannot unlock twice.
    Mode(2).MarkAsLocked();
    // The mode was locked again just before, so a second payout from this callback would show as a
    // selectable card.
    network.rewardShow->onUserEarnedReward();
    RunFor(1);
    EXPECT_FALSE(card.Selectable());
}

// Moving on waits for the advert panel, unless adverts are removed.
class ModeAdvertWait : public ModeSelectionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ModeAdvertWait, MovingOnWaitsForTheAdvertPanelUnlessAdvertsAreRemoved) {
    const bool removed = GetParam();
    engine::Prefs::SetInt("iap_RemoveAds", removed ? 1 : 0);
    Open();
    auto& canvas = *menu->transform().parent()->gameObject().GetComponent<engine::RectTransform>();
    AdLoadingUI& wait = BuildAdLoadingUI(canvas);
    Frames(2);
    Card(1).button->Press();
    EXPECT_EQ(Active(manager->levelSelection), removed);
    // One second past the panel's own duration, so the wait should be over; with adverts removed
    // the levels were already up.
    RunFor(wait.loadingDuration + 1);
    EXPECT_TRUE(Active(manager->levelSelection));
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeAdvertWait, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AdsRemoved" : "WithAds"; });
