/*
 * Builds the widgets of the bike garage and wires them into VehicleSelectionUI.
 * BuildVehicleSelection registers the card template, makes the root, and fills a hidden container
 * with the track pad, the bike row, the specifications and the action buttons, in that order from
 * back to front. The title and the back button sit beside the container, so they can be shown on
 * their own. Positions on the right side share the panel constants, so the card and the buttons
 * below it move together.
 */
#include "game/ui/menus/GarageBuilder.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/camera/FreeLookCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenFade.h"
#include "engine/ui/TweenMove.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSprites.h"
#include "game/player/TrackPad.h"
#include "game/ui/menus/MenuLook.h"
#include "game/ui/menus/SpecItemUI.h"
#include "game/ui/menus/SpecificationPanelUI.h"
#include "game/ui/menus/VehicleButtonUI.h"
#include "game/ui/menus/VehicleSelectionUI.h"

using namespace engine;
using Tone = UiBuilder::Tone;
using engine::Colors::Hex;

using MenuLook::AddTween;
using MenuLook::kGold;
using MenuLook::Outlined;

namespace {

// The name under which Card is registered and which the garage receives for its buttons; both uses
// must stay the same.
constexpr const char* kCardTemplate = "VehicleCard";
constexpr float kCardWidth = 264;
constexpr float kCardHeight = 200;
constexpr float kCardRadius = 30;
// 44 units more than a card's height, which gives 244.
constexpr float kListHeight = kCardHeight + 44;
constexpr float kSide = 48;         // margin at the screen's sides
constexpr float kPanelWidth = 560;  // the bike's card and the buttons under it
// Sized so the card, the buttons under it and the row fit the height of a 19.5:9 screen too.
constexpr float kPanelHeight = 350;
constexpr float kPanelTop = -160;  // clear of the coin header
constexpr float kActionHeight = 120;
const Color kDeepInk(0.02f, 0.04f, 0.12f, 0.78f);

// Converts canvas units to whole sprite pixels, to the nearest one: at a sprite scale of 1.5, 30
// units make 45 pixels.
int Px(float units) {
    return int(std::lround(units * UiBuilder::SpriteScale()));
}

// For images that only decorate: pointer hits pass them by and reach whatever control lies there.
void Unclickable(Image& image) {
    image.raycastTarget = false;
}

// Only for buttons that have a child named "Text" carrying a Text component; neither is checked.
Text& Caption(Button& button) {
    return *button.transform().Find("Text")->GetComponent<Text>();
}

// The entrance of a block of the garage: in from an offset, fading up.
void SlideIn(RectTransform& r, const Vector2& from, float delay) {
    auto& move = AddTween<TweenMove>(r.gameObject(), 0.5f, delay, Ease::OutBack);
    // The offsets are added to the block's laid-out position, so ending at zero brings it to its
    // own place. The block is therefore placed before it is given its entrance.
    move.relative = true;
    move.from = from;
    move.to = {0, 0};
    // The fade works on a CanvasGroup, so one is added unless the block already has it.
    if (!r.GetComponent<CanvasGroup>()) r.gameObject().AddComponent<CanvasGroup>();
    AddTween<TweenFade>(r.gameObject(), 0.3f, delay, Ease::OutQuad);
}

// A selection frame round a card, in one colour; hidden until the garage draws it.
Image& Frame(const UiBuilder& ui, RectTransform& card, std::string name, const Color& color) {
    Image& frame = ui.RoundedImage(card, std::move(name), color, kCardRadius + 8);
    // Swaps the filled shape for an outline 8 units thick. The radius of 30 + 8 matches the
    // overhang of 8 on each side, which keeps the frame parallel to the card's corners.
    frame.sprite = UiSprites::RoundedFrame(Px(kCardRadius + 8), Px(8));
    frame.rectTransform().Stretch(-8, -8, -8, -8);
    Unclickable(frame);
    frame.gameObject().SetActive(false);
    return frame;
}

// A coin and an amount side by side, the amount in gold.
Text& CoinAmount(const UiBuilder& ui, RectTransform& parent, float size, const Color& color) {
    Image& coin = ui.Icon(parent, "Coin", UiIcon::Coin, size, kGold);
    coin.rectTransform().Place({0, 0.5f}, {10, 0}, {size, size});
    Unclickable(coin);
    Text& amount = Outlined(ui.Label(parent, "text_Price", "0", size * 0.9f, color), 0, false);
    amount.alignment = TextAnchor::MiddleLeft;
    // The coin covers 10 to 10 + size, so the amount starts 8 units after it: with size 40 the
    // coin ends at 50 and the text begins at 58.
    amount.rectTransform().Stretch(size + 18, 0, 8, 0);
    return amount;
}

// One card of the bike row, copied for every bike of the catalogue.
GameObject& Card(Transform* parent) {
    // Has the signature that Templates::Register is given, with no builder passed in, so the card
    // makes its own. The parent must have a RectTransform, because it is dereferenced at once.
    const UiBuilder ui;
    RectTransform& content = *parent->gameObject().GetComponent<RectTransform>();
    Image& card = ui.Panel(content, "Vehicle", kCardRadius);
    card.color = Hex(0x1b2c57);
    card.gradientTop = Hex(0x3d63b0);
    card.rectTransform().SetSizeDelta({kCardWidth, kCardHeight});
    // Repeats the card's size as its preferred size, which is what a layout group goes by when it
    // arranges the row.
    LayoutElement& size = card.gameObject().AddComponent<LayoutElement>();
    size.preferredWidth = kCardWidth;
    size.preferredHeight = kCardHeight;
    Button& button = card.gameObject().AddComponent<Button>();
    button.pressedScale = 0.95f;
    VehicleButtonUI& vehicle = card.gameObject().AddComponent<VehicleButtonUI>();
    vehicle.button = &button;
    auto& pop = AddTween<TweenScale>(card.gameObject(), 0.4f, 0.15f, Ease::OutBack);
    pop.from = {0.6f, 0.6f, 1};
    pop.to = {1, 1, 1};
    // Makes the card grow in by itself when it is enabled, without a call from the garage.
    pop.playOnEnable = true;

    RectTransform& pictureArea = UiBuilder::Element(card.rectTransform(), "image_Vehicle");
    // The picture is 240 by 138 and spans 8 to 146 units below the card's top. The name band
    // starts at 138, so it covers the picture's lowest 8 units.
    pictureArea.Place({0.5f, 1}, {0, -8}, {kCardWidth - 24, kCardHeight - 62});
    Image& image = pictureArea.gameObject().AddComponent<Image>();
    // Bike pictures of other proportions are fitted into the area instead of being stretched.
    image.preserveAspect = true;
    Unclickable(image);
    vehicle.image_Vehicle = &image;

    Image& band = ui.RoundedImage(card.rectTransform(), "NameBand", kDeepInk, kCardRadius);
    band.rectTransform().SetAnchors({0, 0}, {1, 0});
    band.rectTransform().SetPivot({0.5f, 0});
    // With anchors spanning the card's width, -12 means 6 units less on each side, so the band
    // follows the card if its width changes.
    band.rectTransform().SetSizeDelta({-12, 56});
    band.rectTransform().SetAnchoredPosition({0, 6});
    Unclickable(band);
    Text& name = Outlined(ui.Label(band.rectTransform(), "text_Name", "BIKE", 32), 2, false);
    name.rectTransform().Stretch(10, 0, 10, 0);
    vehicle.text_Name = &name;

    Image& tag = ui.RoundedImage(card.rectTransform(), "priceContainer", kDeepInk, 24);
    tag.rectTransform().Place({1, 1}, {-8, -8}, {150, 48});
    Unclickable(tag);
    Image& lock = ui.Icon(tag.rectTransform(), "Lock", UiIcon::Lock, 26, Hex(0xff8a9a));
    // Placed to the left of the price tag, from -30 to -4, yet still its child, so hiding
    // priceContainer hides the lock as well.
    lock.rectTransform().Place({0, 0.5f}, {-30, 0}, {26, 26});
    Unclickable(lock);
    vehicle.text_Price = &CoinAmount(ui, tag.rectTransform(), 30, kGold);
    vehicle.priceContainer = &tag.transform();

    // The frames come last so that they lie over the picture, the band and the tag. Each is a
    // separate object, so the garage can switch either one on alone.
    vehicle.image_Selector_Green =
        &Frame(ui, card.rectTransform(), "image_Selector_Green", ui.style().successTop);
    vehicle.image_Selector_Red =
        &Frame(ui, card.rectTransform(), "image_Selector_Red", ui.style().danger);
    return card.gameObject();
}

// One statistics row: its name on the left, its bar on the right.
SpecItemUI& Stat(const UiBuilder& ui, RectTransform& panel, const char* name, const char* label,
                 float y, const Color& color) {
    RectTransform& row = UiBuilder::Element(panel, name);
    row.Place({0.5f, 1}, {0, y}, {kPanelWidth - 60, 52});
    Text& caption = Outlined(ui.Label(row, "text_Label", label, 32, Hex(0xc9d6f2)), 0, false);
    caption.alignment = TextAnchor::MiddleLeft;
    caption.rectTransform().Place({0, 0.5f}, {0, 0}, {170, 52});
    // The row is 500 wide: a label of 170 on the left and a bar of 320 on the right leave 10
    // between them.
    const Vector2 bar{kPanelWidth - 240, 30};
    Image& fill = ui.ProgressBar(row, "Bar", 0, color, bar);
    // ProgressBar returns the fill, but the bar as a whole is the fill's parent, and that is what
    // has to be placed. Placing the fill instead would leave the bar's background where it was.
    fill.transform().parent()->gameObject().GetComponent<RectTransform>()->Place({1, 0.5f}, {0, 0},
                                                                                 bar);
    SpecItemUI& item = row.gameObject().AddComponent<SpecItemUI>();
    item.image_Fill = &fill;
    return item;
}

SpecificationPanelUI& Specifications(const UiBuilder& ui, RectTransform& parent) {
    Image& panel = ui.Panel(parent, "specifications", 36);
    panel.gradientTop = Hex(0x2c4478);
    panel.rectTransform().Place({1, 1}, {-kSide, kPanelTop}, {kPanelWidth, kPanelHeight});
    // An offset of 560 + 48 = 608 is the panel's width plus its margin, so it starts just beyond
    // the right edge of the screen.
    SlideIn(panel.rectTransform(), {kPanelWidth + kSide, 0}, 0.05f);
    SpecificationPanelUI& specs = panel.gameObject().AddComponent<SpecificationPanelUI>();

    Text& name = Outlined(ui.Label(panel.rectTransform(), "text_VehicleName", "", 60, kGold), 3);
    name.rectTransform().Place({0.5f, 1}, {0, -20}, {kPanelWidth - 40, 76});
    // Lets a long bike name shrink to fit its 520 units.
    name.bestFit = true;
    specs.text_VehicleName = &name;
    Image& rule = ui.RoundedImage(panel.rectTransform(), "Rule", Color(1, 1, 1, 0.12f), 2);
    rule.rectTransform().Place({0.5f, 1}, {0, -104}, {kPanelWidth - 60, 4});
    Unclickable(rule);

    const UiStyle& look = ui.style();
    // Rows of 52 follow every 54 units. The last begins at 284 and ends at 336, within the panel's
    // height of 350; a fifth row would need a taller panel.
    specs.spec_Power = &Stat(ui, panel.rectTransform(), "spec_Power", "POWER", -122, look.danger);
    specs.spec_Fuel = &Stat(ui, panel.rectTransform(), "spec_Fuel", "FUEL", -176, look.success);
    specs.spec_Brake =
        &Stat(ui, panel.rectTransform(), "spec_Brake", "BRAKE", -230, look.secondary);
    specs.spec_Accel = &Stat(ui, panel.rectTransform(), "spec_Accel", "ACCEL", -284, look.primary);
    return specs;
}

// A two-line action button: a caption above and a detail line below it.
Button& TwoLine(const UiBuilder& ui, RectTransform& parent, std::string name,
                std::string_view caption, Tone tone, const Vector2& at, float width) {
    Button& button = ui.MakeButton(parent, std::move(name), caption, tone, {width, kActionHeight});
    button.rectTransform().Place({1, 1}, at, {width, kActionHeight});
    Text& top = Outlined(Caption(button), 2, false);
    top.fontSize = 44;
    // Keeps the lower 48 percent of the button, 57.6 units, free of the caption. DetailLine fills
    // 12 to 58 there, so the two sizes have to be changed together.
    top.rectTransform().Stretch(12, kActionHeight * 0.48f, 12, 6);
    return button;
}

// An empty strip for the caller to fill: a price for buying, a count for adverts.
RectTransform& DetailLine(Button& button, float width) {
    RectTransform& line = UiBuilder::Element(button.rectTransform(), "Detail");
    line.Place({0.5f, 0}, {0, 12}, {width, 46});
    return line;
}

// An "AD" badge on the corner of an advert offer.
void AdBadge(const UiBuilder& ui, Button& button) {
    Image& ad = ui.RoundedImage(button.rectTransform(), "Badge", ui.style().danger, 20,
                                ui.style().dangerTop);
    // The offset lifts the badge 16 units to the right and 22 above the button's corner.
    ad.rectTransform().Place({1, 1}, {16, 22}, {92, 44});
    Unclickable(ad);
    Outlined(ui.Label(ad.rectTransform(), "Text", "AD", 28), 0, false).rectTransform().Stretch();
}

// Buy (price and coin) beside unlock-by-adverts ("2 / 3" round the two numbers the garage
// writes), or one wide Select, under the bike's card.
void Actions(const UiBuilder& ui, RectTransform& parent, VehicleSelectionUI& garage) {
    RectTransform& actions = UiBuilder::Element(parent, "Actions");
    // Covers the whole parent, so the buttons can be placed from the same screen corner as the
    // specifications, and one entrance moves them all.
    actions.Stretch();
    SlideIn(actions, {kPanelWidth + kSide, 0}, 0.12f);
    // -160 - 350 - 20 = -530, which is 20 units below the specifications card.
    const float top = kPanelTop - kPanelHeight - 20;
    // (560 - 20) / 2 = 270, so Buy, the gap and the advert button together are as wide as the card
    // above. Buy's right edge is at -338 and the advert button's at -48.
    const float half = (kPanelWidth - 20) / 2;

    Button& buy =
        TwoLine(ui, actions, "button_Buy", "BUY", Tone::Primary, {-kSide - half - 20, top}, half);
    RectTransform& price = DetailLine(buy, 200);
    garage.text_BuyPrice = &CoinAmount(ui, price, 40, Colors::white);
    garage.button_Buy = &buy;

    Button& ad =
        TwoLine(ui, actions, "button_Ad_UnlockNow", "UNLOCK", Tone::Success, {-kSide, top}, half);
    AdBadge(ui, ad);
    RectTransform& count = DetailLine(ad, 200);
    // The line of 200 is split into 80 for the adverts watched, 40 for the slash and 80 for those
    // needed. The left number is aligned right and the right one left, so both stay close to the
    // slash however many digits they have.
    Text& watched = Outlined(ui.Label(count, "text_AdCount", "0", 40), 0, false);
    watched.alignment = TextAnchor::MiddleRight;
    watched.rectTransform().Place({0, 0.5f}, {0, 0}, {80, 48});
    Text& of = Outlined(ui.Label(count, "text_Of", "/", 40), 0, false);
    of.rectTransform().Place({0.5f, 0.5f}, {0, 0}, {40, 48});
    Text& needed = Outlined(ui.Label(count, "text_AdLimit", "1", 40), 0, false);
    needed.alignment = TextAnchor::MiddleLeft;
    needed.rectTransform().Place({1, 0.5f}, {0, 0}, {80, 48});
    garage.adCountTex = &watched;
    garage.adLimitText = &needed;
    garage.button_Ad_UnlockNow = &ad;

    // Both Selects look alike; which one shows depends on the way in.
    const std::pair<const char*, Ref<Button>*> selects[] = {
        {"button_SelectToModeSelection", &garage.button_SelectToModeSelection},
        {"button_SelectToMenu", &garage.button_SelectToMenu}};
    // Each slot points at a field of the garage, so the loop fills the field directly. Both
    // buttons get the same place and size and start hidden, since they would cover each other.
    for (const auto& [name, slot] : selects) {
        Button& select =
            ui.MakeButton(actions, name, "SELECT", Tone::Success, {kPanelWidth, kActionHeight});
        select.rectTransform().Place({1, 1}, {-kSide, top}, {kPanelWidth, kActionHeight});
        Text& caption = Outlined(Caption(select), 3, false);
        caption.fontSize = 58;
        select.gameObject().SetActive(false);
        *slot = &select;
    }
    // Buy and the advert button share their space with Select, so they too stay hidden until the
    // garage decides which to show.
    buy.gameObject().SetActive(false);
    ad.gameObject().SetActive(false);

    // Sold for money elsewhere: the control exists and stays out of sight.
    Button& all = ui.MakeButton(actions, "button_IAP_UnlockAllCars", "UNLOCK ALL", Tone::Secondary);
    all.gameObject().SetActive(false);
    garage.button_IAP_UnlockAllCars = &all;
}

// The row of bike cards along the bottom, over a shade that keeps it readable over the sky.
ScrollRect& BikeRow(const UiBuilder& ui, RectTransform& parent) {
    RectTransform& shade = UiBuilder::Element(parent, "BottomShade");
    shade.SetAnchors({0, 0}, {1, 0});
    // The pivot must be in the middle because the shade is mirrored below: with the pivot at the
    // bottom edge, a scale of -1 would flip it out of the screen.
    shade.SetPivot({0.5f, 0.5f});
    shade.SetSizeDelta({0, kListHeight + 90});
    // The height is 244 + 90 = 334, so a centre at 167 rests the lower edge on the bottom of the
    // screen.
    shade.SetAnchoredPosition({0, (kListHeight + 90) / 2});
    Image& dark = shade.gameObject().AddComponent<Image>();
    // The fade is opaque at its top: turned upside down, it is darkest at the screen's edge.
    dark.sprite = UiSprites::VerticalFade();
    dark.color = kDeepInk;
    shade.transform().SetLocalScale({1, -1, 1});
    Unclickable(dark);

    ScrollRect& scroll = ui.ScrollView(parent, "scrollRect_Vehicles", true, {0, kListHeight}, 26);
    RectTransform& view = scroll.rectTransform();
    view.SetAnchors({0, 0}, {1, 0});
    view.SetPivot({0.5f, 0});
    // The anchors span the screen's width, so -96 leaves the side margin of 48 at each end.
    view.SetSizeDelta({-2 * kSide, kListHeight});
    view.SetAnchoredPosition({0, 20});
    // A row shorter than the screen rests in the middle rather than at the left edge.
    scroll.content->SetAnchors({0.5f, 0}, {0.5f, 1});
    scroll.content->SetPivot({0.5f, 0.5f});
    // The row's top is 20 + 244 = 264 above the bottom edge. Starting 284 lower puts it 20 units
    // below the screen, fully out of sight.
    SlideIn(view, {0, -kListHeight - 40}, 0);
    return scroll;
}

}  // namespace

