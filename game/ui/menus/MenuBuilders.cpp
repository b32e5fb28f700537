/*
 * Assembles the main menu, the coin header, the quit dialogue and the advert question in code
 * under the given canvas. The public builders create elements through a UiBuilder, place them by
 * an anchor and an offset, and store them in the fields of the component or manager that uses
 * them. The helpers carry the shared shapes: DialogueBox and Answer make up the dialogues,
 * IconPill the buttons with a glyph, SlideIn and Breathe the motion. Tweens are only set up here:
 * MainMenuUI plays those under its root, while the header's coin starts by itself.
 */
#include "game/ui/menus/MenuBuilders.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenFade.h"
#include "engine/ui/TweenMove.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSprites.h"
#include "game/data/GameSettings.h"
#include "game/ui/menus/HeaderUI.h"
#include "game/ui/menus/MainMenuUI.h"
#include "game/ui/menus/MenuLook.h"
#include "game/ui/menus/QuitGameUI.h"
#include "game/ui/menus/UIManager.h"

using namespace engine;
using Tone = UiBuilder::Tone;
using engine::Colors::Hex;

using MenuLook::AddTween;
using MenuLook::kGold;
using MenuLook::Outlined;

namespace {

// The entrance the menu plays each time it shows: in from an offset, fading up.
void SlideIn(RectTransform& r, const Vector2& from, float delay) {
    // OutBack runs slightly past the target before settling, which gives the landing its bounce.
    auto& move = AddTween<TweenMove>(r.gameObject(), 0.55f, delay, Ease::OutBack);
    // Both ends are offsets from the element's own place, so a target of zero lands on the layout
    // position. The callers place the element first and then call this.
    move.relative = true;
    move.from = from;
    move.to = {0, 0};
    // The fade works on a CanvasGroup, so one has to be there; an existing one is kept rather than
    // doubled. The fade lasts 0.35 s against the move's 0.55 s, so the element is fully visible
    // before it comes to rest.
    if (!r.GetComponent<CanvasGroup>()) r.gameObject().AddComponent<CanvasGroup>();
    AddTween<TweenFade>(r.gameObject(), 0.35f, delay, Ease::OutQuad);
}

// A slow breathing that draws the eye to the main action.
void Breathe(GameObject& object, float amount, float period) {
    // The period is one leg only: with PingPong a period of 0.9 s makes a full breath of 1.8 s. An
    // amount of 0.05 swells to 1.05 times the size, and the 0.6 s delay lets most of the entrance
    // pass first.
    auto& pulse = AddTween<TweenScale>(object, period, 0.6f, Ease::InOutSine);
    pulse.from = {1, 1, 1};
    pulse.to = {1 + amount, 1 + amount, 1};
    pulse.loop = TweenAnimation::Loop::PingPong;
}

// Looks the label up by its child name and dereferences it unchecked, so it is for buttons that
// carry a "Text" child, such as those from MakeButton and IconPill.
Text& Caption(Button& button) {
    return *button.transform().Find("Text")->GetComponent<Text>();
}

// A pill button with an icon before its caption.
Button& IconPill(const UiBuilder& ui, RectTransform& parent, std::string name,
                 std::string_view caption, UiIcon icon, Tone tone, const Vector2& size,
                 const Color& iconColor = Colors::white) {
    Button& button = ui.MakeButton(parent, std::move(name), caption, tone, size);
    // Everything inside the pill scales with its height. At 124 high the glyph is about 69 wide
    // and starts 42 from the left edge, so the caption below begins at about 118, which leaves a
    // gap of 6.
    const float glyph = size.y * 0.56f;
    Image& image = ui.Icon(button.rectTransform(), "Icon", icon, glyph, iconColor);
    image.rectTransform().Place({0, 0.5f}, {size.y * 0.34f, 2}, {glyph, glyph});
    image.shadowColor = Color(0, 0, 0, 0.3f);
    image.shadowOffset = {0, -3};
    // The icon lets taps through to the button it lies on.
    image.raycastTarget = false;
    Caption(button).rectTransform().Stretch(size.y * 0.34f + glyph + 6, 8, 24, 8);
    return button;
}

// A band of shade along the top so the title and the header read over any sky: dark at
// the edge, clear below.
Image& TopShade(RectTransform& parent, std::string name, float height) {
    RectTransform& r = UiBuilder::Element(parent, std::move(name));
    // Anchored to both top corners, so a width delta of 0 means the parent's full width at any
    // screen size, and the top pivot makes the height hang downwards.
    r.SetAnchors({0, 1}, {1, 1});
    r.SetPivot({0.5f, 1});
    r.SetSizeDelta({0, height});
    r.SetAnchoredPosition({0, 0});
    Image& shade = r.gameObject().AddComponent<Image>();
    // The fade itself is the picture, opaque at its top: one layer over the whole width
    // rather than a clear one with a gradient on it.
    shade.sprite = UiSprites::VerticalFade();
    shade.color = Color(0.02f, 0.04f, 0.12f, 0.62f);
    shade.raycastTarget = false;
    return shade;
}

// A modal dialogue: a veil that takes every tap and a panel that pops open with a title and
// a message. Returns the panel; the root (its parent) starts hidden.
Image& DialogueBox(const UiBuilder& ui, RectTransform& canvas, std::string name,
                   std::string_view title, std::string_view message, Text** messageOut,
                   const Vector2& anchor = {0.5f, 0.5f}, const Vector2& at = {0, 0},
                   const Vector2& size = {940, 560}) {
    RectTransform& root = UiBuilder::Element(canvas, std::move(name));
    // Switched off before its parts are added, so the dialogue is put together under a hidden
    // root.
    root.gameObject().SetActive(false);
    root.Stretch();
    Image& veil = root.gameObject().AddComponent<Image>();
    // Unlike the decorative images, the veil keeps its raycast target: that is what stops taps
    // from reaching the menu beneath.
    veil.color = Color(0.01f, 0.02f, 0.06f, 0.74f);
    root.gameObject().AddComponent<CanvasGroup>();
    AddTween<TweenFade>(root.gameObject(), 0.25f, 0, Ease::OutQuad);

    Image& box = ui.Panel(root, "Panel", 40);
    box.rectTransform().Place(anchor, at, size);
    // It pops from its middle wherever it is anchored.
    box.rectTransform().SetPivot({0.5f, 0.5f});
    // Moving the pivot to the middle would shift the panel, so the offset makes up half its size.
    // For the quit dialogue, anchored at {1, 0.5} and 620 wide, x goes from -56 to -56 - 310 =
    // -366, which leaves its right edge 56 from the screen's. A centred panel needs no correction.
    box.rectTransform().SetAnchoredPosition(at + (Vector2(0.5f) - anchor) * size);
    box.gradientTop = Hex(0x30497d);
    auto& pop = AddTween<TweenScale>(box.gameObject(), 0.4f, 0, Ease::OutBack);
    pop.from = {0.6f, 0.6f, 1};

    // The title sits on a ribbon that overhangs the panel's top edge.
    Image& ribbon = ui.RoundedImage(box.rectTransform(), "Ribbon", ui.style().primary, 40,
                                    ui.style().primaryTop);
    // The width stops at 600 but always leaves 80 free on each side: a 940 panel gets 600, the 620
    // quit panel gets 460. Of the 104 height, 46 stands above the panel and 58 lies on it.
    ribbon.rectTransform().Place({0.5f, 1}, {0, 46}, {std::min(600.0f, size.x - 160), 104});
    ribbon.shadowColor = Hex(0x8a3c00);
    ribbon.shadowOffset = {0, -8};
    Text& heading = Outlined(ui.Label(ribbon.rectTransform(), "text_Title", title, 58), 3);
    heading.rectTransform().Stretch(20, 6, 20, 0);

    Text& body = ui.Label(box.rectTransform(), "text_Message", message, 42, Hex(0xdbe5fb));
    // Starts 120 below the panel's top, clear of the ribbon that reaches down to 58.
    body.rectTransform().Place({0.5f, 1}, {0, -120}, {size.x - 120, 200});
    // Only a caller that will change the wording later asks for the label; the others pass null.
    if (messageOut) *messageOut = &body;
    return box;
}

// The two answers along the bottom of a dialogue.
Button& Answer(const UiBuilder& ui, Image& box, std::string name, std::string_view caption,
               Tone tone, float x, float width = 340) {
    // The offset x is measured from the panel's middle to the button's. Two answers at -140 and
    // 140, each 250 wide, leave 30 between them; at -190 and 190 with the default 340 they leave
    // 40.
    Button& button =
        ui.MakeButton(box.rectTransform(), std::move(name), caption, tone, {width, 124});
    button.rectTransform().Place({0.5f, 0}, {x, 56}, {width, 124});
    Caption(button).fontSize = 52;
    return button;
}

}  // namespace

