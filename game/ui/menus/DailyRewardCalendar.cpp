/*
 * Works out from the local date and the stored streak which day of the reward week is due, and
 * pays a claim. Read and Claim both go through Evaluate, which loads the stored week and compares
 * calendar days. Nothing is cached between calls, so a claim shows in the next Read. LoadStored
 * may write repairs, so even the const Read can change the store.
 */
#include "game/ui/menus/DailyRewardCalendar.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "game/data/PrefKeys.h"

using engine::Log;
using engine::Prefs;

namespace {

// Rising through the week; day 7 is worth the wait.
constexpr std::array<int, DailyRewardCalendar::kDays> kPrizes = {100, 150, 200, 300,
                                                                 400, 500, 1000};

struct LocalDate {
    int year = 1970, month = 1, day = 1;
};

// Days since 1970-01-01 of a proleptic Gregorian date, so that two local dates can be
// subtracted without going through time zones again.
int DayNumber(const LocalDate& d) {
    // The year is counted from March, which puts a leap day at its end. 1970-01-01 becomes y 1969,
    // era 4, yoe 369, mp 10, doy 306 and doe 135080; 584388 + 135080 - 719468 gives 0.
    const int y = d.year - (d.month <= 2 ? 1 : 0);
    // Division truncates towards zero, so a negative year is shifted first to round down.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = (d.month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + d.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Month must be 1..12, as it indexes the table; ParseDate tests the month before it calls this.
int DaysInMonth(int year, int month) {
    static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kLengths[month - 1];
}

// "YYYY-MM-DD" exactly, with a month and day that exist.
std::optional<LocalDate> ParseDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&text](std::size_t from, std::size_t count) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (!year || !month || !day || *year < 1970 || *month < 1 || *month > 12 || *day < 1 ||
        *day > DaysInMonth(*year, *month))
        return std::nullopt;
    return LocalDate{*year, *month, *day};
}

