/*
 * Builds the level screen once and registers the recipe for its cards. BuildLevelSelection makes
 * the backdrop, title, scroll view and buttons, and hands references to them to LevelSelectionUI.
 * Card runs later, each time the menu instantiates the template, and makes a card with placeholder
 * content that LevelButtonUI::Init fills in. Widgets that depend on a level's state, such as the
 * course pane, the gold frame and the advert offer, start switched off.
 */
#include "game/ui/menus/LevelSelectionBuilder.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenMove.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSprites.h"
#include "game/ui/menus/LevelButtonUI.h"
#include "game/ui/menus/LevelSelectionUI.h"
#include "game/ui/menus/MenuLook.h"

using namespace engine;
using Tone = UiBuilder::Tone;
using engine::Colors::Hex;

using MenuLook::AddTween;
using MenuLook::kGold;
using MenuLook::Outlined;

namespace {

// Used both to register the recipe and as the menu's levelButtonTemplate; the two must match or
// the row finds no card to instantiate.
constexpr const char* kCardTemplate = "LevelCard";
constexpr float kCardWidth = 300;
constexpr float kCardHeight = 380;
constexpr float kSpacing = 40;
// Five cards and their four gaps take 5 * 300 + 4 * 40 = 1660 units and fit; a sixth brings the
// row to 2000 and it has to scroll.
constexpr float kRowWidth = 1700;
constexpr float kCourseInset = 14;

// The parent must carry a RectTransform, as it is dereferenced unchecked. The scroll content that
// BuildRow passes in is such a parent.
GameObject& Card(Transform* parent) {
    const UiBuilder ui;
    RectTransform& content = *parent->gameObject().GetComponent<RectTransform>();
    Image& card = ui.Panel(content, "Level", 48);
    card.color = Hex(0x2d6ee0);
    card.gradientTop = Hex(0x7fc4ff);
    card.rectTransform().SetSizeDelta({kCardWidth, kCardHeight});
    // Tells the row's layout how much room to give the card, matching the size set on its
    // rectangle.
    LayoutElement& size = card.gameObject().AddComponent<LayoutElement>();
    size.preferredWidth = kCardWidth;
    size.preferredHeight = kCardHeight;
    Button& button = card.gameObject().AddComponent<Button>();
    button.pressedScale = 0.95f;
    LevelButtonUI& level = card.gameObject().AddComponent<LevelButtonUI>();
    level.button = &button;
    auto& pop = AddTween<TweenScale>(card.gameObject(), 0.4f, 0, Ease::OutBack);
    // The card grows from 0.6 to full size each time it is enabled, so a rebuilt row pops in
    // again.
    pop.from = {0.6f, 0.6f, 1};
    pop.to = {1, 1, 1};
    pop.playOnEnable = true;

    // The course behind everything else on the card, inside its rounded corners, on a
    // darker pane so a blue road stands out from the blue card.
    Image& pane =
        ui.RoundedImage(card.rectTransform(), "image_CoursePane", Color(0.9f, 0.96f, 1, 0.3f), 40);
    pane.rectTransform().Stretch(kCourseInset, kCourseInset, kCourseInset, kCourseInset);
    // The card's own Button takes the tap, so the pictures laid over it are kept out of raycasts;
    // otherwise they could catch the touch first.
    pane.raycastTarget = false;
    Image& course =
        UiBuilder::Element(pane.rectTransform(), "image_Course").gameObject().AddComponent<Image>();
    course.rectTransform().Stretch(4, 4, 4, 4);
    course.preserveAspect = true;
    course.raycastTarget = false;
    // Hidden until Init finds a picture; a level without one never shows an empty pane.
    pane.gameObject().SetActive(false);
    level.image_Course = &course;
    level.image_CoursePane = &pane;

    Text& caption = Outlined(
        ui.Label(card.rectTransform(), "text_Caption", "LEVEL", 34, Color(1, 1, 1, 0.8f)), 0);
    caption.rectTransform().Place({0.5f, 1}, {0, -28}, {kCardWidth, 44});
    Text& number = Outlined(ui.Label(card.rectTransform(), "text_LevelNo", "01", 150), 5);
    number.rectTransform().Place({0.5f, 0.5f}, {0, 10}, {kCardWidth, 170});
    level.text_LevelNo = &number;

    RectTransform& stars = UiBuilder::Element(card.rectTransform(), "image_Stars");
    stars.Place({0.5f, 0}, {0, 40}, {kCardWidth, 70});
    for (int i = 0; i < 3; ++i) {
        Image& star = ui.Icon(stars, "Star " + std::to_string(i + 1), UiIcon::Star, 58, kGold);
        // Offsets come out as -72, 0 and 72, with the middle star raised by 10. At 58 wide,
        // neighbours keep a gap of 14.
        star.rectTransform().Place({0.5f, 0.5f}, {float(i - 1) * 72, i == 1 ? 10.f : 0.f},
                                   {58, 58});
        star.raycastTarget = false;
    }
    level.image_Stars = &stars.gameObject();

    Image& lock =
        ui.RoundedImage(card.rectTransform(), "image_Lock", Color(0.04f, 0.06f, 0.16f, 0.85f), 40);
    // Shares the bottom of the card with the stars; Init shows one or the other, never both.
    lock.rectTransform().Place({0.5f, 0}, {0, 36}, {80, 80});
    lock.raycastTarget = false;
    Image& padlock = ui.Icon(lock.rectTransform(), "Icon", UiIcon::Lock, 48, kGold);
    padlock.rectTransform().Place({0.5f, 0.5f}, {0, 0}, {48, 48});
    padlock.raycastTarget = false;
    level.image_Lock = &lock;

    Image& selector = ui.RoundedImage(card.rectTransform(), "image_Selector", kGold, 54);
    // The corner radius of 54 and the line width of 9 are in layout units; SpriteScale turns them
    // into whole sprite pixels.
    selector.sprite = UiSprites::RoundedFrame(int(std::lround(54 * UiBuilder::SpriteScale())),
                                              int(std::lround(9 * UiBuilder::SpriteScale())));
    // Negative insets push the frame 10 units beyond the card on each side, so it surrounds the
    // card instead of covering its edge.
    selector.rectTransform().Stretch(-10, -10, -10, -10);
    selector.raycastTarget = false;
    selector.gameObject().SetActive(false);
    level.image_Selector = &selector;

    // The one advert offer of the row sits under its card; the menu shows it.
    Button& watch = ui.MakeButton(card.rectTransform(), "button_WatchVideoToUnlock", "UNLOCK",
                                  Tone::Success, {240, 80});
    // The negative offset hangs the offer below the card's bottom edge, which is why the scroll
    // view is taller than the card.
    watch.rectTransform().Place({0.5f, 0}, {0, -100}, {240, 80});
    Image& ad = ui.RoundedImage(watch.rectTransform(), "Badge", ui.style().danger, 18,
                                ui.style().dangerTop);
    ad.rectTransform().Place({1, 1}, {14, 18}, {80, 40});
    ad.raycastTarget = false;
    Text& adText = ui.Label(ad.rectTransform(), "Text", "AD", 26);
    adText.bold = true;
    adText.rectTransform().Stretch();
    // BuildRow switches this on for the first locked card only.
    watch.gameObject().SetActive(false);
    level.button_WatchVideoToUnlock = &watch;
    return card.gameObject();
}

}  // namespace

