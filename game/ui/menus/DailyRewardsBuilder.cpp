/*
 * Builds the daily-rewards panel in code and hands its parts to DailyRewardsUI. BuildDailyRewards
 * lays out the card from top to bottom and calls Tile for each day, which in turn adds the
 * highlight, face, coins and tick. Creation order matters, since later siblings lie over earlier
 * ones. Colours and texts that depend on the state of the week are left to the panel's Refresh.
 */
#include "game/ui/menus/DailyRewardsBuilder.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSprites.h"
#include "game/ui/menus/DailyRewardsUI.h"
#include "game/ui/menus/MenuLook.h"
#include "game/ui/panels/DialogueParts.h"

using namespace engine;
using Tone = UiBuilder::Tone;

namespace {

constexpr Vector2 kCard = {1560, 780};
constexpr Vector2 kTile = {172, 260};
constexpr float kBigTileWidth = 250;
constexpr float kTileGap = 22;
constexpr float kTileRadius = 30;

// A glowing outline a little outside the tile: today's prize.
Image& Highlight(RectTransform& tile) {
    RectTransform& r = UiBuilder::Element(tile, "Highlight");
    r.Stretch(-10, -10, -10, -10);
    // The tile's radius of 30 plus the 10 units of overhang gives 40, so the outline runs parallel
    // to the tile's corners.
    const float radius = kTileRadius + 10;
    const int px = int(std::lround(radius * UiBuilder::SpriteScale()));
    Image& frame = r.gameObject().AddComponent<Image>();
    // The line is a sixth of the corner radius but at least 3 pixels, so it does not vanish at a
    // small sprite scale.
    frame.sprite = UiSprites::RoundedFrame(px, std::max(3, px / 6));
    frame.type = Image::Type::Sliced;
    // Ties the sprite's pixels back to canvas units: at a sprite scale of 2 the corner is 80
    // pixels and the multiplier 2, which still draws 40 units.
    frame.pixelsPerUnitMultiplier = float(px) / radius;
    frame.color = Colors::Hex(0xfff3b0);
    frame.shadowColor = Color(1.0f, 0.75f, 0.2f, 0.55f);
    frame.shadowSoftness = 18;
    frame.raycastTarget = false;
    return frame;
}

// The coins of a prize: one for an ordinary day, a little heap for the big one.
void Coins(const UiBuilder& ui, RectTransform& tile, bool bigOne) {
    struct Spot {
        float x, y, size;
    };
    static constexpr Spot kOne[] = {{0, 14, 96}};
    // The larger middle coin comes last so that it lies over the two at its sides.
    static constexpr Spot kHeap[] = {{-44, 2, 78}, {44, 2, 78}, {0, 30, 96}};
    // A dark socket under the coins keeps them clear on the gold of today's tile.
    const float socket = bigOne ? 150 : 118;
    // A radius of half the side makes the square a circle.
    Image& back = ui.RoundedImage(tile, "Socket", Color(0.02f, 0.04f, 0.12f, 0.28f), socket * 0.5f);
    back.rectTransform().Place({0.5f, 0.5f}, {0, 14}, {socket, socket});
    back.raycastTarget = false;
    // The two arrays differ in length and so in type; the spans give both branches of the choice
    // one common type.
    for (const Spot& s : bigOne ? std::span<const Spot>(kHeap) : std::span<const Spot>(kOne)) {
        Image& coin = ui.Icon(tile, "Coin", UiIcon::Coin, s.size, MenuLook::kGold);
        coin.rectTransform().Place({0.5f, 0.5f}, {s.x, s.y}, {s.size, s.size});
        coin.shadowColor = Color(0, 0, 0, 0.35f);
        coin.shadowOffset = {0, -4};
    }
}

// Here x is the tile's left edge, measured from the left end of the row.
DailyRewardsUI::DayTile Tile(const UiBuilder& ui, RectTransform& row, int number, float x,
                             float width) {
    const bool bigOne = number == DailyRewardCalendar::kDays;
    DailyRewardsUI::DayTile tile;
    RectTransform& root = UiBuilder::Element(row, "Day " + std::to_string(number));
    root.Place({0, 0.5f}, {x, 0}, {width, kTile.y});
    // The pivot moves to the middle so that the pulse grows the tile evenly, and the position
    // moves by half the width to keep the left edge at x. Day 7 starts at 6 * 194 = 1164, so its
    // centre is at 1289.
    root.SetPivot({0.5f, 0.5f});
    root.SetAnchoredPosition({x + width * 0.5f, 0});
    tile.group = &root.gameObject().AddComponent<CanvasGroup>();
    // Made before the face, so only the rim that sticks out past the tile can be seen.
    tile.highlight = &Highlight(root).gameObject();

    Image& face = ui.RoundedImage(root, "Face", ui.style().panelTop, kTileRadius);
    face.rectTransform().Stretch();
    face.shadowColor = Color(0, 0, 0, 0.4f);
    face.shadowSoftness = 10;
    face.shadowOffset = {0, -8};
    face.raycastTarget = false;
    tile.face = &face;

    Text& day = ui.Label(root, "text_Day", "DAY " + std::to_string(number), 32);
    day.bold = true;
    day.wrap = false;
    day.rectTransform().Place({0.5f, 1}, {0, -14}, {width - 20, 44});
    tile.text_Day = &day;

    Coins(ui, root, bigOne);

    // The number comes from the same function that Claim pays from, so label and payout cannot
    // drift apart.
    Text& prize = MenuLook::Outlined(
        ui.Label(root, "text_Prize", std::to_string(DailyRewardCalendar::Prize(number)),
                 bigOne ? 52 : 44, Colors::white),
        2.5f, false);
    prize.rectTransform().Place({0.5f, 0}, {0, 14}, {width - 16, 60});
    prize.bestFit = true;
    prize.minSize = 20;

    Image& tick = ui.RoundedImage(root, "Tick", ui.style().success, 44, ui.style().successTop);
    // Over the coins: a claimed day reads at a glance.
    tick.rectTransform().Place({0.5f, 0.5f}, {0, 14}, {88, 88});
    tick.shadowColor = Color(0, 0, 0, 0.4f);
    tick.shadowOffset = {0, -4};
    tick.raycastTarget = false;
    ui.Icon(tick.rectTransform(), "Check", UiIcon::Check, 70);
    tile.tick = &tick.gameObject();
    // Scales the tick alone. The panel starts it after a paid claim, once Refresh has made the
    // tick visible.
    auto& pop = MenuLook::AddTween<TweenScale>(tick.gameObject(), 0.45f, 0, Ease::OutBack);
    pop.from = {0.2f, 0.2f, 1};
    pop.to = {1, 1, 1};
    tile.claimPop = &pop;

    auto& pulse = MenuLook::AddTween<TweenScale>(root.gameObject(), 0.7f, 0, Ease::InOutSine);
    pulse.from = {1, 1, 1};
    // Even at its largest the tile keeps clear of its neighbours: with the highlight, day 7 is 135
    // units from centre to edge, which grows to 143.1, or 18.1 past the tile's own edge, inside
    // the gap of 22.
    pulse.to = {1.06f, 1.06f, 1};
    pulse.loop = TweenAnimation::Loop::PingPong;
    tile.pulse = &pulse;
    return tile;
}

}  // namespace

