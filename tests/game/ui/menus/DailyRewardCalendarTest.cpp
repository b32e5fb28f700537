/*
 * Checks the rules of the daily reward week: which day is due, what a claim pays, when a streak is
 * lost, and how damaged stored values are handled. The calendar keeps a streak and the date of the
 * last claim in Prefs and takes the time from a function, so a test sets up a past by writing
 * those keys and moves through days by assigning to now. Claims add to a reward total kept apart
 * from the coin wallet. Days follow local calendar dates, not spans of 24 hours.
 */
#include "game/ui/menus/DailyRewardCalendar.h"

#include <chrono>
#include <ctime>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "engine/platform/Prefs.h"
#include "game/data/PrefKeys.h"
#include "tests/game/GameTestFixture.h"

using engine::Prefs;
using DayState = DailyRewardCalendar::DayState;

namespace {

// A moment of local time, whatever the machine's time zone.
std::chrono::system_clock::time_point Local(int year, int month, int day, int hour = 15,
                                            int minute = 30) {
    std::tm t{};
    // tm counts years from 1900 and months from 0, so June 2026 is stored as 126 and 5.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // -1 leaves it to mktime to work out whether daylight saving applies on that date; a fixed
    // value could shift the hour.
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

class DailyCalendarTest : public GameTest {
protected:
    // The lambda reads now at each call, so assigning to now is all it takes to move the
    // calendar's clock.
    DailyRewardCalendar calendar{[this] { return now; }};
    std::chrono::system_clock::time_point now = Local(2026, 6, 10);

    // An empty optional leaves its key missing, which is a different case from a stored 0 or an
    // empty date.
    static void Store(std::optional<int> streak, std::optional<std::string> lastClaim) {
        if (streak) Prefs::SetInt(DailyRewardCalendar::kStreakKey, *streak);
        if (lastClaim) Prefs::SetString(DailyRewardCalendar::kLastClaimKey, *lastClaim);
    }
    static int Total() { return Prefs::GetInt(PrefKeys::MyRewardKey, 0); }
    // Reads 0 when no streak is stored, which is why the case with a date but no streak expects 0
    // after its refused claim.
    static int Streak() { return Prefs::GetInt(DailyRewardCalendar::kStreakKey, 0); }
};

}  // namespace

// ---- One claim from a stored week, on 2026-06-10.

struct ClaimCase {
    // Also becomes the end of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    std::string name;
    std::optional<int> streak;
    std::optional<std::string> lastClaim;
    bool canClaim;
    // Counted from 0. When a prize is due this is the day to claim; when today is already claimed
    // it is the day last claimed, so a streak of 3 gives 3 in the first case and 2 in the second.
    int todayIndex;
    // True only for a missed day. A first claim, a finished week or an unreadable date also starts
    // at day one, but no streak counts as lost.
    bool streakLost;
    int prize;        // what Claim pays (0: refused)
    int streakAfter;  // stored after the claim
    bool logged;      // a bad stored value is reported
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const ClaimCase& c, std::ostream* os) {
    *os << c.name;
}

class DailyClaim : public DailyCalendarTest, public ::testing::WithParamInterface<ClaimCase> {};

// Reads the status before claiming, since the claim changes it, then reads and claims again to
// prove that the day pays once at most.
TEST_P(DailyClaim, ReadsTheWeekAndPaysTodayOnce) {
    const ClaimCase& c = GetParam();
    Store(c.streak, c.lastClaim);
    // A starting total other than 0 shows that a claim adds: with a prize of 300 the total must be
    // 340, not 300.
    Prefs::SetInt(PrefKeys::MyRewardKey, 40);

    const DailyRewardCalendar::Status status = calendar.Read();
    EXPECT_EQ(status.canClaim, c.canClaim);
    EXPECT_EQ(status.todayIndex, c.todayIndex);
    EXPECT_EQ(status.streakLost, c.streakLost);
    EXPECT_EQ(calendar.Claim(), c.prize);
    EXPECT_EQ(Total(), 40 + c.prize);
    EXPECT_EQ(Streak(), c.streakAfter);
    EXPECT_EQ(Logged("Daily rewards:"), c.logged);
    // However it went, today cannot pay again.
    EXPECT_FALSE(calendar.Read().canClaim);
    EXPECT_EQ(calendar.Claim(), 0);
    EXPECT_EQ(Total(), 40 + c.prize);
}

// Each case is seen from 2026-06-10. Streak 3 claimed on the 9th makes index 3 due, pays 300 and
// stores 4; streak 7 wraps to index 0 and pays 100. A last claim on the 8th skips the 9th and
// loses the streak, while one on the 12th lies ahead and blocks the claim. Streaks outside the
// week are taken as 1: -3 from yesterday makes index 1 due and pays 150, and 9 from today is
// refused with 1 stored.
INSTANTIATE_TEST_SUITE_P(
    Calendar, DailyClaim,
    ::testing::Values(
        ClaimCase{"FirstEverClaimIsDayOne", {}, {}, true, 0, false, 100, 1, false},
        ClaimCase{"SecondClaimTheSameDayIsRefused", 3, "2026-06-10", false, 2, false, 0, 3, false},
        ClaimCase{"NextDayMovesTheStreakOn", 3, "2026-06-09", true, 3, false, 300, 4, false},
        ClaimCase{"DaySevenIsTheBigOne", 6, "2026-06-09", true, 6, false, 1000, 7, false},
        ClaimCase{"AfterDaySevenTheWeekStartsAgain", 7, "2026-06-09", true, 0, false, 100, 1,
                  false},
        ClaimCase{"AMissedDayResetsToDayOne", 5, "2026-06-08", true, 0, true, 100, 1, false},
        ClaimCase{"AClockSetBackReadsAsClaimed", 2, "2026-06-12", false, 1, false, 0, 2, false},
        ClaimCase{"NegativeStreakCountsAsDayOneClaimed", -3, "2026-06-09", true, 1, false, 150, 2,
                  true},
        ClaimCase{"StreakPastSevenStillBlocksToday", 9, "2026-06-10", false, 0, false, 0, 1, true},
        ClaimCase{"GarbageDateStartsAFreshWeek", 4, "yesterday!", true, 0, false, 100, 1, true},
        ClaimCase{"ADayThatDoesNotExistIsGarbage", 4, "2026-02-30", true, 0, false, 100, 1, true},
        ClaimCase{"ADateWithoutAStreakStillCountsAsClaimed",
                  {},
                  "2026-06-10",
                  false,
                  0,
                  false,
                  0,
                  0,
                  false}),
    [](const auto& info) { return info.param.name; });

// ---- A whole run of days.

TEST_F(DailyCalendarTest, ClaimingEveryDayWalksTheWeekAndAddsEveryPrizeButNotToTheWallet) {
    const int wallet = Prefs::GetInt(PrefKeys::Coin, 0);
    int expected = 0;
    // Eight days go one past the week, so the last round has index 7 % 7 = 0 and must pay day one
    // again.
    for (int day = 0; day < 8; ++day) {
        now = Local(2026, 6, 10 + day, 9);
        const DailyRewardCalendar::Status before = calendar.Read();
        ASSERT_TRUE(before.canClaim) << "day " << day;
        const int index = day % DailyRewardCalendar::kDays;
        EXPECT_EQ(before.todayIndex, index);
        for (int i = 0; i < DailyRewardCalendar::kDays; ++i) {
            const DayState want = i < index    ? DayState::Claimed
                                  : i == index ? DayState::Today
                                               : DayState::Future;
            EXPECT_EQ(before.days[std::size_t(i)].state, want) << "day " << day << " tile " << i;
        }
        const int prize = calendar.Claim();
        // Prize counts days from 1 and the index from 0, hence the + 1.
        EXPECT_EQ(prize, DailyRewardCalendar::Prize(index + 1));
        expected += prize;
        // The tile just paid stays Claimed for the rest of the day, even on day seven: the week
        // starts over the next day, not at the claim.
        EXPECT_EQ(calendar.Read().days[std::size_t(index)].state, DayState::Claimed);
    }
    // The literal sum, 2750, pins the prize table itself; the next check pins that the total
    // equals what the claims returned.
    EXPECT_EQ(Total(), 100 + 150 + 200 + 300 + 400 + 500 + 1000 + 100);
    EXPECT_EQ(Total(), expected);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Coin, 0), wallet);
    // GetInt with a default of 0 cannot tell a missing key from a stored 0, so this shows that the
    // wallet was never written.
    EXPECT_FALSE(Prefs::HasKey(PrefKeys::Coin));
}

