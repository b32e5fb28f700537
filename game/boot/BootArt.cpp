/*
 * Builds the shared boot artwork from plain images, rounded images and looping tweens, with no
 * picture files named here. Each public method adds its objects under the parent it is given and
 * keeps no state, so a second call makes a second set. The backdrop fills its parent, while the
 * title and the wheel are returned for the caller to place. Layers depend on creation order,
 * because later siblings cover earlier ones.
 */
#include "game/boot/BootArt.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenMove.h"
#include "engine/ui/TweenRotate.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSprites.h"

using namespace engine;

namespace {

// Cloud mixes these two sky colours to match the sky behind it, so changing either also shifts the
// clouds.
const Color kSkyTop = Colors::Hex(0x0b1f4d);
const Color kSkyHorizon = Colors::Hex(0x5aa6f0);
const Color kGlow = Color(1.0f, 0.70f, 0.36f, 0.85f);
const Color kCloud = Colors::Hex(0xbcdcff);
const Color kGround = Colors::Hex(0x0a1430);
const Color kGroundTop = Colors::Hex(0x1b2f5c);
const Color kTyre = Colors::Hex(0x1a1d26);
const Color kTyreTop = Colors::Hex(0x3a3f4f);
const Color kRim = Colors::Hex(0xd8dde8);

// Adds a tween with the shared loop settings; the caller still has to set from and to on the
// result.
template <class T>
T& Looping(GameObject& object, float duration, TweenAnimation::Loop loop, Ease ease) {
    T& tween = object.AddComponent<T>();
    tween.duration = duration;
    tween.loop = loop;
    tween.ease = ease;
    // Loading sets the time scale to 0 while its question is open, and a tween on game time would
    // stop there.
    tween.unscaledTime = true;
    tween.playOnEnable = true;
    return tween;
}

// An image that ignores taps, so artwork never blocks a control behind it. The caller sets its
// colour and rectangle.
Image& Plain(RectTransform& parent, std::string name) {
    RectTransform& r = UiBuilder::Element(parent, std::move(name));
    Image& image = r.gameObject().AddComponent<Image>();
    image.raycastTarget = false;
    return image;
}

// A cloud: three soft puffs on a flat base, drifting sideways and back.
// Solid, so the puffs overlap without seams: the sky's colour at its height, lightened by
// tone (0 sky, 1 a pale sky blue).
void Cloud(const UiBuilder& ui, RectTransform& sky, std::string name, Vector2 anchor, float width,
           float drift, float seconds, float tone) {
    RectTransform& cloud = UiBuilder::Element(sky, std::move(name));
    cloud.Place(anchor, {0, 0}, {width, width * 0.4f});
    // anchor.y stands for the height in the sky. For Cloud3, at 0.50 with tone 0.22, the red byte
    // goes from 90 and 11 to about 50, then towards 188 to about 81.
    const Color white = glm::mix(glm::mix(kSkyHorizon, kSkyTop, anchor.y), kCloud, tone);
    struct Puff {
        Vector2 centre;
        float diameter;
    };
    // Centres are fractions of the cloud's rectangle and diameters fractions of its width. The
    // fourth entry is the base.
    const std::array<Puff, 4> puffs = {{{{0.30f, 0.45f}, 0.42f},
                                        {{0.52f, 0.60f}, 0.52f},
                                        {{0.72f, 0.45f}, 0.38f},
                                        {{0.50f, 0.28f}, 0.30f}}};
    for (std::size_t i = 0; i < puffs.size(); ++i) {
        const float d = puffs[i].diameter * width;
        Image& puff = ui.RoundedImage(cloud, "Puff" + std::to_string(i), white, d * 0.5f);
        // Only the base, index 3, is flattened: in a cloud 380 wide it is 114 across and about 68
        // high. Reordering the array would flatten another puff.
        puff.rectTransform().Place(puffs[i].centre, {0, 0}, {d, d * (i == 3 ? 0.6f : 1.0f)});
        // Makes the table's centre the middle of the puff, whatever its diameter.
        puff.rectTransform().SetPivot({0.5f, 0.5f});
        puff.raycastTarget = false;
    }
    TweenMove& move = Looping<TweenMove>(cloud.gameObject(), seconds,
                                         TweenAnimation::Loop::PingPong, Ease::InOutQuad);
    // from and to are offsets from where the cloud was placed, so a drift of 50 sweeps 100 units
    // in all.
    move.relative = true;
    move.from = {-drift, 0};
    move.to = {drift, 0};
}

}  // namespace

// The clouds are children of the sky, so the glow and then the ground, made later as its siblings,
// draw over them. The glow covers the lowest 40% and the ground the lowest 22%, which leaves the
// glow visible in the band between.
void BootArt::SkyBackdrop(RectTransform& parent) {
    const UiBuilder ui;
    Image& sky = Plain(parent, "Sky");
    sky.rectTransform().Stretch();
    sky.color = kSkyHorizon;
    sky.gradientTop = kSkyTop;
    // The glow sits on the lower third: the sun just under the horizon.
    Image& glow = Plain(parent, "HorizonGlow");
    glow.rectTransform().Stretch();
    glow.rectTransform().SetAnchors({0, 0}, {1, 0.4f});
    glow.sprite = UiSprites::VerticalFade();
    glow.color = kGlow;
    // The fade runs opaque at the top: turned over, it is brightest at the bottom edge.
    glow.transform().SetLocalScale({1, -1, 1});

    // The four durations differ, so the clouds do not drift in step.
    Cloud(ui, sky.rectTransform(), "Cloud1", {0.06f, 0.90f}, 380, 50, 9, 0.35f);
    Cloud(ui, sky.rectTransform(), "Cloud2", {0.80f, 0.95f}, 460, 70, 12, 0.3f);
    Cloud(ui, sky.rectTransform(), "Cloud3", {0.92f, 0.50f}, 300, 40, 7, 0.22f);
    Cloud(ui, sky.rectTransform(), "Cloud4", {0.08f, 0.45f}, 260, 40, 10, 0.25f);

    // The dark ground under the horizon, with a warm rim where the sun catches it.
    Image& ground = Plain(parent, "Ground");
    ground.rectTransform().Stretch();
    ground.rectTransform().SetAnchors({0, 0}, {1, 0.22f});
    ground.color = kGround;
    ground.gradientTop = kGroundTop;
    Image& rim = Plain(ground.rectTransform(), "Rim");
    rim.rectTransform().Stretch();
    // Both anchors lie on the ground's top edge, so the stretched height is zero and the size
    // delta alone gives the strip its 6 units.
    rim.rectTransform().SetAnchors({0, 1}, {1, 1});
    rim.rectTransform().SetSizeDelta({0, 6});
    rim.color = Color(1.0f, 0.72f, 0.4f, 0.9f);
}