DailyRewardsUI& BuildDailyRewards(RectTransform& canvas) {
    const UiBuilder ui;
    RectTransform& root = DialogueRoot(canvas, "DailyRewards", false, 0.78f);
    RectTransform& card = DialogueCard(ui, root, kCard);
    ui.Icon(DialogueBadge(ui, card, ui.style().primary, ui.style().primaryTop), "Icon",
            UiIcon::Star, 92);
    DialogueTitle(ui, card, "DAILY REWARDS");
    // The panel's Awake adds click listeners only to buttons that are already set, so the
    // references below have to be filled in before it runs.
    DailyRewardsUI& panel = root.gameObject().AddComponent<DailyRewardsUI>();

    Text& notice = ui.Label(card, "text_Notice", "", 36, ui.style().mutedText);
    notice.wrap = false;
    // The notices differ a lot in length, so the text may shrink to 20 rather than wrap.
    notice.bestFit = true;
    notice.minSize = 20;
    notice.rectTransform().Place({0.5f, 1}, {0, -178}, {kCard.x - 160, 50});
    panel.text_Notice = &notice;

    // 6 * 172 + 250 + 6 * 22 = 1414, which leaves 73 units on each side of the 1560-wide card. A
    // change to a tile or gap size must keep this sum below the card's width.
    const float rowWidth = 6 * kTile.x + kBigTileWidth + 6 * kTileGap;
    RectTransform& row = UiBuilder::Element(card, "Days");
    row.Place({0.5f, 0.5f}, {0, 20}, {rowWidth, kTile.y});
    float x = 0;
    for (int number = 1; number <= DailyRewardCalendar::kDays; ++number) {
        const float width = number == DailyRewardCalendar::kDays ? kBigTileWidth : kTile.x;
        // Slot number - 1 must hold day number, because Refresh pairs the tiles with the
        // calendar's days by index.
        panel.days[std::size_t(number - 1)] = Tile(ui, row, number, x, width);
        x += width + kTileGap;
    }

    Button& claim = ui.MakeButton(card, "button_Claim", "CLAIM", Tone::Success, {460, 130});
    claim.rectTransform().Place({0.5f, 0}, {0, 60}, {460, 130});
    // Relies on the button's label being a child named "Text"; the result is used without a check.
    Text& caption = *claim.transform().Find("Text")->GetComponent<Text>();
    caption.fontSize = 58;
    MenuLook::Outlined(caption, 3);
    panel.button_Claim = &claim;
    panel.text_ClaimCaption = &caption;

    // Takes the same place as the claim button, as Refresh shows just one of the two. The lines of
    // 70 and 50 units fit its height of 130.
    RectTransform& later = UiBuilder::Element(card, "ComeBack");
    later.Place({0.5f, 0}, {0, 60}, {kCard.x - 200, 130});
    Text& comeBack = MenuLook::Outlined(
        ui.Label(later, "text_ComeBack", DailyRewardsUI::kComeBackText, 54, MenuLook::kGold), 3);
    comeBack.rectTransform().Place({0.5f, 1}, {0, 0}, {kCard.x - 200, 70});
    Text& timeLeft = ui.Label(later, "text_TimeLeft", "", 36, ui.style().text);
    timeLeft.wrap = false;
    timeLeft.rectTransform().Place({0.5f, 0}, {0, 0}, {kCard.x - 200, 50});
    panel.comeBack = &later.gameObject();
    panel.text_TimeLeft = &timeLeft;

    Button& close = ui.IconButton(card, "button_Close", UiIcon::Cross, Tone::Danger, 92);
    // The offset pushes the cross 24 units out past the card's top right corner.
    close.rectTransform().Place({1, 1}, {24, 24}, {92, 92});
    // Lets the back action close the panel through this same button.
    close.isBackButton = true;
    panel.button_Close = &close;
    return panel;
}
