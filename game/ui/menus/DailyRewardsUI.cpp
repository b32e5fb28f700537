/*
 * Shows the state of the calendar on the panel's widgets and passes the claim click on to it.
 * Refresh is the one place that reads the calendar and redraws everything; it runs when the panel
 * is enabled, when it is opened while already showing, after a claim, and about once a second from
 * Update. Widgets are reached through TryGet, so a reference that is not set is skipped.
 */
#include "game/ui/menus/DailyRewardsUI.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"
#include "engine/ui/UiStyle.h"
#include "game/ui/menus/ButtonClick.h"

using namespace engine;
using DayState = DailyRewardCalendar::DayState;

namespace {

struct TileLook {
    Color face, top, dayText;
    float alpha;
};

// The bigOne flag matters only for a day still to come; a claimed or due day 7 looks like the
// others.
TileLook LookOf(DayState state, bool bigOne) {
    const UiStyle& style = UiStyle::Default();
    switch (state) {
        case DayState::Claimed:
            return {Colors::Hex(0x176b45), Colors::Hex(0x2fa36a), Colors::Hex(0xc9f5dc), 1};
        case DayState::Today:
            return {style.primary, style.primaryTop, Colors::Hex(0x5a2600), 1};
        case DayState::Future:
            break;
    }
    // The week's big prize keeps a hint of gold even before it is reached.
    if (bigOne) return {Colors::Hex(0x5b3f12), Colors::Hex(0x9a6d1e), style.mutedText, 0.8f};
    return {style.panelTop, style.panelEdge, style.mutedText, 0.6f};
}

}  // namespace

std::string DailyRewardsUI::FormatTimeLeft(std::chrono::seconds left) {
    // A negative time counts as 0 and gives "00:00:00". Hours are not reduced modulo 24, so 90061
    // seconds give "25:01:01".
    const long long total = std::max<long long>(0, left.count());
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                  total % 60);
    return text;
}

void DailyRewardsUI::Awake() {
    if (Button* claim = button_Claim.TryGet())
        claim->onClick.AddListener(*this, [this] { OnClickClaimButton(); });
    if (Button* close = button_Close.TryGet())
        close->onClick.AddListener(*this, [this] { OnClickCloseButton(); });
}

void DailyRewardsUI::OnEnable() {
    // Time may have passed, even a midnight, while the panel was hidden and Update did not run.
    Refresh();
}

void DailyRewardsUI::Open() {
    // Activating an object that is already active does not run OnEnable again, so this case
    // refreshes by hand.
    if (gameObject().activeSelf()) Refresh();
    gameObject().SetActive(true);
}

void DailyRewardsUI::Update() {
    // The clock matters only to the count-down and to midnight, so once a second will do.
    secondsToRefresh_ -= Time::unscaledDeltaTime();
    // Refresh sets the counter back to 1, so the count starts anew after a redraw from any source.
    if (secondsToRefresh_ <= 0) Refresh();
}

void DailyRewardsUI::OnClickClaimButton() {
    PlayButtonClick();
    // Read before the claim to remember which tile is being paid. The index is 0..6, so it fits
    // the array of tiles.
    const DailyRewardCalendar::Status before = calendar.Read();
    const bool paid = calendar.Claim() > 0;
    // Comes before the pop, because ShowDay has to switch the tick on before its tween can be
    // seen. It also runs when Claim paid nothing, which brings an outdated button up to date.
    Refresh();
    // The tick pops onto the tile just claimed.
    if (TweenAnimation* pop = days[std::size_t(before.todayIndex)].claimPop.TryGet(); pop && paid)
        pop->Play();
}

void DailyRewardsUI::OnClickCloseButton() {
    PlayButtonClick();
    gameObject().SetActive(false);
}

// Sets everything from the day's state alone, so it may be called any number of times and in any
// order of tiles.
void DailyRewardsUI::ShowDay(DayTile& tile, const DailyRewardCalendar::Day& day) {
    const DayState state = day.state;
    const TileLook look = LookOf(state, day.number == DailyRewardCalendar::kDays);
    if (Image* face = tile.face.TryGet()) {
        face->color = look.face;
        face->gradientTop = look.top;
    }
    if (CanvasGroup* group = tile.group.TryGet()) group->alpha = look.alpha;
    if (Text* label = tile.text_Day.TryGet()) label->color = look.dayText;
    if (GameObject* tick = tile.tick.TryGet()) tick->SetActive(state == DayState::Claimed);
    if (GameObject* glow = tile.highlight.TryGet()) glow->SetActive(state == DayState::Today);
    // Calling Play each second would start the breathing over again. Rewind takes the tile back to
    // the pulse's starting scale, so it does not stay enlarged.
    if (TweenAnimation* pulse = tile.pulse.TryGet()) {
        // Refreshed every second: only a change of state touches the tween.
        if (state == DayState::Today && !pulse->isPlaying())
            pulse->Play();
        else if (state != DayState::Today && pulse->isPlaying())
            pulse->Rewind();
    }
}

void DailyRewardsUI::Refresh() {
    secondsToRefresh_ = 1;
    // A single reading feeds the tiles, the button and the texts, so they cannot disagree across
    // midnight.
    const DailyRewardCalendar::Status status = calendar.Read();
    const bool canClaim = status.canClaim;
    for (std::size_t i = 0; i < days.size(); ++i) ShowDay(days[i], status.days[i]);

    // While a claim is open this is the day to be claimed; afterwards it is the day just claimed.
    const int day = status.todayIndex + 1;
    if (Button* claim = button_Claim.TryGet()) claim->gameObject().SetActive(canClaim);
    if (Text* caption = text_ClaimCaption.TryGet())
        caption->SetText("CLAIM <color=#fff3b0>+" +
                         std::to_string(DailyRewardCalendar::Prize(day)) + "</color>");
    if (GameObject* later = comeBack.TryGet()) later->SetActive(!canClaim);
    if (Text* left = text_TimeLeft.TryGet())
        left->SetText("Next prize in <b>" + FormatTimeLeft(status.untilNextClaim) + "</b>");
    if (Text* notice = text_Notice.TryGet()) {
        // The order of the cases matters: day 7 has to be caught before the last branch, which
        // would otherwise promise a day 8.
        if (canClaim && status.streakLost)
            notice->SetText(kStreakLostText);
        else if (canClaim)
            notice->SetText("Day " + std::to_string(day) + " of 7: your prize is ready!");
        else if (day == DailyRewardCalendar::kDays)
            notice->SetText("Week complete! Tomorrow a new week starts at day 1");
        else
            notice->SetText("Day " + std::to_string(day) + " claimed. Come back tomorrow for day " +
                            std::to_string(day + 1));
    }
}
