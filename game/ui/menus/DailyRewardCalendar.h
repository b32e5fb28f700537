#pragma once

#include <array>
#include <chrono>
#include <functional>

// The daily-rewards rule, apart from any screen: a week of rising prizes (day 7 the big
// one), one claim per local calendar day. Claiming on consecutive days walks the week; a
// missed day starts it again at day 1, and so does the day after day 7.
//
// What it keeps in the preference store:
//   "DailyReward_Streak"    int, default 0: days claimed in the current week, 0..7;
//   "DailyReward_LastClaim" string, default "": local date of the last claim, "YYYY-MM-DD";
//   "MY_REWARD_KEY"         int, default 0: the total of every prize claimed.
// The coin wallet is not touched: the prizes add up in "MY_REWARD_KEY" only.
//
// A clock set back (today before the last claim) reads as "already claimed", so winding
// the clock never pays twice. Stored values that make no sense (a streak outside 0..7, a
// date that does not parse) are logged and repaired in the store: a bad date starts the
// week again at day 1; a bad streak beside a good date counts as day 1 claimed on that
// date, so it still keeps that day from paying twice. A negative total is logged and
// counted from 0 at the next claim.
class DailyRewardCalendar {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr int kDays = 7;
    static constexpr const char* kStreakKey = "DailyReward_Streak";
    static constexpr const char* kLastClaimKey = "DailyReward_LastClaim";

    enum class DayState { Claimed, Today, Future };

    struct Day {
        int number = 1;  // 1..7
        int prize = 0;
        DayState state = DayState::Future;
    };

    struct Status {
        std::array<Day, kDays> days;
        bool canClaim = false;
        // The last claim was before yesterday: the week started again at day 1.
        bool streakLost = false;
        int todayIndex = 0;  // 0..6: the day that is (or was) today's prize
        // Until the next local midnight: when a claimed prize makes room for the next.
        std::chrono::seconds untilNextClaim{0};
    };

    explicit DailyRewardCalendar(Clock clock = std::chrono::system_clock::now);

    // The prize of day 1..7; 0 outside.
    static int Prize(int day);

    Status Read() const;
    // Pays today's prize into "MY_REWARD_KEY" and moves the week on; returns the prize, or 0
    // when today is already claimed.
    int Claim();

private:
    Clock clock_;
};
