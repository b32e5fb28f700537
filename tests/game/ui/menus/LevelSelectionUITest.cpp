/*
 * Drives the level screen through stored preferences and button presses, then checks the cards,
 * the stored choice and which menu is active. Cases seed engine::Prefs before Open(), because the
 * cards take their lock state while the screen is being shown. Open() loads the menu scene, puts
 * the real screen on its canvas and shows it; Card() and Grey() then look at the cards that came
 * out. One parameterised suite covers which levels are open, and the single tests cover labels,
 * navigation, rebuilding the row and the rewarded advert.
 */
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMaterial.h"
#include "game/data/PrefKeys.h"
#include "game/ui/menus/LevelButtonUI.h"
#include "game/ui/menus/LevelSelectionBuilder.h"
#include "game/ui/menus/LevelSelectionUI.h"
#include "tests/game/ui/menus/MenuFixture.h"

using Menus = UIManager::Menus;

// The real level screen in the menu scene, shown for mode 1 with ten levels; the garage is
// a stand-in root.
class LevelSelectionTest : public MenuTest {
protected:
    static constexpr int kLevels = 10;

    LevelSelectionTest() { screens.levels = false; }

    // Load() must come first, as it fills in manager and menu. The level count and the selected
    // mode are set before Show(), so that the row is made from them.
    LevelSelectionUI& Open() {
        Load();
        auto& canvas =
            *menu->transform().parent()->gameObject().GetComponent<engine::RectTransform>();
        levels = &BuildLevelSelection(canvas);
        manager->levelSelection = &levels->gameObject();
        // Grey() looks for a material on a card's image, so the manager is given one before the
        // cards are made.
        manager->materials.grayscale = engine::UiMaterial::Grayscale();
        GameSettings::Instance().Configuration().levelsConfig.Mode(1)->totalLevels = kLevels;
        GameSettings::Instance().Selections().level.SetModeNo(1);
        Show();
        return *levels;
    }
    // Shows the menu and lets the pre-selection run.
    void Show() {
        manager->SetActiveMenu(Menus::LevelSelection, true, "MS", true);
        RunFor(0.5f);
    }
    // Levels count from 1 and the vector from 0, so level 7 is element 6. A level without a card
    // makes at() throw, level 0 included, since the cast turns -1 into a huge index.
    LevelButtonUI& Card(int levelNo) { return *levels->levelButtons.at(std::size_t(levelNo - 1)); }
    static bool Grey(LevelButtonUI& card) {
        return card.button->GetComponent<engine::Image>()->material != nullptr;
    }

    engine::Ref<LevelSelectionUI> levels;
};

// The stored pairs are written as integer preferences before the screen opens. The unlocked set
// holds the level numbers expected to be open, and preselected is the level expected to carry the
// selector and to be stored as the choice.
struct LevelCase {
    const char* name;
    std::vector<std::pair<std::string, int>> stored;
    std::set<int> unlocked;
    int preselected;
};
std::ostream& operator<<(std::ostream& out, const LevelCase& c) {
    return out << c.name;
}

class LevelUnlockStates : public LevelSelectionTest,
                          public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelUnlockStates, CardsFollowTheStoredProgressAndTheFurthestIsPicked) {
    const LevelCase& c = GetParam();
    for (const auto& [key, value] : c.stored) engine::Prefs::SetInt(key, value);
    Open();
    // A wrong count stops the test here, because Card() would throw on a missing card.
    ASSERT_EQ(levels->levelButtons.size(), std::size_t(kLevels));
    int offers = 0;
    for (int n = 1; n <= kLevels; ++n) {
        LevelButtonUI& card = Card(n);
        const bool open = c.unlocked.count(n) != 0;
        SCOPED_TRACE("level " + std::to_string(n));
        EXPECT_EQ(card.unlocked, open);
        EXPECT_EQ(Active(card.image_Lock), !open);
        EXPECT_EQ(Grey(card), !open);
        EXPECT_EQ(Active(card.image_Selector), n == c.preselected);
        if (Active(card.button_WatchVideoToUnlock)) {
            ++offers;
            // Only the first locked level is offered.
            for (int before = 1; before < n; ++before) EXPECT_TRUE(Card(before).unlocked);
            EXPECT_FALSE(open);
        }
    }
    // Any locked level means exactly one offer, and none is left with all ten open. With 1, 2, 3
    // and 5 open the offer belongs on 4; on 6 the loop over earlier cards would fail at 4.
    EXPECT_EQ(offers, int(c.unlocked.size()) == kLevels ? 0 : 1);
    // Nothing has been pressed yet, so showing the screen is enough to store its pick.
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::LevelNo, 0), c.preselected);
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::ModeNo, 0), 1);
}