MainMenuUI& BuildMainMenu(RectTransform& canvas) {
    const UiBuilder ui;
    // The shade hangs on the canvas beside the menu's root, so hiding the root does not hide it.
    // MainMenuUI switches it separately through Header_Img.
    Image& header = TopShade(canvas, "Header_Img", 260);

    RectTransform& root = UiBuilder::Element(canvas, "MainMenu");
    root.Stretch();
    // The fields filled in from here on are what Start binds; a button left out would be skipped
    // there without a message.
    MainMenuUI& menu = root.gameObject().AddComponent<MainMenuUI>();
    menu.Header_Img = &header.gameObject();

    Text& title = Outlined(ui.Label(root, "text_Title", "SKY<color=#ffc640>STUNT</color>", 118), 4);
    title.alignment = TextAnchor::MiddleLeft;
    title.rectTransform().Place({0, 1}, {78, -34}, {900, 150});
    // The title's lower edge lies 184 below the top of the screen, so starting 180 higher puts it
    // almost wholly out of view.
    SlideIn(title.rectTransform(), {0, 180}, 0);
    menu.text_Title = &title;
    Text& tagline =
        ui.Label(root, "text_Tagline", "BIKE STUNTS ABOVE THE CLOUDS", 34, Hex(0xe4ebfa));
    tagline.bold = true;
    tagline.alignment = TextAnchor::MiddleLeft;
    tagline.shadowColor = Color(0.02f, 0.05f, 0.14f, 0.8f);
    tagline.shadowOffset = {0, -3};
    tagline.rectTransform().Place({0, 1}, {86, -176}, {900, 50});
    SlideIn(tagline.rectTransform(), {0, 180}, 0.05f);

    // The main column: Play first and largest, the free coins offer, then the garage and
    // the shop side by side.
    RectTransform& column = UiBuilder::Element(root, "Column");
    // Offsets in the column count down from its top: Play takes 0 to 190, the coins offer 224 to
    // 348, and the garage and shop row 382 to 498, with 34 between rows. Garage and shop are 280
    // wide each, which leaves 20 between them. Changing one height means moving the rows below it.
    column.Place({0, 0.5f}, {80, -40}, {580, 560});
    Button& play =
        IconPill(ui, column, "button_Play", "PLAY", UiIcon::Play, Tone::Primary, {580, 190});
    play.rectTransform().Place({0, 1}, {0, 0}, {580, 190});
    Caption(play).fontSize = 92;
    Outlined(Caption(play), 3);
    // The column's right edge is 660 from the left of the screen, so a start 700 to the left hides
    // its buttons completely. The growing delays bring them in one after another.
    SlideIn(play.rectTransform(), {-700, 0}, 0.1f);
    // Only the caption breathes; the pill keeps its size and so does the area that takes the tap.
    Breathe(Caption(play).gameObject(), 0.05f, 0.9f);
    menu.button_Play = &play;

    Button& garage = ui.MakeButton(column, "button_Garage", "GARAGE", Tone::Secondary, {280, 116});
    garage.rectTransform().Place({0, 1}, {0, -382}, {280, 116});
    SlideIn(garage.rectTransform(), {-700, 0}, 0.16f);
    menu.button_Garage = &garage;
    Button& shop = ui.MakeButton(column, "button_Shop", "SHOP", Tone::Secondary, {280, 116});
    shop.rectTransform().Place({1, 1}, {0, -382}, {280, 116});
    SlideIn(shop.rectTransform(), {-700, 0}, 0.2f);
    menu.button_Shop = &shop;

    // Read once while building: the caption keeps this number even if the configuration changes
    // later.
    const int freeCoins = GameSettings::Instance().Configuration().playerConfig.freeCoins;
    Button& free = IconPill(ui, column, "button_Ad_FreeCoins",
                            "FREE <color=#fff3b0>+" + std::to_string(freeCoins) + "</color>",
                            UiIcon::Coin, Tone::Success, {580, 124}, kGold);
    free.rectTransform().Place({0, 1}, {0, -224}, {580, 124});
    Caption(free).fontSize = 54;
    SlideIn(free.rectTransform(), {-700, 0}, 0.26f);
    // Relies on the child name IconPill gives its glyph.
    Breathe(free.transform().Find("Icon")->gameObject(), 0.12f, 0.7f);
    Image& badge =
        ui.RoundedImage(free.rectTransform(), "Badge", ui.style().danger, 22, ui.style().dangerTop);
    // Hangs 10 past the right edge and 24 above the top, which still leaves 10 of the 34 gap below
    // Play.
    badge.rectTransform().Place({1, 1}, {10, 24}, {196, 52});
    badge.raycastTarget = false;
    Text& watch = ui.Label(badge.rectTransform(), "Text", "WATCH AD", 28);
    watch.bold = true;
    watch.rectTransform().Stretch();
    menu.button_Ad_FreeCoins = &free;

    // The links, small and out of the way along the bottom.
    struct Pill {
        const char* name;
        const char* caption;
        UiIcon icon;
        // Says which of the menu's references the finished button goes into, so the loop can fill
        // a different field on each turn.
        Ref<Button> MainMenuUI::*field;
    };
    const Pill links[] = {
        {"button_RateUs", "RATE US", UiIcon::Star, &MainMenuUI::button_RateUs},
        {"button_MoreGames", "MORE GAMES", UiIcon::Play, &MainMenuUI::button_MoreGames},
        {"button_PrivacyPolicy", "PRIVACY", UiIcon::Check, &MainMenuUI::button_PrivacyPolicy},
    };
    float x = 80;
    for (const Pill& p : links) {
        // The longest caption gets a wider pill. Each pill starts 26 after the one before, so they
        // begin at 80, 386 and 742.
        const float width = p.field == &MainMenuUI::button_MoreGames ? 330.0f : 280.0f;
        Button& link = IconPill(ui, root, p.name, p.caption, p.icon, Tone::Panel, {width, 84});
        link.rectTransform().Place({0, 0}, {x, 52}, {width, 84});
        Caption(link).fontSize = 34;
        // The delay grows with the position, about 0.31, 0.35 and 0.39 s, so the links rise from
        // left to right.
        SlideIn(link.rectTransform(), {0, -200}, 0.3f + 0.05f * (x / 400));
        menu.*p.field = &link;
        x += width + 26;
    }

    // The big round extras at the bottom right.
    Button& daily = IconPill(ui, root, "button_DailyReward", "DAILY", UiIcon::Star, Tone::Primary,
                             {300, 110}, Colors::white);
    daily.rectTransform().Place({1, 0}, {-80, 52}, {300, 110});
    SlideIn(daily.rectTransform(), {400, 0}, 0.3f);
    menu.button_DailyReward = &daily;
    // Both purchase buttons are still built and stored, so the menu's wiring finds them; they have
    // no entrance because they stay hidden.
    Button& removeAds =
        ui.MakeButton(root, "button_IAP_RemoveAds", "NO ADS", Tone::Danger, {240, 90});
    removeAds.rectTransform().Place({1, 0}, {-400, 60}, {240, 90});
    menu.button_IAP_RemoveAds = &removeAds;
    Button& unlockAll =
        ui.MakeButton(root, "button_IAP_UnlockAll", "UNLOCK ALL", Tone::Danger, {260, 90});
    unlockAll.rectTransform().Place({1, 0}, {-660, 60}, {260, 90});
    menu.button_IAP_UnlockAll = &unlockAll;
    // Nothing is sold on this platform: the purchase buttons are kept out of sight.
    removeAds.gameObject().SetActive(false);
    unlockAll.gameObject().SetActive(false);

    // Settings and quit in the top right corner, beside the coin header.
    Button& quit = ui.IconButton(root, "button_Quit", UiIcon::Cross, Tone::Danger, 96);
    // The corner is laid out from the right edge: quit covers 64 to 160, settings 184 to 280, and
    // the coin pill from BuildHeader begins at 310. Widening one of them pushes into the next.
    quit.rectTransform().Place({1, 1}, {-64, -52}, {96, 96});
    // The device's back key presses this button, so back on the main menu asks about quitting.
    quit.isBackButton = true;
    SlideIn(quit.rectTransform(), {0, 180}, 0.08f);
    menu.button_Quit = &quit;
    Button& settings = ui.IconButton(root, "button_Settings", UiIcon::Gear, Tone::Secondary, 96);
    settings.rectTransform().Place({1, 1}, {-184, -52}, {96, 96});
    SlideIn(settings.rectTransform(), {0, 180}, 0.04f);
    menu.button_Settings = &settings;
    return menu;
}

