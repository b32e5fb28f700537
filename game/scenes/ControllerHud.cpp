/*
 * Creates the ride's HUD widgets in code and hands their handles to the controller, which drives
 * them from then on. Build passes the controller's UI record by reference through one function per
 * screen area; each creates its widgets under the canvas root and writes the handles straight into
 * that record, while the clock is returned and stored on the controller itself. Small helpers give
 * glyphs, plates, buttons, strips and meters one common look. Parts that belong to a certain
 * moment of the run are switched off as they are built and wait to be shown. The one piece of
 * behaviour added here is a listener that connects the on-screen controls to the bike once it is
 * loaded.
 */
#include "game/scenes/ControllerHud.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/vehicle/MobileControls.h"
#include "engine/vehicle/MobileControlsBuilder.h"
#include "game/ads/PellarisSDK.h"
#include "game/gameplay/ControllerManager.h"
#include "game/gameplay/Timer.h"
#include "game/player/PlayerVehicle.h"
#include "game/scenes/HudIcons.h"
#include "game/scenes/SpeedReadout.h"

using namespace engine;
using Tone = UiBuilder::Tone;

namespace {

// Canvas units on the 1920x1080 reference.
constexpr float kEdge = 40;
// Also the height of both top strips and of the coin pill, so the pickups column under them starts
// at 40 + 110 + 18 = 168 units below the top edge.
constexpr float kButton = 110;
constexpr float kSpacing = 18;
const Color kInk = Colors::Hex(0x0c1430);
const Color kInkTop = Colors::Hex(0x1e3160);
const Color kCoinGold = Colors::Hex(0xffc43a);
const Color kNitroBlue = Colors::Hex(0x32d3ff);
const Color kMagnetRed = Colors::Hex(0xff5a6e);
const Color kMagnetViolet = Colors::Hex(0xb36bff);

// Turns a size in canvas units into the pixel size to request a sprite at, so that icons match the
// scale they are drawn at. The floor of 8 keeps tiny sizes usable: at a scale of 1.5, 50 units
// give 75 pixels, while 4 units would give 6 and are raised to 8.
int Pixels(float units) {
    return std::max(8, int(std::lround(units * UiBuilder::SpriteScale())));
}

// Sets only the size, not the position: a caller that wants the glyph anywhere but the element's
// default spot calls Place on the returned image's rect.
Image& Glyph(RectTransform& parent, const std::string& name, std::shared_ptr<const Sprite> sprite,
             float size, const Color& color) {
    RectTransform& r = UiBuilder::Element(parent, name);
    r.SetSizeDelta({size, size});
    Image& glyph = r.gameObject().AddComponent<Image>();
    glyph.sprite = std::move(sprite);
    glyph.color = color;
    glyph.preserveAspect = true;
    // The glyph lies on top of its button, so it must let the tap through to it.
    glyph.raycastTarget = false;
    return glyph;
}

// A dark, slightly see-through plate: white on it reads over the brightest sky.
Image& Plate(const UiBuilder& ui, RectTransform& parent, const std::string& name, float radius) {
    Image& plate = ui.RoundedImage(parent, name, Color(kInk.r, kInk.g, kInk.b, 0.88f), radius,
                                   Color(kInkTop.r, kInkTop.g, kInkTop.b, 0.9f));
    plate.shadowColor = Color(0, 0, 0, 0.3f);
    plate.shadowSoftness = 12;
    plate.shadowOffset = {0, -6};
    // A plate is only a backdrop and must not swallow touches.
    plate.raycastTarget = false;
    return plate;
}

// A square button with rounded corners and a glyph; taps only (the arrows ride the bike,
// they never reach it).
Button& RoundButton(const UiBuilder& ui, RectTransform& parent, const std::string& name,
                    std::shared_ptr<const Sprite> glyph, Tone tone) {
    // The text is left empty because the glyph added below is the button's whole face.
    Button& button = ui.MakeButton(parent, name, "", tone, {kButton, kButton});
    button.navigable = false;
    Image& icon =
        Glyph(button.rectTransform(), "Icon", std::move(glyph), kButton * 0.58f, Colors::white);
    icon.shadowColor = Color(0, 0, 0, 0.3f);
    icon.shadowOffset = {0, -3};
    return button;
}

// The two icon overloads request their sprite at 0.58 of the button, 63.8 units, which is the size
// the overload above draws it at. Change all three factors together, or the sprite is stretched to
// fit.
Button& RoundButton(const UiBuilder& ui, RectTransform& parent, const std::string& name,
                    HudIcon icon, Tone tone) {
    return RoundButton(ui, parent, name, HudIcons::Get(icon, Pixels(kButton * 0.58f)), tone);
}

Button& RoundButton(const UiBuilder& ui, RectTransform& parent, const std::string& name,
                    UiIcon icon, Tone tone) {
    return RoundButton(ui, parent, name, UiSprites::Icon(icon, Pixels(kButton * 0.58f)), tone);
}

// Group is the layout component that arranges the children, horizontal or vertical. The size given
// is the box the children are aligned in; the widgets put into it bring their own sizes.
template <class Group>
RectTransform& Strip(RectTransform& parent, const std::string& name, const Vector2& anchor,
                     const Vector2& position, const Vector2& size, TextAnchor alignment) {
    RectTransform& strip = UiBuilder::Element(parent, name);
    strip.Place(anchor, position, size);
    Group& group = strip.gameObject().AddComponent<Group>();
    group.spacing = kSpacing;
    group.childAlignment = alignment;
    return strip;
}

Text& Caption(const UiBuilder& ui, RectTransform& parent, const std::string& name,
              std::string_view text, float size, const Color& color, TextAnchor alignment) {
    Text& label = ui.Label(parent, name, text, size, color);
    label.bold = true;
    // Captions hold short read-outs, which must stay on one line even when their box is narrow.
    label.wrap = false;
    label.alignment = alignment;
    return label;
}

// A bar with a glyph before it, in a row placed like Place(anchor, position, size).
struct Meter {
    // Both references point at objects in the scene; the struct owns nothing and only carries them
    // back to the caller. The row covers glyph and bar together, the fill is the part that shows
    // the amount.
    RectTransform& row;
    Image& fill;
};

// The glyph is a square as high as the row, and the bar takes the rest of the width less a gap of
// 12, at half the height. A row of 260 x 50 gets a 50 unit glyph and a bar of 198 x 25; one of 270
// x 44 gets a bar of 214 x 22.
Meter MakeMeter(const UiBuilder& ui, RectTransform& parent, const std::string& name,
                std::shared_ptr<const Sprite> glyph, const Color& glyphColor, const Color& fill,
                const Vector2& anchor, const Vector2& position, const Vector2& size) {
    RectTransform& row = UiBuilder::Element(parent, name);
    row.Place(anchor, position, size);
    const float icon = size.y;
    Glyph(row, "Icon", std::move(glyph), icon, glyphColor)
        .rectTransform()
        .Place({0, 0.5f}, {0, 0}, {icon, icon});
    const Vector2 barSize{size.x - icon - 12, size.y * 0.5f};
    Image& bar = ui.ProgressBar(row, "Bar", 0, fill, barSize);
    // ProgressBar returns the fill, which sits inside the bar, so it is the parent that has to be
    // moved to the row's right end. This depends on the fill being a direct child of the bar.
    bar.transform().parent()->GetComponent<RectTransform>()->Place({1, 0.5f}, {0, 0}, barSize);
    return {row, bar};
}

void TopLeft(const UiBuilder& ui, RectTransform& hud, ControllerManager::UI& out) {
    RectTransform& strip = Strip<HorizontalLayoutGroup>(hud, "Top Left", {0, 1}, {kEdge, -kEdge},
                                                        {600, kButton}, TextAnchor::UpperLeft);
    out.button_Pause = RoundButton(ui, strip, "button_Pause", UiIcon::Pause, Tone::Panel);
    // The controller shows it with control of the bike, once there is a pause panel.
    out.button_Pause->gameObject().SetActive(false);
    out.button_Retry = RoundButton(ui, strip, "button_Retry", HudIcon::Retry, Tone::Panel);
}

void Coins(const UiBuilder& ui, RectTransform& parent, ControllerManager::UI& out) {
    // A radius of half the height makes the ends full half circles.
    Image& pill = Plate(ui, parent, "Coins", kButton * 0.5f);
    pill.rectTransform().SetSizeDelta({300, kButton});
    constexpr float kCoin = 74;
    Image& coin = Glyph(pill.rectTransform(), "Coin", UiSprites::Icon(UiIcon::Coin, Pixels(kCoin)),
                        kCoin, kCoinGold);
    // Hung by its middle, so it turns over about its own centre.
    coin.rectTransform().Place({0, 0.5f}, {18, 0}, {kCoin, kCoin});
    coin.rectTransform().SetPivot({0.5f, 0.5f});
    // With the pivot in the middle, the position names the coin's centre: 18 + 37 = 55 keeps its
    // left edge 18 units inside the pill.
    coin.rectTransform().SetAnchoredPosition({18 + kCoin * 0.5f, 0});
    // The coin turns over and back, slowly: the counter is alive without calling for a look.
    TweenScale& turn = coin.gameObject().AddComponent<TweenScale>();
    turn.from = {1, 1, 1};
    // Going from 1 to -1 across passes through zero width, so the flat sprite seems to turn
    // edge-on and show its other side.
    turn.to = {-1, 1, 1};
    turn.duration = 1.4f;
    turn.ease = Ease::InOutSine;
    turn.loop = TweenAnimation::Loop::PingPong;
    turn.playOnEnable = true;
    Text& coins = Caption(ui, pill.rectTransform(), "text_Coins", "0", 50, Colors::white,
                          TextAnchor::MiddleLeft);
    // The coin ends at 18 + 74 = 92, so a left inset of 108 leaves 16 units between it and the
    // number. With 24 on the right, 168 of the pill's 300 units remain for the digits.
    coins.rectTransform().Stretch(108, 0, 24, 4);
    // A long count shrinks to fit that width, down to size 24, instead of running out of the pill.
    coins.bestFit = true;
    coins.minSize = 24;
    out.text_Coins = coins;
}

void TopRight(const UiBuilder& ui, RectTransform& hud, ControllerManager::UI& out) {
    RectTransform& strip = Strip<HorizontalLayoutGroup>(hud, "Top Right", {1, 1}, {-kEdge, -kEdge},
                                                        {800, kButton}, TextAnchor::UpperRight);
    Button& radio = RoundButton(ui, strip, "button_Radio", HudIcon::Music, Tone::Panel);
    // The radio's pulse, a double beat the controller plays every few seconds.
    TweenScale& beat = radio.gameObject().AddComponent<TweenScale>();
    beat.from = {1, 1, 1};
    beat.to = {1.16f, 1.16f, 1};
    beat.duration = 0.16f;
    beat.ease = Ease::OutQuad;
    beat.loop = TweenAnimation::Loop::PingPong;
    // Four passes are out, back, out, back. An even count brings the button back to its normal
    // size; an odd one would leave it enlarged.
    beat.loopCount = 4;
    out.button_Radio = radio;
    out.button_Settings = RoundButton(ui, strip, "button_Settings", UiIcon::Gear, Tone::Panel);
    Coins(ui, strip, out);

    // Under the coins: what the bike carries, each shown only while it has it.
    RectTransform& status =
        Strip<VerticalLayoutGroup>(hud, "Pickups", {1, 1}, {-kEdge, -(kEdge + kButton + kSpacing)},
                                   {400, 300}, TextAnchor::UpperRight);
    Image& magnet = Plate(ui, status, "magnetUI", 38);
    magnet.rectTransform().SetSizeDelta({300, 76});
    out.image_MaganetMeter =
        MakeMeter(ui, magnet.rectTransform(), "Magnet", HudIcons::Get(HudIcon::Magnet, Pixels(50)),
                  kMagnetRed, kMagnetViolet, {0.5f, 0.5f}, {0, 0}, {260, 50})
            .fill;
    // The controller gets the whole plate here, so that hiding it takes glyph and bar along; the
    // meter above is only the fill.
    out.magnetUI = magnet.transform();
    magnet.gameObject().SetActive(false);

    Image& gift =
        ui.RoundedImage(status, "image_BoxPicked", ui.style().primary, 48, ui.style().primaryTop);
    gift.rectTransform().SetSizeDelta({96, 96});
    gift.shadowColor = Color(0, 0, 0, 0.3f);
    gift.shadowOffset = {0, -6};
    gift.raycastTarget = false;
    Glyph(gift.rectTransform(), "Icon", HudIcons::Get(HudIcon::Gift, Pixels(60)), 60,
          Colors::white);
    TweenScale& bob = gift.gameObject().AddComponent<TweenScale>();
    bob.from = {1, 1, 1};
    bob.to = {1.1f, 1.1f, 1};
    bob.duration = 0.6f;
    bob.ease = Ease::InOutSine;
    bob.loop = TweenAnimation::Loop::PingPong;
    // The badge starts switched off, so the bobbing begins when it is shown.
    bob.playOnEnable = true;
    out.image_BoxPicked = gift;
    gift.gameObject().SetActive(false);
}

// Minutes and seconds big, the milliseconds smaller after them; each in a slot of its own
// so the read-out never jitters as the digits change.
Timer& Clock(const UiBuilder& ui, RectTransform& hud) {
    Image& pill = Plate(ui, hud, "Timer", 46);
    // Below the strip a top banner advert may cover, so the time is never hidden.
    pill.rectTransform().Place({0.5f, 1}, {0, -float(PellarisSDK::kTopBannerHeight) - 16},
                               {380, 96});
    Glyph(pill.rectTransform(), "Icon", HudIcons::Get(HudIcon::Stopwatch, Pixels(56)), 56,
          ui.style().primaryTop)
        .rectTransform()
        .Place({0, 0.5f}, {20, 2}, {56, 56});
    // Places one piece of the read-out by its left edge. The slots follow each other closely:
    // minutes 86 to 162, colon 160 to 180, seconds 178 to 254, point 252 to 266, milliseconds 268
    // to 368, inside a pill 380 wide. Widening one means moving all that come after it.
    const auto slot = [&](const std::string& name, std::string_view text, const Vector2& at,
                          float width, float size, const Color& color,
                          TextAnchor alignment) -> Text& {
        Text& label = Caption(ui, pill.rectTransform(), name, text, size, color, alignment);
        label.rectTransform().Place({0, 0.5f}, at, {width, 80});
        return label;
    };
    const Color& small = ui.style().mutedText;
    // The timer sits on the pill itself, so switching the pill off or on does the same to the
    // timer. The colon and the point are not handed to it, as they never change.
    Timer& timer = pill.gameObject().AddComponent<Timer>();
    timer.text_Minutes =
        slot("text_Minutes", "00", {86, 0}, 76, 56, Colors::white, TextAnchor::MiddleCenter);
    slot("Colon", ":", {160, 0}, 20, 52, Colors::white, TextAnchor::MiddleCenter);
    timer.text_Seconds =
        slot("text_Seconds", "00", {178, 0}, 76, 56, Colors::white, TextAnchor::MiddleCenter);
    // The smaller milliseconds sit on the same baseline as the big digits.
    slot("Point", ".", {252, -6}, 14, 40, small, TextAnchor::MiddleCenter);
    timer.text_Miliseconds =
        slot("text_Miliseconds", "000", {268, -6}, 100, 40, small, TextAnchor::MiddleLeft);
    // Shown when the run starts.
    pill.gameObject().SetActive(false);
    return timer;
}

// The speed big, its unit beside it, and the speed and nitrous meters.
void Dashboard(const UiBuilder& ui, RectTransform& controls, ControllerManager::UI& out) {
    Image& plate = Plate(ui, controls, "Dashboard", 48);
    RectTransform& dash = plate.rectTransform();
    dash.Place({0.5f, 0}, {0, 26}, {640, 150});

    // What the controller writes ("87 KMH"); the readout shows it in two sizes.
    Text& source = ui.Label(dash, "text_Speed", "00 KMH", 10);
    // Switched off so the raw string is never drawn; the object only carries the text from the
    // controller to the readout, and its font size does not matter.
    source.gameObject().SetActive(false);
    out.text_Speed = source;
    // Right-aligned in a box ending at 220, so a shorter or longer number keeps its last digit
    // beside the unit, which starts at 228.
    Text& digits = Caption(ui, dash, "Digits", "00", 108, Colors::white, TextAnchor::MiddleRight);
    digits.rectTransform().Place({0, 0.5f}, {20, 6}, {200, 130});
    Text& unit = Caption(ui, dash, "Unit", "KMH", 34, ui.style().primaryTop, TextAnchor::LowerLeft);
    unit.rectTransform().Place({0, 0.5f}, {228, -12}, {100, 56});
    SpeedReadout& readout = plate.gameObject().AddComponent<SpeedReadout>();
    readout.source = source;
    readout.digits = digits;
    readout.unit = unit;

    // The two rows sit 30 above and 30 below the middle: 60 between centres less the height of 44
    // leaves a gap of 16. Across, they run from 342 to 612 on the 640 wide plate, just clear of
    // the unit's box, which ends at 328.
    const Vector2 meter{270, 44};
    out.image_SpeedMeter =
        MakeMeter(ui, dash, "Speed Meter", HudIcons::Get(HudIcon::Gauge, Pixels(44)),
                  ui.style().primaryTop, ui.style().primary, {1, 0.5f}, {-28, 30}, meter)
            .fill;
    Meter nitro = MakeMeter(ui, dash, "Nitro Meter", HudIcons::Get(HudIcon::Flame, Pixels(44)),
                            kNitroBlue, kNitroBlue, {1, 0.5f}, {-28, -30}, meter);
    out.image_NOSMeter = nitro.fill;
    // The row, not just the fill, so the nitrous glyph and bar can be handled as one.
    out.boostUI = nitro.row.transform();
}

void DrivingControls(const UiBuilder& ui, RectTransform& hud, ControllerManager& controller) {
    RectTransform& controls = UiBuilder::Element(hud, "Driving Controls");
    controls.Stretch();
    ControllerManager::UI& out = controller.ui;
    out.controlsContainer = controls.transform();
    Dashboard(ui, controls, out);
    // No bike is at hand while the HUD is being built; the listener below supplies it.
    MobileControls& touch = MobileControlsBuilder::Build(controls, nullptr, ui.style());
    // The on-screen controls drive the bike the controller loads.
    controller.Events().onPlayerLoaded.AddListener(
        controller, [&controller, touch = Ref<MobileControls>(&touch)] {
            // Both are looked up when the event fires, not when the listener is added: the
            // controls may be gone by then, and the bike exists only after loading. If either is
            // missing, nothing is connected.
            MobileControls* t = touch.TryGet();
            PlayerVehicle* vehicle = controller.activePlayerVehicle.TryGet();
            if (t && vehicle) t->SetBike(vehicle->VehicleController());
        });
    // Given with control of the bike.
    controls.gameObject().SetActive(false);
}

void SkipButton(const UiBuilder& ui, RectTransform& hud, ControllerManager::UI& out) {
    Button& skip = ui.MakeButton(hud, "button_SkipCutScene", "SKIP", Tone::Panel, {260, 96});
    skip.navigable = false;
    skip.rectTransform().Place({1, 0}, {-kEdge - 20, kEdge + 20}, {260, 96});
    // Finds the label by the name MakeButton gave it. The right inset of 96 keeps the word off the
    // glyph, which takes up 28 + 54 = 82 units from that side.
    skip.transform().Find("Text")->GetComponent<RectTransform>()->Stretch(24, 8, 96, 8);
    Glyph(skip.rectTransform(), "Icon", HudIcons::Get(HudIcon::FastForward, Pixels(54)), 54,
          Colors::white)
        .rectTransform()
        .Place({1, 0.5f}, {-28, 0}, {54, 54});
    out.button_SkipCutScene = skip;
    // Shown while a cut scene plays.
    skip.gameObject().SetActive(false);
}

}  // namespace

RectTransform& ControllerHud::Build(ControllerManager& controller) {
    const UiBuilder ui;
    Canvas& canvas = UiBuilder::MakeCanvas("HUD Canvas", kSortingOrder);
    RectTransform& hud = canvas.rectTransform();
    ControllerManager::UI& out = controller.ui;
    out.vehicleCanvas = canvas.gameObject();

    // Creation order is also sibling order under the canvas root, so what is built later lies over
    // what was built earlier. The driving controls, which span the whole HUD, come first so they
    // stay beneath the buttons.
    DrivingControls(ui, hud, controller);
    TopLeft(ui, hud, out);
    TopRight(ui, hud, out);
    controller.timer = Clock(ui, hud);
    SkipButton(ui, hud, out);
    return hud;
}