// Must list exactly kLevels numbers: the offer count compares the size of the unlocked set with
// kLevels.
const std::set<int> kAll{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// A key such as M1_L3 holding 1 opens level 3 of mode 1, while a stored 0 leaves the level locked.
// The pick is the end of the unbroken run from level 1: with 1, 2, 3 and 5 open it is 3, not 5.
// Either of the two unlock keys opens all ten and moves the pick to 10.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelUnlockStates,
    ::testing::Values(LevelCase{"FirstLevelAlways", {}, {1}, 1},
                      LevelCase{"StoredProgress", {{"M1_L2", 1}, {"M1_L3", 1}}, {1, 2, 3}, 3},
                      LevelCase{"OutOfOrderUnlockIsNotPicked",
                                {{"M1_L2", 1}, {"M1_L3", 1}, {"M1_L5", 1}},
                                {1, 2, 3, 5},
                                3},
                      LevelCase{"OtherModesDoNotCount", {{"M2_L2", 1}, {"M1_L2", 0}}, {1}, 1},
                      LevelCase{"UnlockAllLevels", {{PrefKeys::UnlockAllLevels, 1}}, kAll, 10},
                      LevelCase{"UnlockEverything", {{PrefKeys::UnlockEverything, 1}}, kAll, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the label is padded; the preference key keeps the bare number.
TEST_F(LevelSelectionTest, NumbersHaveTwoDigits) {
    Open();
    EXPECT_EQ(Card(7).text_LevelNo->text(), "07");
    EXPECT_EQ(Card(10).text_LevelNo->text(), "10");
    EXPECT_EQ(Card(7).prefID, "M1_L7");
}

// Without a renderer there is no course picture: no empty pane either, the card's plain look.
TEST_F(LevelSelectionTest, WithoutACoursePictureTheCardShowsNoPane) {
    Open();
    // With nothing stored these are the open card, the first locked card, which carries the offer,
    // and the last locked one.
    for (int level : {1, 2, kLevels}) {
        LevelButtonUI& card = Card(level);
        ASSERT_TRUE(card.image_Course && card.image_CoursePane) << level;
        EXPECT_EQ(card.image_Course->sprite, nullptr) << level;
        EXPECT_FALSE(card.image_CoursePane->gameObject().activeInHierarchy()) << level;
        EXPECT_TRUE(card.text_LevelNo->gameObject().activeInHierarchy()) << level;
    }
}

TEST_F(LevelSelectionTest, ChoosingALevelStoresItAndOpensTheGarage) {
    engine::Prefs::SetInt("M1_L2", 1);
    engine::Prefs::SetInt("M1_L3", 1);
    Open();
    // Opening the screen has already stored 3, the furthest open level, so a stored 2 can only
    // come from this press.
    Card(2).button->Press();
    Frames(2);
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::LevelNo, 0), 2);
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::ModeNo, 0), 1);
    EXPECT_TRUE(Active(manager->vehicleSelection));
    EXPECT_FALSE(Active(manager->levelSelection));
}

TEST_F(LevelSelectionTest, ATapOnALockedCardDoesNothing) {
    Open();
    // Only level 1 is open and it was stored on opening, so the choice and the selector must both
    // still be at 1 afterwards.
    Card(4).button->Press();
    Frames(2);
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::LevelNo, 0), 1);
    EXPECT_TRUE(Active(manager->levelSelection));
    EXPECT_FALSE(Active(Card(4).image_Selector));
    EXPECT_TRUE(Active(Card(1).image_Selector));
}

TEST_F(LevelSelectionTest, BackReturnsToTheModes) {
    Open();
    levels->button_Back->Press();
    Frames(2);
    EXPECT_TRUE(Active(manager->modeSelection));
    EXPECT_FALSE(Active(manager->levelSelection));
}

TEST_F(LevelSelectionTest, TheRowIsBuiltAfreshOnEachShowing) {
    Open();
    // Both changes are made while the ten-card row is up, so just a rebuilt row can show four
    // cards with level 2 open.
    engine::Prefs::SetInt("M1_L2", 1);
    GameSettings::Instance().Configuration().levelsConfig.Mode(1)->totalLevels = 4;
    manager->SetActiveMenu(Menus::ModeSelection, true, "LS", true);
    Frames(2);
    EXPECT_TRUE(levels->levelButtons.empty());
    Show();
    ASSERT_EQ(levels->levelButtons.size(), 4u);
    // The card objects must go as well as the list entries: leftovers from the first showing would
    // push this count above 4.
    EXPECT_EQ(levels->scrollRect_Levels->content->transform().childCount(), 4u);
    EXPECT_TRUE(Card(2).unlocked);
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::LevelNo, 0), 2);
}

TEST_F(LevelSelectionTest, TheRewardedAdvertUnlocksTheLevelOnce) {
    engine::Prefs::SetInt("M1_L2", 1);
    engine::Prefs::SetInt("M1_L3", 1);
    Open();
    LevelButtonUI& card = Card(4);
    ASSERT_TRUE(Active(card.button_WatchVideoToUnlock));
    card.button_WatchVideoToUnlock->Press();
    Frames(2);
    ASSERT_TRUE(network.rewardShow);
    EXPECT_FALSE(card.unlocked);  // nothing before the advert is watched
    // The test plays the network's part here: calling this stands for the advert having been
    // watched.
    network.rewardShow->onUserEarnedReward();
    RunFor(1);
    EXPECT_EQ(engine::Prefs::GetInt("M1_L4", 0), 1);
    EXPECT_TRUE(card.unlocked);
    EXPECT_TRUE(card.UnlockLevelRewardRewarded());
    EXPECT_FALSE(Active(card.image_Lock));
    EXPECT_FALSE(Grey(card));
    EXPECT_FALSE(Active(card.button_WatchVideoToUnlock));
    // The next locked level waits for the next showing.
    EXPECT_FALSE(Active(Card(5).button_WatchVideoToUnlock));
    // The same advert cannot unlock twice.
    card.SetLockState(true);
    // The card was locked again just before, so a second unlock would show both in its flag and in
    // the stored value.
    network.rewardShow->onUserEarnedReward();
    RunFor(1);
    EXPECT_EQ(engine::Prefs::GetInt("M1_L4", 0), 0);
    EXPECT_FALSE(card.unlocked);
}