LevelSelectionUI& BuildLevelSelection(RectTransform& canvas) {
    // Must be registered before the screen is first shown, since the menu's OnEnable instantiates
    // cards by this name.
    Templates::Register(kCardTemplate, &Card);
    const UiBuilder ui;
    RectTransform& root = UiBuilder::Element(canvas, "LevelSelection");
    root.Stretch();
    // Switched off before the menu component is added, so the row is not built while the template
    // name and scroll view are still unset.
    root.gameObject().SetActive(false);
    LevelSelectionUI& menu = root.gameObject().AddComponent<LevelSelectionUI>();
    menu.levelButtonTemplate = kCardTemplate;

    Image& veil = root.gameObject().AddComponent<Image>();
    veil.color = Hex(0x0a1534);
    veil.gradientTop = Hex(0x1d3a78);
    // The backdrop is only for show and takes no touches.
    veil.raycastTarget = false;

    RectTransform& title = UiBuilder::Element(root, "image_Title");
    title.Place({0, 1}, {200, -40}, {1000, 130});
    Text& heading =
        Outlined(ui.Label(title, "Text", "SELECT <color=#ffc640>LEVEL</color>", 100), 4);
    heading.alignment = TextAnchor::MiddleLeft;
    heading.rectTransform().Stretch();
    auto& drop = AddTween<TweenMove>(title.gameObject(), 0.5f, 0, Ease::OutBack);
    // The tween's values are offsets from the title's own place: it starts 180 units above and
    // drops to rest at zero.
    drop.relative = true;
    drop.from = {0, 180};
    drop.to = {0, 0};
    drop.playOnEnable = true;
    menu.image_Title = &title.gameObject();

    // Tall enough for the advert offer under a card.
    const Vector2 view{kRowWidth, kCardHeight + 240};
    // The view is 380 + 240 = 620 high, so a card in the middle has 120 units free above and below
    // it.
    ScrollRect& scroll = ui.ScrollView(root, "scrollRect_Levels", true, view, kSpacing);
    scroll.rectTransform().Place({0.5f, 0.5f}, {0, -40}, view);
    // A short row rests in the middle of the view rather than at its left edge.
    scroll.content->SetAnchors({0.5f, 0}, {0.5f, 1});
    // With the pivot in the centre too, the content widens evenly to both sides as cards are
    // added.
    scroll.content->SetPivot({0.5f, 0.5f});
    menu.scrollRect_Levels = &scroll;

    menu.button_Back = &MenuLook::BackButton(ui, root);
    // Next has no place of its own on screen: picking a card moves on.
    menu.button_Next = &MenuLook::HiddenNextButton(ui, root);
    // No arrow or unlock-all button is assigned here; the menu's Start skips references that do
    // not resolve.
    return menu;
}
