/*
 * Drives the daily rewards panel as a player would, by opening it, pressing its buttons and
 * letting frames pass, and checks what is shown against what is stored. The fixture builds the
 * panel under a canvas, gives it a calendar that runs on the test's clock and opens it through the
 * UI manager's dialogue record. Stored streaks and dates are written before the panel opens, since
 * it reads them then. The countdown text is tested separately, without a panel.
 */
#include <chrono>
#include <ctime>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiQuery.h"
#include "game/data/GameSettings.h"
#include "game/data/PrefKeys.h"
#include "game/ui/menus/DailyRewardsBuilder.h"
#include "game/ui/menus/DailyRewardsUI.h"
#include "game/ui/menus/UIManager.h"
#include "tests/game/GameTestFixture.h"

using namespace engine;
using DialoguesEnum = UIManager::DialoguesEnum;

namespace {

// Every date lies in June 2026: tm_mon counts from 0, so 5 is June, and tm_isdst of -1 lets mktime
// settle daylight saving.
std::chrono::system_clock::time_point Local(int day, int hour, int minute = 0) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 5;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

// The real panel under a canvas, reached the way the menu reaches it: through the UI
// manager's dialogue record. Its clock is the test's.
class DailyPanel : public GameTest {
protected:
    DailyPanel() {
        GameSettings::Unload();
        RectTransform& canvas = UiBuilder::MakeCanvas("Canvas").rectTransform();
        panel = &BuildDailyRewards(canvas);
        // Replaced before the first frames run, so the panel does not get to read the machine's
        // clock in them.
        panel->calendar = DailyRewardCalendar([this] { return now; });
        // Only this dialogue is filled in; the record's other references stay unset, so the tests
        // can open no other one.
        dialogue.dailyReward = &panel->gameObject();
        Frames(2);
    }
    ~DailyPanel() override {
        // The panel's calendar holds a lambda that points into this fixture, so the panel is
        // destroyed while now still exists.
        engine.reset();
        GameSettings::Unload();
    }

    // The false asks the manager to hide the dialogue, yet the daily panel opens all the same;
    // every test here relies on that.
    void Open() {
        dialogue.SetActiveDialogue(DialoguesEnum::DailyReward, false);
        Frames(2);
    }
    // A reference that is not set counts as hidden instead of being followed.
    bool Shown(const Ref<GameObject>& o) const { return o && o->activeInHierarchy(); }
    bool Shown(const Ref<Button>& b) const { return b && b->gameObject().activeInHierarchy(); }
    static std::string Plain(const Ref<Text>& t) {
        return UiQuery::PlainText(t->gameObject()).value_or("");
    }
    static int Total() { return Prefs::GetInt(PrefKeys::MyRewardKey, 0); }

    // 15:30 on the 10th, which leaves 8 hours 30 minutes to midnight, the countdown expected after
    // a claim.
    std::chrono::system_clock::time_point now = Local(10, 15, 30);
    UIManager::Dialogue dialogue;
    Ref<DailyRewardsUI> panel;
};

}  // namespace

TEST_F(DailyPanel, StartsHiddenAndOpensThroughTheManagerEvenWhenAskedToHide) {
    EXPECT_FALSE(panel->gameObject().activeInHierarchy());
    Open();
    EXPECT_TRUE(panel->gameObject().activeInHierarchy());
    EXPECT_TRUE(Shown(panel->button_Claim));
    EXPECT_FALSE(Shown(panel->comeBack));
    EXPECT_TRUE(Shown(panel->days[0].highlight));
    EXPECT_FALSE(Shown(panel->days[1].highlight));
    // A day still to come is dimmed through its group's alpha, not hidden.
    EXPECT_LT(panel->days[1].group->alpha, 1.0f);
    EXPECT_EQ(Plain(panel->text_ClaimCaption), "CLAIM +100");
}