HeaderUI& BuildHeader(RectTransform& canvas) {
    const UiBuilder ui;
    RectTransform& root = UiBuilder::Element(canvas, "Header");
    root.Stretch();
    HeaderUI& header = root.gameObject().AddComponent<HeaderUI>();

    Image& pill = ui.RoundedImage(root, "button_Coin", Hex(0x0c1430), 44, Hex(0x1f3160));
    pill.rectTransform().Place({1, 1}, {-310, -56}, {420, 88});
    pill.shadowColor = Color(0, 0, 0, 0.4f);
    pill.shadowSoftness = 12;
    pill.shadowOffset = {0, -6};
    // The pill's own image is made the button, so the whole read-out takes the tap, not just the
    // "+".
    Button& coinButton = pill.gameObject().AddComponent<Button>();
    coinButton.pressedScale = 0.95f;
    // Without a store to open, the pill is a plain read-out and must not look switched off.
    coinButton.colors.disabled = coinButton.colors.normal;
    header.button_Coin = &coinButton;

    Image& coin = ui.Icon(pill.rectTransform(), "Coin", UiIcon::Coin, 70, kGold);
    // The 45 becomes the coin's middle once the pivot is centred below, so it covers 10 to 80 from
    // the left and the count can start at 96.
    coin.rectTransform().Place({0, 0.5f}, {45, 0}, {70, 70});
    // It spins about its middle.
    coin.rectTransform().SetPivot({0.5f, 0.5f});
    coin.raycastTarget = false;
    // Scaling x from 1 to -1 passes through 0, which looks like a flat coin turning edge-on and
    // showing its other side.
    auto& spin = AddTween<TweenScale>(coin.gameObject(), 1.3f, 0, Ease::InOutSine);
    spin.from = {1, 1, 1};
    spin.to = {-1, 1, 1};
    spin.loop = TweenAnimation::Loop::PingPong;
    // The header lies outside the main menu's root, where PlayTweens does not reach, so this one
    // has to start itself.
    spin.playOnEnable = true;

    // Starts empty and never wraps, so a long amount stays on one line. The inset of 96 on each
    // side keeps clear of the coin and the "+".
    Text& count = ui.Label(pill.rectTransform(), "text_Coins", "", 48);
    count.bold = true;
    count.wrap = false;
    count.alignment = TextAnchor::MiddleLeft;
    count.rectTransform().Stretch(96, 0, 96, 0);
    header.text_Coins = &count;

    Button& more =
        ui.IconButton(pill.rectTransform(), "button_Store", UiIcon::Cross, Tone::Success, 70);
    more.rectTransform().Place({1, 0.5f}, {-9, 3}, {70, 70});
    // The cross turned a quarter is the "+".
    more.transform().Find("Icon")->SetLocalRotation(Math::AngleAxis(45, Vec3::forward));
    header.button_Store = &more;
    return header;
}

