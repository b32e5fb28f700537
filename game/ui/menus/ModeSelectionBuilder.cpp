/*
 * Builds the mode screen in code and returns its ModeSelectionUI with the references filled in.
 * BuildModeSelection lays out the veil, title and scrolling row, then calls Card for each
 * catalogue entry; Card stacks the picture, labels, selection frame, unlock button and coming-soon
 * marks, and hands each to the card's ModeButtonUI. Card sets no visibility itself: that is
 * decided later by ModeButtonUI::Init, so all the overlays exist on every card.
 */
#include "game/ui/menus/ModeSelectionBuilder.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenMove.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSprites.h"
#include "game/data/GameSettings.h"
#include "game/ui/menus/MenuLook.h"
#include "game/ui/menus/ModeButtonUI.h"
#include "game/ui/menus/ModeSelectionUI.h"

using namespace engine;
using Tone = UiBuilder::Tone;
using engine::Colors::Hex;

using MenuLook::AddTween;
using MenuLook::kGold;
using MenuLook::Outlined;

namespace {

constexpr float kCardWidth = 460;
constexpr float kCardHeight = 600;
constexpr float kSpacing = 44;
constexpr float kMaxRowWidth = 1760;

// Each mode has its own sky: bottom and top colours of its picture.
struct Palette {
    Color bottom, top;
};
// Ids count from 1 and the four skies repeat: id 4 takes index 3, green, and id 5 takes 4 % 4 = 0,
// orange again. An id below 1 also gets the first sky instead of a negative index.
Palette PaletteOf(int id) {
    static const Palette palettes[] = {
        {Hex(0xff7a1a), Hex(0xffd36b)},  // sunset orange
        {Hex(0x1c6fd6), Hex(0x7fd4ff)},  // daylight blue
        {Hex(0x5a2b9e), Hex(0xc27bff)},  // storm violet
        {Hex(0x138a5c), Hex(0x7ff0b8)},  // jungle green
    };
    return palettes[std::size_t(std::max(id - 1, 0)) % std::size(palettes)];
}

// Half the shorter side as corner radius turns a square into a disc and an oblong into a capsule:
// a 62x62 wheel gets 31, the 150x46 cloud 23. The pivot moves to the middle so that a turn leaves
// the piece centred on its given position. Pieces ignore taps, which would otherwise stop at the
// drawing.
Image& Piece(const UiBuilder& ui, RectTransform& parent, std::string name, const Color& color,
             const Vector2& at, const Vector2& size, float degrees = 0) {
    Image& image = ui.RoundedImage(parent, std::move(name), color, std::min(size.x, size.y) / 2);
    image.rectTransform().Place({0.5f, 0.5f}, at, size);
    image.rectTransform().SetPivot({0.5f, 0.5f});
    image.rectTransform().SetAnchoredPosition(at);
    image.transform().SetLocalRotation(Math::AngleAxis(degrees, Vec3::forward));
    image.raycastTarget = false;
    return image;
}

// A rider leaping off a ramp, drawn from rounded shapes over the mode's sky.
void Glyph(const UiBuilder& ui, RectTransform& picture) {
    const Color dark = Color(0.04f, 0.06f, 0.16f, 0.92f);
    const Color light = Color(1, 1, 1, 0.9f);
    Piece(ui, picture, "Sun", Color(1, 1, 1, 0.35f), {120, 90}, {110, 110});
    Piece(ui, picture, "Cloud", Color(1, 1, 1, 0.5f), {-120, 110}, {150, 46});
    Piece(ui, picture, "Ramp", dark, {-70, -112}, {270, 34}, 24);
    Piece(ui, picture, "Ground", dark, {0, -168}, {380, 28});
    // An invisible parent for the bike's parts: their positions are measured from its centre, and
    // its 18 degree tilt turns them all together. The rider's own -30 adds to that, giving -12
    // against the picture.
    RectTransform& body =
        Piece(ui, picture, "Bike", Colors::clear, {70, -5}, {10, 10}, 18).rectTransform();
    Piece(ui, body, "Wheel Back", dark, {-52, -22}, {62, 62});
    Piece(ui, body, "Wheel Front", dark, {52, -22}, {62, 62});
    Piece(ui, body, "Hub Back", light, {-52, -22}, {20, 20});
    Piece(ui, body, "Hub Front", light, {52, -22}, {20, 20});
    Piece(ui, body, "Frame", dark, {0, 6}, {118, 26});
    Piece(ui, body, "Rider", dark, {-8, 40}, {22, 56}, -30);
    Piece(ui, body, "Helmet", kGold, {6, 74}, {34, 34});
}

ModeButtonUI& Card(const UiBuilder& ui, RectTransform& row, int index,
                   const LevelsConfiguration::ModeDetail& mode, ModeSelectionUI& menu) {
    // The id comes from the position in the list, while ModeButtonUI searches by the entry's own
    // id. The catalogue therefore has to number its modes 1, 2, 3 in list order, or a card would
    // show and unlock another entry than the one passed in here.
    const int id = index + 1;
    Image& card = ui.Panel(row, "Mode " + std::to_string(id), 44);
    LayoutElement& size = card.gameObject().AddComponent<LayoutElement>();
    size.preferredWidth = kCardWidth;
    size.preferredHeight = kCardHeight;
    card.rectTransform().SetSizeDelta({kCardWidth, kCardHeight});
    card.gradientTop = Hex(0x34508a);
    Button& button = card.gameObject().AddComponent<Button>();
    button.pressedScale = 0.96f;
    ModeButtonUI& modeButton = card.gameObject().AddComponent<ModeButtonUI>();
    modeButton.button = &button;
    modeButton.modeSelection = &menu;
    modeButton.id = id;
    modeButton.isComingSoon = mode.isComingSoon;
    // The offset grows by 0.08 per card (0, 0.08, 0.16), so the row pops in from left to right.
    auto& pop = AddTween<TweenScale>(card.gameObject(), 0.45f, 0.08f * float(index), Ease::OutBack);
    pop.from = {0.7f, 0.7f, 1};
    pop.to = {1, 1, 1};

    const Palette palette = PaletteOf(id);
    Image& picture =
        ui.RoundedImage(card.rectTransform(), "image_Picture", palette.bottom, 32, palette.top);
    picture.rectTransform().Place({0.5f, 1}, {0, -20}, {kCardWidth - 40, 400});
    picture.raycastTarget = false;
    Glyph(ui, picture.rectTransform());
    modeButton.image_Picture = &picture;

    Text& number = Outlined(ui.Label(card.rectTransform(), "text_Number",
                                     "MODE " + std::to_string(id), 30, Hex(0xaac0ea)),
                            0);
    number.rectTransform().Place({0.5f, 0}, {0, 118}, {kCardWidth - 40, 40});
    // Only a stand-by text, "MODE 07" for id 7 and "MODE 12" for id 12: Init replaces it with the
    // catalogue's name when it finds the entry.
    Text& name = Outlined(ui.Label(card.rectTransform(), "text_ModeName",
                                   (id < 10 ? "MODE 0" : "MODE ") + std::to_string(id), 52),
                          3);
    name.rectTransform().Place({0.5f, 0}, {0, 44}, {kCardWidth - 30, 76});
    modeButton.text_ModeName = &name;

    Image& selected = ui.RoundedImage(card.rectTransform(), "image_Selected", kGold, 50);
    // A hollow frame replaces the filled sprite, which would cover the card. Its radius and
    // thickness are scaled to sprite pixels: at a scale of 2, 50 and 8 become 100 and 16. The
    // negative margins below let it reach 8 units past the card on each side.
    selected.sprite = UiSprites::RoundedFrame(int(std::lround(50 * UiBuilder::SpriteScale())),
                                              int(std::lround(8 * UiBuilder::SpriteScale())));
    selected.rectTransform().Stretch(-8, -8, -8, -8);
    selected.raycastTarget = false;
    modeButton.image_Selected = &selected;

    // A locked mode offers itself for a rewarded advert on a badge over its picture.
    Button& unlock =
        ui.MakeButton(card.rectTransform(), "button_Unlock", "UNLOCK", Tone::Success, {300, 96});
    unlock.rectTransform().Place({0.5f, 1}, {0, -172}, {300, 96});
    Image& lockIcon = ui.Icon(unlock.rectTransform(), "Icon", UiIcon::Lock, 50);
    lockIcon.rectTransform().Place({0, 0.5f}, {28, 2}, {50, 50});
    lockIcon.raycastTarget = false;
    // The icon takes the space from 28 to 78, so the label starts at 80. This relies on MakeButton
    // naming its label child "Text".
    unlock.transform().Find("Text")->GetComponent<Text>()->rectTransform().Stretch(80, 6, 20, 6);
    Image& ad = ui.RoundedImage(unlock.rectTransform(), "Badge", ui.style().danger, 20,
                                ui.style().dangerTop);
    ad.rectTransform().Place({1, 1}, {16, 22}, {92, 44});
    ad.raycastTarget = false;
    Text& adText = ui.Label(ad.rectTransform(), "Text", "AD", 28);
    adText.bold = true;
    adText.rectTransform().Stretch();
    modeButton.button_Unlock = &unlock;

    // A placeholder mode wears a ribbon across its picture and a padlock.
    Image& ribbon = ui.RoundedImage(card.rectTransform(), "image_ComingSoon", ui.style().danger, 22,
                                    ui.style().dangerTop);
    ribbon.rectTransform().Place({0.5f, 1}, {0, -190}, {380, 84});
    // The ribbon has to turn about its middle, so the pivot goes there and the position follows by
    // half the height: -190 - 84 / 2 = -232.
    ribbon.rectTransform().SetPivot({0.5f, 0.5f});
    ribbon.rectTransform().SetAnchoredPosition({0, -232});
    ribbon.transform().SetLocalRotation(Math::AngleAxis(-8, Vec3::forward));
    ribbon.shadowColor = Color(0, 0, 0, 0.35f);
    ribbon.shadowOffset = {0, -6};
    ribbon.raycastTarget = false;
    Outlined(ui.Label(ribbon.rectTransform(), "Text", "COMING SOON", 44), 2)
        .rectTransform()
        .Stretch(10, 4, 10, 4);
    modeButton.image_ComingSoon = &ribbon;
    Image& lock =
        ui.RoundedImage(card.rectTransform(), "image_Lock", Color(0.04f, 0.06f, 0.16f, 0.8f), 56);
    lock.rectTransform().Place({0.5f, 1}, {0, -80}, {112, 112});
    lock.raycastTarget = false;
    Image& padlock = ui.Icon(lock.rectTransform(), "Icon", UiIcon::Lock, 64, kGold);
    padlock.rectTransform().Place({0.5f, 0.5f}, {0, 0}, {64, 64});
    padlock.raycastTarget = false;
    modeButton.image_Lock = &lock;
    return modeButton;
}

}  // namespace

