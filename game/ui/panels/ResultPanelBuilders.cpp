/*
 * Builds the level complete, level failed and advert confirmation panels. ResultFrame makes the
 * parts both result panels share and returns references to them, OfferButton and Buttons add the
 * lower part of the card, and FillCommon stores the shared widgets in the component's
 * ResultPanelUI fields. The two result builders then fill the fields that only their own panel
 * has. They bind no clicks, while the confirmation panel binds the listeners that close it. The
 * stacked pieces are spaced by hand in canvas units, so changing one height means moving its
 * neighbours.
 */
#include "game/ui/panels/ResultPanelBuilders.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenFade.h"
#include "engine/ui/TweenMove.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSprites.h"
#include "game/ui/panels/DialogueParts.h"
#include "game/ui/panels/LevelCompleteUI.h"
#include "game/ui/panels/LevelFailedUI.h"
#include "game/ui/panels/PanelActions.h"
#include "game/ui/panels/PanelIcons.h"
#include "game/ui/panels/PanelParts.h"

using namespace engine;
using Tone = UiBuilder::Tone;

namespace {

// Canvas units on the 1920x1080 reference. The ribbon and the card keep to the right: the
// native advert that comes two seconds in takes the left of the screen.
const Vector2 kCard{1040, 620};
// Leaves 90 units on either side of the 1040-wide card. The stat rows, the level line and the
// offer button share it, so their edges line up.
constexpr float kRowWidth = 860;
// ResultFrame steps the rows by 86 (-90, -176, -262), which leaves 8 units between them; a taller
// row needs a larger step.
constexpr float kRowHeight = 78;
const Color kCoinGold = Colors::Hex(0xffc43a);
const Color kRowPlate = Color(0.03f, 0.05f, 0.13f, 0.55f);

// One line of the stats: an icon, a caption on the left, the value on the right (with a
// coin after it for amounts). It slides in from the left after delay.
Text& StatRow(const UiBuilder& ui, RectTransform& card, const std::string& name,
              std::string_view caption, std::shared_ptr<const Sprite> icon, const Color& iconColor,
              float y, float delay, bool coins) {
    // A corner radius of half the height, 39 units, makes the ends of the plate full half circles.
    Image& plate = ui.RoundedImage(card, name, kRowPlate, kRowHeight * 0.5f);
    plate.raycastTarget = false;
    RectTransform& row = plate.rectTransform();
    row.Place({0.5f, 1}, {0, y}, {kRowWidth, kRowHeight});
    PanelGlyph(row, "Icon", std::move(icon), 54, iconColor)
        .rectTransform()
        .Place({0, 0.5f}, {26, 0}, {54, 54});
    Text& label =
        PanelCaption(ui, row, "Caption", caption, 40, ui.style().mutedText, TextAnchor::MiddleLeft);
    // On an 860-wide row the caption box ends at 440 while the value box begins at 380. The
    // overlap is harmless for short texts because one is aligned left and the other right.
    label.rectTransform().Stretch(104, 0, 420, 0);
    // The 0 stands until ResultPanelUI writes the run time or its counters start.
    Text& value = PanelCaption(ui, row, "Value", "0", 52, Colors::white, TextAnchor::MiddleRight);
    // The coin takes 28 + 58 = 86 units from the right edge, so an inset of 100 keeps 14 between
    // it and the number.
    value.rectTransform().Stretch(380, 0, coins ? 100 : 34, 0);
    if (coins)
        PanelGlyph(row, "Coin", UiSprites::Icon(UiIcon::Coin, PanelPixels(58)), 58, kCoinGold)
            .rectTransform()
            .Place({1, 0.5f}, {-28, 0}, {58, 58});
    SlideIn(row.gameObject(), {-160, 0}, delay);
    return value;
}

// Carries references only, so it must not outlive the widget tree. The builders use it at once to
// fill the panel component.
struct ResultParts {
    RectTransform& root;
    RectTransform& column;
    RectTransform& card;
    GameObject& sticker;
    Text& level;
    Text& time;
    Text& reward;
    Text& total;
};

// The two result panels differ here only in their name, words and colours; top tints the sticker
// as well as the ribbon. The level text is left empty for ResultPanelUI::RecordPlayedLevel to
// fill.
ResultParts ResultFrame(const UiBuilder& ui, RectTransform& parent, const std::string& name,
                        std::string_view title, std::string_view sticker, const Color& color,
                        const Color& top, std::string_view rewardCaption) {
    RectTransform& root = DialogueRoot(parent, name, false, 0.72f);
    RectTransform& column = RightColumn(root, kCard.x);
    RectTransform& card = DialogueCard(ui, column, kCard);
    card.SetAnchoredPosition({0, -150});
    TitleRibbon(ui, column, title, color, top);

    // The sticker overhangs the card's top edge, under the ribbon, for the first seconds.
    Image& pill = ui.RoundedImage(card, "Sticker", top, 36, Colors::white);
    pill.rectTransform().Place({0.5f, 1}, {0, 30}, {620, 68});
    pill.raycastTarget = false;
    Text& words = PanelCaption(ui, pill.rectTransform(), "text_Sticker", sticker, 42,
                               Colors::Hex(0x3a1c00), TextAnchor::MiddleCenter);
    words.rectTransform().Stretch(16, 0, 16, 0);
    // Grows from nothing starting at 0.25 s and is done at 0.7 s, the delay plus the duration of
    // 0.45. OutBack goes slightly past full size before it settles.
    TweenScale& pop = AddDialogueTween<TweenScale>(pill.gameObject(), 0.45f, Ease::OutBack);
    pop.from = {0, 0, 1};
    pop.to = {1, 1, 1};
    pop.delay = 0.25f;

    Text& level = PanelCaption(ui, card, "text_Level", "", 38, ui.style().mutedText,
                               TextAnchor::MiddleCenter);
    level.rectTransform().Place({0.5f, 1}, {0, -40}, {kRowWidth, 46});

    const Color& clock = ui.style().secondaryTop;
    // The growing delays of 0.15, 0.25 and 0.35 s make the rows arrive one after the other, from
    // the top down.
    Text& time =
        StatRow(ui, card, "Time", "TIME", PanelIcons::Get(PanelIcon::Clock, PanelPixels(54)), clock,
                -90, 0.15f, false);
    // This caption is the only row label that changes between the panels: "LEVEL BONUS" or "COINS
    // EARNED".
    Text& reward =
        StatRow(ui, card, "Reward", rewardCaption, UiSprites::Icon(UiIcon::Star, PanelPixels(54)),
                kCoinGold, -176, 0.25f, true);
    Text& total =
        StatRow(ui, card, "Total", "TOTAL COINS", UiSprites::Icon(UiIcon::Coin, PanelPixels(54)),
                kCoinGold, -262, 0.35f, true);
    return {root, column, card, pill.gameObject(), level, time, reward, total};
}

// The wide advert offer under the stats: a play badge, the words, and what it is worth.
Button& OfferButton(const UiBuilder& ui, RectTransform& card, const std::string& name,
                    std::string_view caption) {
    Button& offer =
        PanelIconButton(ui, card, name, caption, UiSprites::Icon(UiIcon::Play, PanelPixels(56)),
                        Tone::Primary, {kRowWidth, 94});
    // 90 units below the total row's -262: the row's own height of 78 and a gap of 12.
    offer.rectTransform().Place({0.5f, 1}, {0, -352}, {kRowWidth, 94});
    // A slow pulse: it is the one thing on the card worth a second look.
    TweenScale& pulse = AddDialogueTween<TweenScale>(offer.gameObject(), 0.7f, Ease::InOutSine);
    // PingPong goes up to 1.04 and back, 0.7 s each way, so one pulse lasts 1.4 s. At its peak the
    // 860-wide button is about 34 units wider.
    pulse.from = {1, 1, 1};
    pulse.to = {1.04f, 1.04f, 1};
    pulse.loop = TweenAnimation::Loop::PingPong;
    pulse.delay = 0.6f;
    return offer;
}

// The bottom row: icon pills for the ways out, then the panel's big green answer (next
// level, or another try).
struct ButtonRow {
    Button& home;
    Button& restart;
    Button& garage;
    // On the failed panel this is the same button as restart; on the completed one it is the next
    // button.
    Button& main;
};

// Lays the buttons out from left to right, centred in the row. A completed level gives home,
// retry, garage and next; a failed one gives home, garage and retry, with retry as the large
// button.
ButtonRow Buttons(const UiBuilder& ui, RectTransform& card, bool completed) {
    RectTransform& row = UiBuilder::Element(card, "Buttons");
    row.Place({0.5f, 0}, {0, 34}, {kCard.x - 80, 112});
    struct Entry {
        const char* name;
        const char* caption;
        std::shared_ptr<const Sprite> icon;
        bool main;
    };
    const int px = PanelPixels(62);
    std::vector<Entry> entries{
        {"button_Home", "HOME", PanelIcons::Get(PanelIcon::Home, px), false},
        {"button_Garage", "GARAGE", PanelIcons::Get(PanelIcon::Garage, px), false}};
    const auto retry = PanelIcons::Get(PanelIcon::Restart, px);
    if (completed) {
        // Index 1 puts retry between home and garage; appending would place it after garage.
        entries.insert(entries.begin() + 1, {"button_Restart", "RETRY", retry, false});
        entries.push_back({"button_Next", "NEXT", UiSprites::Icon(UiIcon::ChevronRight, px), true});
    } else {
        entries.push_back({"button_Restart", "RETRY", retry, true});
    }

    // Completed: 3 * 206 + 292 + 3 * 16 = 958, which only just fits the row's 960 (1040 - 80).
    // Failed: 2 * 206 + 420 + 2 * 16 = 864. Check these sums again after changing a size, the gap
    // or the number of entries.
    const Vector2 small{206, 108}, big{completed ? 292.0f : 420.0f, 108};
    constexpr float kGap = 16;
    float width = kGap * float(entries.size() - 1);
    for (const Entry& e : entries) width += e.main ? big.x : small.x;
    // The left edge of the next button, starting half the total width left of the centre.
    // Completed: x starts at -479, home is centred at -479 + 103 = -376, then x moves by 206 + 16
    // to -257 for retry.
    float x = -width * 0.5f;
    // Keyed by widget name, so the return can pick each button whatever its place in the row.
    std::map<std::string, Button*> made;
    for (const Entry& e : entries) {
        const Vector2 size = e.main ? big : small;
        Button& b = PanelIconButton(ui, row, e.name, e.caption, e.icon,
                                    e.main ? Tone::Success : Tone::Secondary, size);
        b.rectTransform().Place({0.5f, 0.5f}, {x + size.x * 0.5f, 0}, size);
        // Rises from 200 units below, 0.1 s after the last stat row sets off.
        SlideIn(b.gameObject(), {0, -200}, 0.45f);
        x += size.x + kGap;
        made[e.name] = &b;
    }
    // Indexing the map with an unknown name would give a null pointer to dereference, so these
    // names must match the entries exactly.
    return {*made["button_Home"], *made["button_Restart"], *made["button_Garage"],
            *made[completed ? "button_Next" : "button_Restart"]};
}

// Leaves row.main out because its meaning depends on the panel: the completed panel stores it as
// button_Next, and on the failed one it is already stored as button_Restart.
void FillCommon(ResultPanelUI& panel, const ResultParts& parts, const ButtonRow& row) {
    panel.text_Level = parts.level;
    panel.text_TimeElapsed = parts.time;
    panel.text_Reward = parts.reward;
    panel.text_TotalReward = parts.total;
    panel.button_Home = row.home;
    panel.button_Restart = row.restart;
    panel.button_Garage = row.garage;
}

}  // namespace