QuitGameUI& BuildQuitGameUI(RectTransform& canvas) {
    const UiBuilder ui;
    // The native advert that shows with it takes the left of the screen (from 300 pixels
    // in): the dialogue keeps to the right.
    Image& box = DialogueBox(ui, canvas, "QuitGame", "QUIT GAME?",
                             "Leaving already?\nYour progress is saved.", nullptr, {1, 0.5f},
                             {-56, -20}, {620, 560});
    // DialogueBox returns the panel, but the component belongs on the hidden root, which holds the
    // veil as well.
    QuitGameUI& quit = box.transform().parent()->gameObject().AddComponent<QuitGameUI>();
    quit.button_Cancel = &Answer(ui, box, "button_Cancel", "NO", Tone::Secondary, -140, 250);
    quit.button_Okay = &Answer(ui, box, "button_Okay", "YES", Tone::Danger, 140, 250);
    Button& cross =
        ui.IconButton(box.rectTransform(), "button_cross", UiIcon::Cross, Tone::Danger, 88);
    cross.rectTransform().Place({1, 1}, {24, 24}, {88, 88});
    // The back key presses the cross, not one of the two answers.
    cross.isBackButton = true;
    quit.button_cross = &cross;
    return quit;
}

void BuildAdConfirmationPanel(RectTransform& canvas, UIManager& manager) {
    const UiBuilder ui;
    Text* question = nullptr;
    Image& box = DialogueBox(ui, canvas, "AdConfirmation", "FREE REWARD",
                             "Watch a short video for a reward?", &question);
    GameObject& panel = box.transform().parent()->gameObject();
    Button& decline = Answer(ui, box, "button_No", "NO THANKS", Tone::Secondary, -190);
    decline.isBackButton = true;
    // The panel lives in the scene and holds this button, so the captured reference stays valid
    // for as long as the button can be clicked.
    decline.onClick.AddListener(decline, [&panel] { panel.SetActive(false); });
    // Answer makes no icon, so the size, height and font are repeated here to match the decline
    // button. No listener is added: the manager gets the button through adYesButton.
    Button& yes = IconPill(ui, box.rectTransform(), "button_Yes", "WATCH", UiIcon::Play,
                           Tone::Success, {340, 124});
    yes.rectTransform().Place({0.5f, 0}, {190, 56}, {340, 124});
    Caption(yes).fontSize = 52;
    manager.adConfirmationPanel = &panel;
    manager.adYesButton = &yes;
    manager.adText = question;
}