TEST_F(DailyPanel, ClaimTicksTheDayPaysTheRewardTotalAndSaysComeBackTomorrow) {
    Open();
    // Seen playing before the claim, so that finding it stopped afterwards is a real change.
    EXPECT_TRUE(panel->days[0].pulse->isPlaying());
    panel->button_Claim->Press();
    Frames(2);

    EXPECT_EQ(Total(), 100);
    EXPECT_FALSE(Prefs::HasKey(PrefKeys::Coin));
    EXPECT_FALSE(Shown(panel->button_Claim));
    EXPECT_TRUE(Shown(panel->comeBack));
    EXPECT_TRUE(Shown(panel->days[0].tick));
    EXPECT_FALSE(Shown(panel->days[0].highlight));
    EXPECT_FALSE(panel->days[0].pulse->isPlaying());
    // The test's clock stands still while frames run, so the countdown can be compared to the
    // second.
    EXPECT_EQ(Plain(panel->text_TimeLeft), "Next prize in 08:30:00");
    EXPECT_EQ(Plain(panel->text_Notice), "Day 1 claimed. Come back tomorrow for day 2");

    // Closed and opened again the same day, it still has nothing to give.
    panel->button_Close->Press();
    // Checked without a frame in between: closing takes effect within the press.
    EXPECT_FALSE(panel->gameObject().activeInHierarchy());
    // Opening reads the stored claim again, so the tick has to come back and the claim button must
    // not.
    Open();
    EXPECT_FALSE(Shown(panel->button_Claim));
    EXPECT_TRUE(Shown(panel->days[0].tick));
    EXPECT_EQ(Total(), 100);
}

TEST_F(DailyPanel, MidnightWhileOpenBringsTheNextPrize) {
    Open();
    panel->button_Claim->Press();
    // The date changes while the panel stays open, so the new prize has to appear without a second
    // Open.
    now = Local(11, 0, 0);
    Frames(70);  // the panel looks at the clock once a second
    EXPECT_TRUE(Shown(panel->button_Claim));
    EXPECT_TRUE(Shown(panel->days[1].highlight));
    // The claim on the 10th left a streak of 1, so day 2 is due and pays 150.
    EXPECT_EQ(Plain(panel->text_ClaimCaption), "CLAIM +150");
}

TEST_F(DailyPanel, AMissedDaySaysTheWeekStartsAgain) {
    Prefs::SetInt(DailyRewardCalendar::kStreakKey, 4);
    // The last claim is three days back, so the streak of 4 is lost: day one is due again and its
    // old tick must be gone.
    Prefs::SetString(DailyRewardCalendar::kLastClaimKey, "2026-06-07");
    Open();
    EXPECT_EQ(Plain(panel->text_Notice), DailyRewardsUI::kStreakLostText);
    EXPECT_TRUE(Shown(panel->days[0].highlight));
    EXPECT_FALSE(Shown(panel->days[0].tick));
}

TEST_F(DailyPanel, AClockSetBackShowsTheClaimedWeekAndNoClaim) {
    Prefs::SetInt(DailyRewardCalendar::kStreakKey, 3);
    // Ten days ahead of the test's clock. The date is valid, so the week is kept and reads as
    // claimed: the streak of 3 ticks tiles 0 to 2, and nothing is reported as a bad value.
    Prefs::SetString(DailyRewardCalendar::kLastClaimKey, "2026-06-20");
    Open();
    EXPECT_FALSE(Shown(panel->button_Claim));
    EXPECT_TRUE(Shown(panel->comeBack));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(panel->days[std::size_t(i)].tick)) << i;
    EXPECT_FALSE(Logged("Daily rewards:"));
}

TEST(DailyRewardsTimeLeft, ReadsAsHoursMinutesSeconds) {
    using std::chrono::seconds;
    EXPECT_EQ(DailyRewardsUI::FormatTimeLeft(seconds(0)), "00:00:00");
    EXPECT_EQ(DailyRewardsUI::FormatTimeLeft(seconds(8 * 3600 + 5 * 60 + 9)), "08:05:09");
    // Hours are not carried over into days, so 25 hours stay 25.
    EXPECT_EQ(DailyRewardsUI::FormatTimeLeft(seconds(25 * 3600)), "25:00:00");
    // A time already past shows as zero, not with a minus sign.
    EXPECT_EQ(DailyRewardsUI::FormatTimeLeft(seconds(-5)), "00:00:00");
}
