/*
 * Builds the on-screen controls as a tree of elements under the HUD's container, with one group
 * per widget set so that MobileControls can switch a whole set at once. Build lays out the groups,
 * collects them and their widgets in Parts, then adds the component that uses them. Helpers draw
 * the wheel and the stick; their decorations ignore touches, so that a press lands on the element
 * whose component handles it.
 */
#include "engine/vehicle/MobileControlsBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSprites.h"
#include "engine/vehicle/MobileControls.h"
#include "engine/vehicle/OnScreenStick.h"
#include "engine/vehicle/SteeringWheel.h"

namespace engine {
namespace {

// Thumbs rest near the corners: everything hangs a margin in from them.
constexpr float kMargin = 60;
constexpr float kSteerButton = 230;
constexpr float kWheel = 340;
constexpr float kStick = 320;
constexpr float kStickKnob = 140;
constexpr Vector2 kBrake{250, 150};
constexpr Vector2 kGas{260, 340};
constexpr float kNitrous = 200;
constexpr Vector2 kHandbrake{200, 130};
constexpr float kSeeThrough = 0.85f;

// Positions are offsets from these corners, so x is positive from the left and negative from the
// right.
constexpr Vector2 kBottomLeft{0, 0};
constexpr Vector2 kBottomRight{1, 0};

// A set of widgets shown together, over the whole container.
RectTransform& Group(RectTransform& parent, const char* name) {
    RectTransform& set = UiBuilder::Element(parent, name);
    set.Stretch();
    return set;
}

// A ring of the given outer size, thickness units wide.
Image& Ring(RectTransform& parent, const char* name, float size, float thickness,
            const Color& color) {
    RectTransform& r = UiBuilder::Element(parent, name);
    r.Stretch();
    Image& ring = r.gameObject().AddComponent<Image>();
    const float scale = UiBuilder::SpriteScale();
    // The sprite is made in pixels, with a radius of at least 2. At a scale of 2, size 340 gives a
    // radius of 340 pixels and thickness 44 gives 88.
    const int radius = std::max(2, int(std::lround(size * 0.5f * scale)));
    ring.sprite = UiSprites::RoundedFrame(radius, std::max(1, int(std::lround(thickness * scale))));
    ring.type = Image::Type::Sliced;
    // Undoes the scale when drawing: 340 / 170 = 2, so those 88 pixels come out as 44 units again.
    // Taking the rounded radius keeps the corners at exactly half of size.
    ring.pixelsPerUnitMultiplier = float(radius) / (size * 0.5f);
    ring.color = color;
    ring.raycastTarget = false;
    return ring;
}

Image& Bar(const UiBuilder& ui, RectTransform& parent, const char* name, const Color& color,
           const Vector2& anchor, const Vector2& position, const Vector2& size) {
    // Rounding by half the shorter side gives a bar with round ends, or a circle when the sides
    // are equal, as for the 110 by 110 hub.
    Image& bar = ui.RoundedImage(parent, name, color, std::min(size.x, size.y) * 0.5f);
    bar.rectTransform().Place(anchor, position, size);
    bar.raycastTarget = false;
    return bar;
}

// A see-through image over an element's whole rectangle, so touches anywhere on it count.
void HitArea(RectTransform& r) {
    r.gameObject().AddComponent<Image>().color = Colors::clear;
}

// The hit area and the SteeringWheel sit on the outer element and all the art on the rim below it,
// so turning the rim leaves the touch area where it is.
SteeringWheel& MakeWheel(const UiBuilder& ui, RectTransform& set) {
    RectTransform& r = UiBuilder::Element(set, "Wheel");
    r.Place(kBottomLeft, {kMargin, kMargin * 0.6f}, {kWheel, kWheel});
    HitArea(r);
    RectTransform& rim = UiBuilder::Element(r, "Rim");
    rim.Stretch();
    const UiStyle& s = ui.style();
    Image& ring = Ring(rim, "Ring", kWheel, 44, s.panel);
    ring.shadowColor = Color(0, 0, 0, 0.35f);
    ring.shadowOffset = {0, -8};
    Ring(rim, "Grip", kWheel - 12, 20, s.panelEdge);
    const Vector2 centre{0.5f, 0.5f};
    Bar(ui, rim, "Spoke", s.panelTop, centre, {0, 0}, {kWheel - 40, 34});
    // Starts 20 above the bottom edge and is 150 long, so it ends at 170, the wheel's centre.
    Bar(ui, rim, "Stem", s.panelTop, {0.5f, 0}, {0, 20}, {34, kWheel * 0.5f - 20});
    Bar(ui, rim, "Hub", s.panel, centre, {0, 0}, {110, 110});
    // The mark at the top shows how far the wheel is turned.
    Bar(ui, rim, "Marker", s.primaryTop, {0.5f, 1}, {0, -4}, {40, 44});
    SteeringWheel& wheel = r.gameObject().AddComponent<SteeringWheel>();
    wheel.rim = &rim.transform();
    return wheel;
}

OnScreenStick& MakeStick(const UiBuilder& ui, RectTransform& set) {
    const UiStyle& s = ui.style();
    Image& base =
        ui.RoundedImage(set, "Stick", Color(s.panel.r, s.panel.g, s.panel.b, 0.7f), kStick * 0.5f);
    // The extra 10 puts the stick's centre as far from the left as the wheel's: 70 + 160 = 60 +
    // 170 = 230.
    base.rectTransform().Place(kBottomLeft, {kMargin + 10, kMargin}, {kStick, kStick});
    Ring(base.rectTransform(), "Edge", kStick, 8, s.panelEdge);
    Image& knob = ui.RoundedImage(base.rectTransform(), "Knob", s.secondary, kStickKnob * 0.5f,
                                  s.secondaryTop);
    // Anchored at the middle, because OnScreenStick places the knob by its offset from the stick's
    // centre.
    knob.rectTransform().Place({0.5f, 0.5f}, {0, 0}, {kStickKnob, kStickKnob});
    knob.shadowColor = Color(0, 0, 0, 0.4f);
    knob.shadowOffset = {0, -6};
    knob.raycastTarget = false;
    OnScreenStick& stick = base.gameObject().AddComponent<OnScreenStick>();
    stick.knob = &knob.rectTransform();
    return stick;
}

// Returns the button it was given, so that Build can place it and take its address in one step.
Button& Place(Button& button, const Vector2& anchor, const Vector2& position, const Vector2& size) {
    button.rectTransform().Place(anchor, position, size);
    // Held down during play, never reached by the arrows (they ride the bike).
    button.navigable = false;
    return button;
}

}  // namespace

MobileControls& MobileControlsBuilder::Build(RectTransform& parent, BikeController* bike,
                                             const UiStyle& style) {
    const UiBuilder ui(style);
    using Tone = UiBuilder::Tone;
    RectTransform& root = UiBuilder::Element(parent, "Mobile Controls");
    root.Stretch();
    root.gameObject().AddComponent<CanvasGroup>().alpha = kSeeThrough;

    MobileControls::Parts parts;
    RectTransform& steer = Group(root, "TouchScreen");
    parts.steerButtons = &steer.gameObject();
    const Vector2 square{kSteerButton, kSteerButton};
    parts.left = &Place(
        ui.IconButton(steer, "button_Left", UiIcon::ChevronLeft, Tone::Secondary, kSteerButton),
        kBottomLeft, {kMargin, kMargin}, square);
    // Placed at 90 + 230 = 320: the left button ends at 290, which leaves half a margin between
    // them.
    parts.right = &Place(
        ui.IconButton(steer, "button_Right", UiIcon::ChevronRight, Tone::Secondary, kSteerButton),
        kBottomLeft, {kMargin * 1.5f + kSteerButton, kMargin}, square);

    RectTransform& wheelSet = Group(root, "SteeringWheel");
    parts.wheelSet = &wheelSet.gameObject();
    parts.wheel = &MakeWheel(ui, wheelSet);

    RectTransform& stickSet = Group(root, "Joystick");
    parts.stickSet = &stickSet.gameObject();
    parts.stick = &MakeStick(ui, stickSet);

    RectTransform& pedals = Group(root, "Pedals");
    parts.pedals = &pedals.gameObject();
    // The brake sits above the steering, within reach of the same thumb; the gas has the
    // right thumb's corner to itself.
    const float aboveSteering = kMargin * 1.5f + std::max(kSteerButton, kWheel);
    // The pedals are shared by several modes, so the brake clears the taller steering set: 90 +
    // max(230, 340) = 430, while the wheel ends at 36 + 340 = 376.
    parts.brake = &Place(ui.MakeButton(pedals, "button_Brake", "BRAKE", Tone::Danger, kBrake),
                         kBottomLeft, {kMargin, aboveSteering}, kBrake);
    parts.gas = &Place(ui.MakeButton(pedals, "button_Gas", "GAS", Tone::Success, kGas),
                       kBottomRight, {-kMargin, kMargin}, kGas);

    RectTransform& actions = Group(root, "Actions");
    parts.actions = &actions.gameObject();
    // Half a margin to the left of the gas: 90 + 260 = 350 in from the right edge.
    const float besideGas = -(kMargin * 1.5f + kGas.x);
    parts.nitrous = &Place(
        ui.MakeButton(actions, "button_Nitrous", "NITRO", Tone::Primary, {kNitrous, kNitrous}),
        kBottomRight, {besideGas, kMargin}, {kNitrous, kNitrous});
    parts.handbrake =
        &Place(ui.MakeButton(actions, "button_Handbrake", "HANDBRAKE", Tone::Panel, kHandbrake),
               kBottomRight, {besideGas, kMargin * 1.5f + kNitrous}, kHandbrake);

    // The sets stay as built until this component's first Update, when Show leaves on only those
    // the mode needs.
    MobileControls& controls = root.gameObject().AddComponent<MobileControls>();
    controls.SetParts(parts);
    controls.SetBike(bike);
    return controls;
}

}  // namespace engine