ModeSelectionUI& BuildModeSelection(RectTransform& canvas) {
    const UiBuilder ui;
    RectTransform& root = UiBuilder::Element(canvas, "ModeSelection");
    root.Stretch();
    // Put to sleep before any component is added, so that the menu and its cards wake only when
    // the screen is first shown, with their references already set.
    root.gameObject().SetActive(false);
    ModeSelectionUI& menu = root.gameObject().AddComponent<ModeSelectionUI>();

    // A deep veil over the sky keeps the cards the brightest thing on screen.
    Image& veil = root.gameObject().AddComponent<Image>();
    veil.color = Hex(0x0a1534);
    veil.gradientTop = Hex(0x1d3a78);
    veil.raycastTarget = false;

    RectTransform& title = UiBuilder::Element(root, "image_Title");
    // Beside Back, clear of the coin header at the top right.
    title.Place({0, 1}, {200, -40}, {1000, 130});
    Text& heading = Outlined(ui.Label(title, "Text", "SELECT <color=#ffc640>MODE</color>", 100), 4);
    heading.alignment = TextAnchor::MiddleLeft;
    heading.rectTransform().Stretch();
    auto& drop = AddTween<TweenMove>(title.gameObject(), 0.5f, 0, Ease::OutBack);
    // Relative offsets: the title drops from 180 above to its laid-out place, so moving the title
    // needs no change here.
    drop.relative = true;
    drop.from = {0, 180};
    drop.to = {0, 0};
    menu.image_Title = &title.gameObject();

    const auto& modes = GameSettings::Instance().Configuration().levelsConfig.modesDetail;
    // Three modes need 3 * 504 + 44 = 1556 and fit whole; four would need 2060, so the view stops
    // at 1760 and the row scrolls.
    const float rowWidth =
        std::min(kMaxRowWidth, float(modes.size()) * (kCardWidth + kSpacing) + kSpacing);
    // The extra 60 of height leaves room for the selection frame and for the pop, which overshoots
    // full size before it settles.
    ScrollRect& scroll =
        ui.ScrollView(root, "scrollRect_Modes", true, {rowWidth, kCardHeight + 60}, kSpacing);
    scroll.rectTransform().Place({0.5f, 0.5f}, {0, -50}, {rowWidth, kCardHeight + 60});
    menu.scrollRect_Modes = &scroll;
    for (std::size_t i = 0; i < modes.size(); ++i)
        Card(ui, *scroll.content, int(i), modes[i], menu);

    // The arrows and the unlock-all button are not set here; ModeSelectionUI::Start skips
    // references that are empty.
    menu.button_Back = &MenuLook::BackButton(ui, root);
    // Next has no place of its own on screen: picking a card moves on.
    menu.button_Next = &MenuLook::HiddenNextButton(ui, root);
    return menu;
}