LevelCompleteUI& BuildLevelCompleteUI(RectTransform& parent) {
    const UiBuilder ui;
    ResultParts parts =
        ResultFrame(ui, parent, "LevelCompleteUI", "LEVEL COMPLETE", "CONGRATULATIONS!",
                    ui.style().primary, ui.style().primaryTop, "LEVEL BONUS");
    Button& doubling = OfferButton(ui, parts.card, "button_DoubleReward", "WATCH AD  x2");
    // The caption is found by its child name "Text", so that name has to stay the same in the
    // button parts. Aligning it left frees the right half for the amount.
    doubling.transform().Find("Text")->GetComponent<Text>()->alignment = TextAnchor::MiddleLeft;
    // The doubled amount and its coin follow the words.
    Text& doubled = PanelCaption(ui, doubling.rectTransform(), "text_DoubleReward", "0", 50,
                                 Colors::white, TextAnchor::MiddleRight);
    // The amount runs from the middle of the button, 430, to 104 units short of its right edge;
    // the coin takes 36 + 56 = 92 of those.
    doubled.rectTransform().Stretch(kRowWidth * 0.5f, 6, 104, 6);
    PanelGlyph(doubling.rectTransform(), "Coin", UiSprites::Icon(UiIcon::Coin, PanelPixels(56)), 56,
               kCoinGold)
        .rectTransform()
        .Place({1, 0.5f}, {-36, 2}, {56, 56});
    ButtonRow row = Buttons(ui, parts.card, true);

    LevelCompleteUI& panel = parts.root.gameObject().AddComponent<LevelCompleteUI>();
    FillCommon(panel, parts, row);
    // The pill's object is stored rather than its text, so hiding it takes the words along with
    // it.
    panel.ConguratsText = parts.sticker;
    panel.text_DoubleReward = doubled;
    panel.button_DoubleReward = doubling;
    panel.button_Next = row.main;
    // Three stars across the ribbon: the picture of a level done.
    for (Image* star : TitleStars(ui, parts.column)) panel.image_Stars.emplace_back(star);
    return panel;
}