VehicleSelectionUI& BuildVehicleSelection(RectTransform& canvas, Transform& vehiclesContainer,
                                          FreeLookCamera& vCam) {
    // Comes first so that the template's name is known before the garage can ask for a card.
    Templates::Register(kCardTemplate, &Card);
    const UiBuilder ui;
    RectTransform& root = UiBuilder::Element(canvas, "VehicleSelection");
    root.Stretch();
    VehicleSelectionUI& garage = root.gameObject().AddComponent<VehicleSelectionUI>();
    garage.vehicleButtonTemplate = kCardTemplate;
    garage.vehiclesContainer = &vehiclesContainer;
    garage.vCam = &vCam;
    garage.vehicleButtonsSprites = {UiSprites::RoundedRect(Px(kCardRadius))};

    RectTransform& widgets = UiBuilder::Element(root, "Container");
    widgets.Stretch();
    // Everything in the container appears at once when the garage activates it.
    widgets.gameObject().SetActive(false);
    garage.container = &widgets.transform();

    // Under everything else, so a drag that starts on a control stays the control's.
    RectTransform& padArea = UiBuilder::Element(widgets, "TrackPad");
    // The insets leave out the bike row with 60 units above it, the card's column of 560 + 2 * 48
    // = 656 on the right, and 150 at the top.
    padArea.Stretch(0, kListHeight + 60, kPanelWidth + 2 * kSide, 150);
    // The image is fully transparent and there only to receive the drags; unlike the decorations
    // it stays a raycast target.
    Image& hit = padArea.gameObject().AddComponent<Image>();
    hit.color = Colors::clear;
    TrackPad& pad = padArea.gameObject().AddComponent<TrackPad>();
    // A drag of a few pixels a frame turns the camera briskly within half a second.
    pad.rotationSpeed = 0.6f;
    garage.trackPad = &pad;

    // The row, the card and the buttons all have to follow the track pad, so that they lie above
    // it.
    garage.scrollRect_Vehicles = &BikeRow(ui, widgets);
    garage.specifications = &Specifications(ui, widgets);
    Actions(ui, widgets, garage);

    Text& heading =
        Outlined(ui.Label(root, "text_Title", "SELECT <color=#ffc640>BIKE</color>", 100), 4);
    heading.alignment = TextAnchor::MiddleLeft;
    heading.rectTransform().Place({0, 1}, {200, -40}, {1000, 130});
    GameObject& title = heading.gameObject();
    auto& drop = AddTween<TweenMove>(title, 0.5f, 0, Ease::OutBack);
    drop.relative = true;
    // The title's lower edge is 40 + 130 = 170 below the top of the screen, so raising it by 180
    // starts it just out of view.
    drop.from = {0, 180};
    drop.to = {0, 0};
    // Hidden separately, as the title is a child of the root and the container's state does not
    // reach it; the same goes for the back button.
    title.SetActive(false);
    garage.text_Title = &heading;

    Button& back = MenuLook::BackButton(ui, root);
    back.gameObject().SetActive(false);
    garage.button_Back = &back;
    return garage;
}