TEST_F(DailyCalendarTest, PrizesRiseThroughTheWeek) {
    for (int day = 2; day <= DailyRewardCalendar::kDays; ++day)
        EXPECT_GT(DailyRewardCalendar::Prize(day), DailyRewardCalendar::Prize(day - 1));
    // Days outside 1 to 7 pay nothing.
    EXPECT_EQ(DailyRewardCalendar::Prize(0), 0);
    EXPECT_EQ(DailyRewardCalendar::Prize(8), 0);
}

TEST_F(DailyCalendarTest, TheNextDayCountsAcrossMonthAndYearEnds) {
    Store(2, "2026-12-31");
    now = Local(2027, 1, 1, 0, 5);
    // The 31st and the 1st are neighbours, so a streak of 2 goes on to index 2, only five minutes
    // into the new year.
    EXPECT_EQ(calendar.Read().todayIndex, 2);
    EXPECT_FALSE(calendar.Read().streakLost);
    Store(2, "2028-02-28");
    now = Local(2028, 3, 1);  // 2028 has a 29th of February between them
    // From February 28 to March 1, 2028 is two days, so the 29th was missed; in a year without
    // that day the streak would have held.
    EXPECT_TRUE(calendar.Read().streakLost);
}

TEST_F(DailyCalendarTest, AClaimJustBeforeMidnightOpensTheNextOneAtMidnight) {
    now = Local(2026, 6, 10, 23, 59);
    EXPECT_EQ(calendar.Claim(), 100);
    EXPECT_EQ(calendar.Read().untilNextClaim, std::chrono::seconds(60));
    // One minute after the first claim the date has changed, and that is enough for the second
    // prize.
    now = Local(2026, 6, 11, 0, 0);
    EXPECT_TRUE(calendar.Read().canClaim);
    EXPECT_EQ(calendar.Claim(), 150);
    // The clock goes back to the day before the last claim. The wait still runs from now to the
    // next midnight: 15:30 to 24:00 is 8 hours 30 minutes.
    now = Local(2026, 6, 10, 15, 30);
    EXPECT_EQ(calendar.Read().untilNextClaim, std::chrono::hours(8) + std::chrono::minutes(30));
}

