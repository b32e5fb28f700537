#pragma once

#include <array>
#include <chrono>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/menus/DailyRewardCalendar.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
class TweenAnimation;
}  // namespace engine

// The daily-rewards panel over the main menu: the week's seven prizes as tiles (claimed
// ones ticked, today's lit with the CLAIM button, the days to come dimmed), what happened
// to the streak, and after a claim "Come back tomorrow" with the time left. The rule and
// its storage are the calendar's; the panel only shows it and claims through it. Claimed
// prizes add up in "MY_REWARD_KEY", never in the coin wallet.
//
// The UI manager opens it by activating its object, which reads the calendar afresh; Open
// does the same when it is already showing. It closes itself (its cross, or back).
class DailyRewardsUI : public engine::Component {
public:
    struct DayTile {
        engine::Ref<engine::Image> face;
        engine::Ref<engine::CanvasGroup> group;        // dims the days to come
        engine::Ref<engine::GameObject> tick;          // on claimed days
        engine::Ref<engine::GameObject> highlight;     // round today's prize
        engine::Ref<engine::TweenAnimation> pulse;     // today's tile breathes
        engine::Ref<engine::TweenAnimation> claimPop;  // the tile just claimed
        engine::Ref<engine::Text> text_Day;
    };

    std::array<DayTile, DailyRewardCalendar::kDays> days;
    engine::Ref<engine::Button> button_Claim;
    engine::Ref<engine::Text> text_ClaimCaption;
    engine::Ref<engine::Button> button_Close;
    engine::Ref<engine::Text> text_Notice;     // the streak: kept, lost, or the week complete
    engine::Ref<engine::GameObject> comeBack;  // shown instead of the claim button
    engine::Ref<engine::Text> text_TimeLeft;
    DailyRewardCalendar calendar;  // tests give it a clock of their own

    static constexpr const char* kComeBackText = "Come back tomorrow";
    static constexpr const char* kStreakLostText =
        "You missed a day, so the week starts again at day 1";

    void Open();
    void OnClickClaimButton();
    void OnClickCloseButton();

    // "08:05:09" for a time left; whole hours past a day still read as hours.
    static std::string FormatTimeLeft(std::chrono::seconds left);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
    void ShowDay(DayTile& tile, const DailyRewardCalendar::Day& day);

    float secondsToRefresh_ = 0;
};