// Outline and shadow scale with size: at 230 the outline is 9.2 wide and the shadow falls 13.8.
// The colour tag tints only the first three letters.
Text& BootArt::GameTitle(const UiBuilder& ui, RectTransform& parent, float size) {
    Text& title = ui.Label(parent, "text_GameTitle", "<color=#ffc640>Sky</color>Stunt", size);
    title.bold = true;
    title.wrap = false;
    title.outlineColor = Color(0.02f, 0.05f, 0.15f, 0.85f);
    title.outlineWidth = size * 0.04f;
    title.shadowColor = Color(0, 0, 0, 0.45f);
    title.shadowOffset = {0, -size * 0.06f};
    return title;
}

// Stacks ever smaller discs so that the edge of each shows as a ring. At size 200 the tyre is 200
// across, the rim 152 and the well 132, which leaves 10 units of rim showing. Each corner radius
// is half its disc's width; changing an inset in only one of its two uses would spoil the circle.
RectTransform& BootArt::SpinningWheel(const UiBuilder& ui, RectTransform& parent, std::string name,
                                      float size) {
    RectTransform& wheel = UiBuilder::Element(parent, std::move(name));
    wheel.SetSizeDelta({size, size});

    Image& tyre = ui.RoundedImage(wheel, "Tyre", kTyre, size * 0.5f, kTyreTop);
    tyre.rectTransform().Stretch();
    tyre.shadowColor = Color(0, 0, 0, 0.35f);
    tyre.shadowSoftness = size * 0.08f;
    tyre.shadowOffset = {0, -size * 0.05f};
    tyre.raycastTarget = false;

    const float rimInset = size * 0.12f;
    Image& rim = ui.RoundedImage(wheel, "Rim", ui.style().primary, size * 0.5f - rimInset,
                                 ui.style().primaryTop);
    rim.rectTransform().Stretch(rimInset, rimInset, rimInset, rimInset);
    rim.raycastTarget = false;
    const float wellInset = size * 0.17f;
    Image& well = ui.RoundedImage(wheel, "Well", kTyre, size * 0.5f - wellInset, kTyreTop);
    well.rectTransform().Stretch(wellInset, wellInset, wellInset, wellInset);
    well.raycastTarget = false;

    // Spokes: thin bars through the centre; a tread notch on the tyre shows the turning.
    const int spokes = 5;
    for (int i = 0; i < spokes; ++i) {
        Image& spoke = Plain(wheel, "Spoke" + std::to_string(i));
        spoke.color = kRim;
        spoke.rectTransform().Place({0.5f, 0.5f}, {0, 0}, {size * 0.045f, size * 0.64f});
        spoke.rectTransform().SetPivot({0.5f, 0.5f});
        // Each bar crosses the centre and makes two spokes, so five bars 36 degrees apart give
        // ten. Dividing 180 also works for an even count, where 360 would lay bars on top of each
        // other.
        spoke.transform().SetLocalEulerAngles({0, 0, 180.0f / spokes * float(i)});
    }
    for (int i = 0; i < 8; ++i) {
        RectTransform& arm = UiBuilder::Element(wheel, "Tread" + std::to_string(i));
        // The arm covers the whole wheel and turns about its centre, carrying the notch at its top
        // edge round the tyre.
        arm.Stretch();
        arm.transform().SetLocalEulerAngles({0, 0, 45.0f * float(i)});
        Image& notch = ui.RoundedImage(arm, "Notch", kTyreTop, size * 0.02f);
        notch.rectTransform().Place({0.5f, 1}, {0, -size * 0.015f}, {size * 0.14f, size * 0.05f});
        notch.raycastTarget = false;
    }
    // Made after the spokes to cover their crossing. At size 200 the hub is 40 across and the axle
    // 16.
    const float hubSize = size * 0.2f;
    Image& hub = ui.RoundedImage(wheel, "Hub", kRim, hubSize * 0.5f, Colors::white);
    hub.rectTransform().SetSizeDelta({hubSize, hubSize});
    hub.raycastTarget = false;
    Image& axle = ui.RoundedImage(hub.rectTransform(), "Axle", ui.style().primary, hubSize * 0.2f);
    axle.rectTransform().SetSizeDelta({hubSize * 0.4f, hubSize * 0.4f});
    axle.raycastTarget = false;

    // Sits on the wheel itself, so all the parts turn together. The angles 0 and -360 are the same
    // pose and the speed is constant, so the restart does not show.
    TweenRotate& spin =
        Looping<TweenRotate>(wheel.gameObject(), 1.2f, TweenAnimation::Loop::Restart, Ease::Linear);
    spin.from = 0;
    spin.to = -360;
    return wheel;
}