LevelFailedUI& BuildLevelFailedUI(RectTransform& parent) {
    const UiBuilder ui;
    ResultParts parts =
        ResultFrame(ui, parent, "LevelFailedUI", "LEVEL FAILED", "BETTER LUCK NEXT TIME",
                    ui.style().danger, ui.style().dangerTop, "COINS EARNED");
    Button& skip = OfferButton(ui, parts.card, "button_SkipLevel", "WATCH AD TO SKIP THIS LEVEL");
    ButtonRow row = Buttons(ui, parts.card, false);

    LevelFailedUI& panel = parts.root.gameObject().AddComponent<LevelFailedUI>();
    FillCommon(panel, parts, row);
    panel.YouLose = parts.sticker;
    panel.button_SkipLevel = skip;
    return panel;
}

// Builds a reusable question: the text starts empty because ResultPanelUI::AskOnConfirmation sets
// it at each asking, and the returned yes button is where the answer's action is attached.
AdConfirmationParts BuildAdConfirmationPanel(RectTransform& parent) {
    const UiBuilder ui;
    RectTransform& root = DialogueRoot(parent, "AdConfirmation", false, 0.7f);
    // Over the result panel's card, clear of the native advert on the left.
    RectTransform& card = DialogueCard(ui, RightColumn(root, kCard.x), {960, 520});
    ui.Icon(DialogueBadge(ui, card, ui.style().success, ui.style().successTop), "Icon",
            UiIcon::Play, 84);
    DialogueTitle(ui, card, "WATCH A VIDEO?");
    Text& question = ui.Label(card, "adText", "", 44, ui.style().text);
    question.bold = true;
    // Lets a long question shrink from size 44 to as little as 24 to stay inside its 840 by 140
    // box.
    question.bestFit = true;
    question.minSize = 24;
    question.rectTransform().Place({0.5f, 0.5f}, {0, 30}, {840, 140});

    const Vector2 size{370, 116};
    Button& no = ui.MakeButton(card, "button_No", "NO THANKS", Tone::Secondary, size);
    // With centres at -200 and 200, the 370-wide buttons keep 30 units between them.
    no.rectTransform().Place({0.5f, 0}, {-200, 60}, size);
    no.isBackButton = true;
    Button& yes =
        PanelIconButton(ui, card, "button_Yes", "WATCH",
                        UiSprites::Icon(UiIcon::Play, PanelPixels(60)), Tone::Success, size);
    yes.rectTransform().Place({0.5f, 0}, {200, 60}, size);

    // The listeners capture this object by reference, which holds because the buttons they belong
    // to sit beneath it in the tree.
    GameObject& panel = root.gameObject();
    // Either answer closes the question; "yes" closes it before the screen that asked acts.
    no.onClick.AddListener(no, [&panel] {
        PlayPanelClick();
        panel.SetActive(false);
    });
    // Bound while building, so it stands ahead of the listener AskOnConfirmation adds later.
    yes.onClick.AddListener(yes, [&panel] { panel.SetActive(false); });
    return {panel, yes, question};
}