TEST_F(DailyCalendarTest, ABadValueIsReportedOnceBecauseTheStoreIsRepaired) {
    // 12 is beyond the week. The first Read reports it and stores 1 in its place, so reading can
    // write to Prefs; the second Read finds a valid value and has nothing to report.
    Store(12, "2026-06-09");
    calendar.Read();
    calendar.Read();
    EXPECT_EQ(CountLogged("Daily rewards:"), 1);
    EXPECT_EQ(Streak(), 1);
}

TEST_F(DailyCalendarTest, TheTotalNeverGoesNegativeNorWrapsRound) {
    // A negative total counts as 0, so the claim leaves 100 and not 50.
    Prefs::SetInt(PrefKeys::MyRewardKey, -50);
    EXPECT_EQ(calendar.Claim(), 100);
    EXPECT_EQ(Total(), 100);
    EXPECT_TRUE(Logged("negative"));

    // The prize of the 10th is already taken, so the second half needs a new day.
    now = Local(2026, 6, 11);
    // Only 10 is left below the limit, so adding 150 stops at the maximum. Claim still returns the
    // full prize.
    Prefs::SetInt(PrefKeys::MyRewardKey, std::numeric_limits<std::int32_t>::max() - 10);
    EXPECT_EQ(calendar.Claim(), 150);
    EXPECT_EQ(Total(), std::numeric_limits<std::int32_t>::max());
}