std::string FormatDate(const LocalDate& d) {
    char text[16];
    // Zero padding keeps the text in the ten-character form that ParseDate demands when it is read
    // back.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

std::tm LocalTime(std::time_t t) {
    std::tm local{};
    // localtime_r fills the caller's own struct, where localtime would hand out a shared one.
    localtime_r(&t, &local);
    return local;
}

// As LoadStored returns it, a set lastClaim comes with a streak of 1..7, so streak - 1 is a valid
// day index.
struct Stored {
    int streak = 0;
    std::optional<LocalDate> lastClaim;
};

// The stored week, repaired in the store when it makes no sense, so the log says so once.
Stored LoadStored() {
    Stored s;
    const std::string last = Prefs::GetString(DailyRewardCalendar::kLastClaimKey, "");
    s.streak = Prefs::GetInt(DailyRewardCalendar::kStreakKey, 0);
    if (!last.empty()) {
        s.lastClaim = ParseDate(last);
        if (!s.lastClaim) {
            Log::Warning("Daily rewards: the stored last claim date '" + last +
                         "' is not a date; the week starts again at day 1");
            Prefs::SetString(DailyRewardCalendar::kLastClaimKey, "");
            Prefs::SetInt(DailyRewardCalendar::kStreakKey, 0);
            return Stored{};
        }
    }
    if (s.streak < 0 || s.streak > DailyRewardCalendar::kDays) {
        Log::Warning("Daily rewards: the stored streak " + std::to_string(s.streak) +
                     " is outside 0.." + std::to_string(DailyRewardCalendar::kDays) +
                     "; counted as day 1");
        // A date is still a claim on that day: it must keep today from paying twice.
        s.streak = s.lastClaim ? 1 : 0;
        Prefs::SetInt(DailyRewardCalendar::kStreakKey, s.streak);
    } else if (s.lastClaim && s.streak == 0) {
        // A date beside streak 0 is read as day 1; otherwise Evaluate would make todayIndex -1.
        // This case is neither logged nor written back.
        s.streak = 1;
    }
    return s;
}

struct Snapshot {
    DailyRewardCalendar::Status status;
    LocalDate today;
};

Snapshot Evaluate(std::chrono::system_clock::time_point now) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const std::tm local = LocalTime(t);
    Snapshot snap;
    snap.today = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};

    std::tm midnight = local;
    // mktime normalises an overflowing day, so the 32nd of January becomes the 1st of February.
    midnight.tm_mday += 1;
    midnight.tm_hour = midnight.tm_min = midnight.tm_sec = 0;
    // -1 lets mktime work out daylight saving for that midnight; today's flag could be an hour off
    // on the night the clocks change.
    midnight.tm_isdst = -1;
    const std::time_t next = std::mktime(&midnight);
    // mktime returns -1 on failure, and the lower bound turns that into a wait of 0.
    snap.status.untilNextClaim = std::chrono::seconds(std::max<std::int64_t>(0, next - t));

    const Stored stored = LoadStored();
    DailyRewardCalendar::Status& s = snap.status;
    int claimed = 0;
    if (!stored.lastClaim) {
        s.canClaim = true;
    } else {
        // Calendar days count, not 24-hour spans: a claim at 23:59 allows the next one at 00:00.
        const int gap = DayNumber(snap.today) - DayNumber(*stored.lastClaim);
        if (gap <= 0) {
            // Claimed today, or the clock now reads earlier than the claim: either way
            // today's prize is taken.
            claimed = stored.streak;
            s.todayIndex = stored.streak - 1;
        } else if (gap == 1) {
            s.canClaim = true;
            // Streak 3 leaves three days claimed and makes index 3, day 4, due. Streak 7 wraps to
            // 0, so a new week opens with no day claimed.
            claimed = stored.streak % DailyRewardCalendar::kDays;
            s.todayIndex = claimed;
        } else {
            // After a longer gap claimed and todayIndex keep their 0, which makes day 1 due.
            s.canClaim = true;
            s.streakLost = true;
        }
    }
    for (int i = 0; i < DailyRewardCalendar::kDays; ++i) {
        DailyRewardCalendar::Day& day = s.days[std::size_t(i)];
        day.number = i + 1;
        day.prize = DailyRewardCalendar::Prize(i + 1);
        day.state = i < claimed                       ? DailyRewardCalendar::DayState::Claimed
                    : i == s.todayIndex && s.canClaim ? DailyRewardCalendar::DayState::Today
                                                      : DailyRewardCalendar::DayState::Future;
    }
    return snap;
}

}  // namespace

DailyRewardCalendar::DailyRewardCalendar(Clock clock) : clock_(std::move(clock)) {}

int DailyRewardCalendar::Prize(int day) {
    return day >= 1 && day <= kDays ? kPrizes[std::size_t(day - 1)] : 0;
}

DailyRewardCalendar::Status DailyRewardCalendar::Read() const {
    return Evaluate(clock_()).status;
}

int DailyRewardCalendar::Claim() {
    // One snapshot supplies both the prize and the date, so midnight passing during the call
    // cannot mix two days.
    const Snapshot snap = Evaluate(clock_());
    if (!snap.status.canClaim) return 0;
    const int prize = Prize(snap.status.todayIndex + 1);
    // The date goes first: should the store fail half-way, a prize may be lost but never
    // paid twice.
    Prefs::SetString(kLastClaimKey, FormatDate(snap.today));
    Prefs::SetInt(kStreakKey, snap.status.todayIndex + 1);
    std::int32_t total = Prefs::GetInt(PrefKeys::MyRewardKey, 0);
    if (total < 0) {
        Log::Warning("Daily rewards: the stored reward total " + std::to_string(total) +
                     " is negative; counted from 0");
        total = 0;
    }
    // Adding only what fits avoids signed overflow: at a total of 2147483000 the room is 647, so a
    // prize of 1000 adds 647. The full prize is still returned.
    const std::int32_t room = std::numeric_limits<std::int32_t>::max() - total;
    Prefs::SetInt(PrefKeys::MyRewardKey, total + std::min<std::int32_t>(prize, room));
    return prize;
}
