/*
 * Draws the house adverts' pictures out of rounded boxes, discs, rings, icons and words, and holds
 * the colour theme of each. Picture makes a square group of 600 units, scales it to the side asked
 * for and hands a Sketch of it to the drawing function for that art. Those functions place shapes
 * around the centre, and the order of their calls is the stacking order. Groups nest: a Sketch
 * returned by Group draws in coordinates that are moved, turned and scaled with it, which lets one
 * Bike serve two pictures.
 */
#include "game/ads/HouseAdArtwork.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AdCreativeParts.h"

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::UiBuilder;
using engine::UiIcon;
using engine::Vector2;
using engine::Colors::Hex;

namespace {

// Pictures are drawn on a square of this many units and scaled to the size asked for.
constexpr float kDesignSide = 600;

const Color kTyre = Hex(0x15161f);
const Color kSteel = Hex(0xc9d1e0);
const Color kShade = Color(0, 0, 0, 0.28f);
const Color kGlow = Color(1, 1, 1, 0.16f);
const Color kGold = Hex(0xffc43a);

// Draws shapes on a group, in design units from its centre, y up; later shapes lie over
// earlier ones. None of them takes taps.
class Sketch {
public:
    explicit Sketch(RectTransform& group) : group_(group) {}

    // A rounded rectangle turned by turn degrees (anticlockwise); radius -1 makes a pill.
    Image& Round(const char* name, const Color& color, Vector2 at, Vector2 size, float radius = -1,
                 float turn = 0, const Color& top = engine::Colors::clear) {
        // A pill's radius is half its shorter side, so 170 x 24 gets 12.
        const float r = radius < 0 ? std::min(size.x, size.y) * 0.5f : radius;
        // The radius is kept to at least 1, so a request for 0, as the squares of the chequered
        // flag make, still gets 1.
        Image& shape = ui_.RoundedImage(group_, name, color, std::max(r, 1.0f), top);
        Settle(shape, at, size, turn);
        return shape;
    }
    Image& Disc(const char* name, const Color& color, Vector2 at, float diameter,
                const Color& top = engine::Colors::clear) {
        return Round(name, color, at, {diameter, diameter}, diameter * 0.5f, 0, top);
    }
    Image& Ring(const char* name, const Color& color, Vector2 at, float diameter, float thickness) {
        Image& ring = AdCreativeParts::Ring(group_, name, color, diameter, thickness);
        Settle(ring, at, {diameter, diameter}, 0);
        return ring;
    }
    Image& Glyph(const char* name, UiIcon icon, Vector2 at, float size, const Color& color,
                 float turn = 0) {
        Image& glyph = ui_.Icon(group_, name, icon, size, color);
        Settle(glyph, at, {size, size}, turn);
        return glyph;
    }
    // A gold coin: a darker rim, a bright face and a star struck in it.
    void Coin(const char* name, Vector2 at, float diameter, float turn = 0) {
        // The coin's parts go into a group of their own, so they are placed as if upright and the
        // turn carries them together, star included.
        Sketch coin = Group(name, at, turn);
        // The edge is as large as the rim but sits 5% of the diameter lower, so only a crescent of
        // it shows under the coin: 13.5 units on a coin of 270.
        coin.Disc("Edge", Hex(0xc98a00), {0, -diameter * 0.05f}, diameter);
        coin.Disc("Rim", Hex(0xf0a800), {0, 0}, diameter, Hex(0xffd45a));
        coin.Disc("Face", kGold, {0, 0}, diameter * 0.78f, Hex(0xffe58c));
        coin.Glyph("Star", UiIcon::Star, {0, 0}, diameter * 0.46f, Hex(0xe09a00));
    }
    engine::Text& Word(const char* name, std::string_view text, Vector2 at, Vector2 size,
                       float fontSize, const Color& color, float turn = 0) {
        engine::Text& word = ui_.Label(group_, name, text, fontSize, color);
        word.bold = true;
        word.wrap = false;
        word.outlineColor = Color(0, 0, 0, 0.35f);
        word.outlineWidth = 4;
        word.shadowOffset = {0, -8};
        Settle(word, at, size, turn);
        return word;
    }
    // A group of its own at a point, turned and scaled as one.
    Sketch Group(const char* name, Vector2 at, float turn = 0, float scale = 1) {
        RectTransform& group = UiBuilder::Element(group_, name);
        // The group's centre lands on the given point and its children are anchored to that
        // centre, so {0, 0} inside the group is that point. The size of 600 does not limit what is
        // drawn in it.
        group.Place({0.5f, 0.5f}, at, {kDesignSide, kDesignSide});
        Turn(group, turn);
        group.transform().SetLocalScale({scale, scale, 1});
        return Sketch(group);
    }

private:
    static void Turn(RectTransform& r, float turn) {
        // Without a turn the rotation is left as it was.
        if (turn != 0)
            r.transform().SetLocalRotation(engine::Math::AngleAxis(turn, engine::Vec3::forward));
    }
    static void Settle(engine::Graphic& g, Vector2 at, Vector2 size, float turn) {
        // Keeps the picture from swallowing taps, so that they reach whatever takes them behind
        // it, such as a full-screen advert's backdrop.
        g.raycastTarget = false;
        g.rectTransform().Place({0.5f, 0.5f}, at, size);
        Turn(g.rectTransform(), turn);
    }

    // A reference, so copying a Sketch does not copy the drawing: the functions below take theirs
    // by value and still draw on the caller's group. The group must outlive the Sketch.
    RectTransform& group_;
    UiBuilder ui_;
};

// A sports bike pulling a wheelie, its rider tucked in, about 560 x 420 units.
void Bike(Sketch s, const Color& paint, const Color& paintTop) {
    // The parts are placed as for a level bike facing right; this group's turn of 12 degrees lifts
    // the front for the wheelie.
    Sketch bike = s.Group("Bike", {0, 0}, 12);
    for (float x : {-300.0f, -330.0f, -285.0f})
        bike.Round("SpeedLine", Color(1, 1, 1, 0.45f), {x, 60 + (x + 300) * 2.2f}, {130, 14});
    // Swing arm, exhaust and fork come before the wheels, which then cover the ends that reach
    // them.
    bike.Round("SwingArm", Hex(0x3a3f52), {-85, -60}, {170, 24}, -1, 12);
    bike.Round("Exhaust", kSteel, {-100, -18}, {150, 28}, -1, 16, Hex(0xf4f7fc));
    bike.Round("Fork", Hex(0x4a5066), {138, -10}, {26, 170}, -1, 24);
    for (float x : {-160.0f, 165.0f}) {
        // A tyre 196 across and 34 thick leaves a hole of 196 - 68 = 128, so the rim of 112 sits
        // in it with a gap of 8 all round.
        bike.Ring("Tyre", kTyre, {x, -72}, 196, 34);
        bike.Disc("Rim", Hex(0x3d4256), {x, -72}, 112);
        bike.Disc("Hub", kSteel, {x, -72}, 46, Hex(0xf4f7fc));
    }
    // Tank, fairing and the helmet's stripe take the caller's paint; the other parts keep fixed
    // colours in both pictures that use the bike.
    bike.Round("Tank", paint, {10, 30}, {270, 86}, 38, 5, paintTop);
    bike.Round("Fairing", paint, {128, 52}, {120, 70}, 30, -22, paintTop);
    bike.Round("Stripe", Color(1, 1, 1, 0.85f), {20, 34}, {190, 14}, -1, 5);
    bike.Round("Seat", Hex(0x23252f), {-88, 66}, {150, 32}, -1, 4);
    bike.Round("Bar", Hex(0x23252f), {104, 104}, {86, 16}, -1, 10);
    // The rider is drawn after the bike and so sits in front of it, with the arm over the torso
    // and the helmet over both.
    bike.Round("Leg", Hex(0x263a8a), {-10, 58}, {150, 40}, -1, -20);
    bike.Round("Torso", Hex(0x2c46a8), {-4, 128}, {78, 130}, 36, -52, Hex(0x4a6ee0));
    bike.Round("Arm", Hex(0x263a8a), {62, 122}, {110, 28}, -1, -14);
    bike.Disc("Helmet", Hex(0xf4f6fb), {48, 184}, 96, engine::Colors::white);
    bike.Round("Visor", Hex(0x1a2a44), {70, 188}, {54, 28}, 13, -10, Hex(0x3d6fa8));
    bike.Round("HelmetStripe", paint, {40, 214}, {70, 12}, -1, -8);
}

void Garage(Sketch s, const HouseAdArtwork::Theme& theme) {
    // The two see-through discs add up where they overlap: 16% white outside, and 0.16 + 0.84 *
    // 0.16 = 29% in the middle, which gives the light a brighter core.
    s.Disc("Spotlight", kGlow, {0, 10}, 560);
    s.Disc("Spotlight", kGlow, {0, 10}, 400);
    s.Round("Shadow", kShade, {10, -175}, {440, 34});
    // The shadow above stays outside this group, so it remains level while the bike tilts.
    Bike(s.Group("Hero", {10, 0}, 0, 0.92f), Hex(0xe8322f), Hex(0xff7a52));
    s.Glyph("Star", UiIcon::Star, {-230, 210}, 70, theme.accent, 12);
    s.Glyph("Star", UiIcon::Star, {240, 170}, 54, theme.accent, -10);
    s.Glyph("Star", UiIcon::Star, {200, 250}, 36, engine::Colors::white);
}

void Coins(Sketch s, const HouseAdArtwork::Theme& theme) {
    s.Disc("Glow", kGlow, {-20, -10}, 540);
    // The two smaller coins come first so that the large one overlaps them and stands in front.
    s.Coin("Coin", {-150, -120}, 220, 12);
    s.Coin("Coin", {130, -140}, 200, -14);
    s.Coin("Coin", {-20, 0}, 270);
    s.Word("Times", "x2", {170, 170}, {320, 220}, 180, theme.accent, -8);
    s.Glyph("Sparkle", UiIcon::Star, {-240, 180}, 56, engine::Colors::white, 15);
    s.Glyph("Sparkle", UiIcon::Star, {250, -10}, 44, engine::Colors::white);
    s.Glyph("Sparkle", UiIcon::Star, {-250, -200}, 36, engine::Colors::white);
}

void Modes(Sketch s, const HouseAdArtwork::Theme& theme) {
    s.Disc("Glow", kGlow, {0, 0}, 560);
    struct Card {
        Vector2 at;
        float turn;
        Color face, top;
        UiIcon icon;
        const char* number;
    };
    // Listed in drawing order, not by number: the middle card comes last to lie over the other
    // two. Its right edge is at 110, while the right card, before its turn, begins at 175 - 110 =
    // 65.
    const Card cards[] = {
        {{-175, -20}, 16, Hex(0x1b8fe0), Hex(0x62c4ff), UiIcon::Play, "1"},
        {{175, -20}, -16, Hex(0x7a3bd6), Hex(0xb488ff), UiIcon::Lock, "3"},
        {{0, 10}, 0, Hex(0xff7b30), Hex(0xffc640), UiIcon::Star, "2"},
    };
    for (const Card& c : cards) {
        // One group per card, so its shadow, window, icon and number lean with it.
        Sketch card = s.Group("Card", c.at, c.turn);
        card.Round("Shadow", kShade, {8, -14}, {220, 310}, 30);
        card.Round("Face", c.face, {0, 0}, {220, 310}, 30, 0, c.top);
        card.Round("Window", Color(1, 1, 1, 0.22f), {0, 40}, {170, 170}, 22);
        card.Glyph("Icon", c.icon, {0, 40}, 120, engine::Colors::white);
        card.Word("Number", c.number, {0, -100}, {160, 80}, 64, engine::Colors::white);
    }
    s.Glyph("Star", UiIcon::Star, {-230, 210}, 60, theme.accent, 10);
    s.Glyph("Star", UiIcon::Star, {240, 220}, 46, theme.accent, -12);
}

void DailyGift(Sketch s, const HouseAdArtwork::Theme& theme) {
    s.Disc("Glow", kGlow, {0, 0}, 560);
    s.Round("Shadow", kShade, {0, -215}, {380, 34});
    s.Round("Box", Hex(0x2f7de1), {0, -90}, {310, 230}, 22, 0, Hex(0x5fb4ff));
    // The lid reaches down to 48 - 37 = 11 and the box up to -90 + 115 = 25, so they overlap by 14
    // and no gap shows. The ribbon is two pieces at the same heights, the wider one on the lid.
    s.Round("Lid", Hex(0x2f7de1), {0, 48}, {350, 74}, 20, 0, Hex(0x7cc6ff));
    s.Round("Ribbon", kGold, {0, -90}, {58, 230}, 8, 0, Hex(0xffe28a));
    s.Round("Ribbon", kGold, {0, 48}, {62, 74}, 8, 0, Hex(0xffe28a));
    // The second loop mirrors the first by flipping the signs of x and turn; change them as a
    // pair. The knot is drawn after both.
    s.Round("Bow", kGold, {-62, 112}, {130, 62}, -1, 28, Hex(0xffe28a));
    s.Round("Bow", kGold, {62, 112}, {130, 62}, -1, -28, Hex(0xffe28a));
    s.Disc("Knot", Hex(0xf0a800), {0, 100}, 56, kGold);
    s.Coin("Coin", {-210, 180}, 100, 14);
    s.Coin("Coin", {215, 205}, 120, -12);
    s.Glyph("Star", UiIcon::Star, {-240, 20}, 50, theme.accent);
    s.Glyph("Star", UiIcon::Star, {250, 40}, 40, engine::Colors::white);
}

void Course(Sketch s, const HouseAdArtwork::Theme& theme) {
    s.Disc("Sun", Color(1, 0.95f, 0.75f, 0.35f), {120, 130}, 320);
    s.Round("Ground", Color(0, 0, 0, 0.22f), {0, -235}, {600, 40});
    // The support's top, at -180 + 55 = -125, ends inside the ramp, which is drawn over it and
    // hides the end.
    s.Round("Support", Hex(0x5a3a2a), {-40, -180}, {24, 110}, 6);
    s.Round("Ramp", Hex(0xffb21f), {-150, -170}, {320, 56}, 16, 24, Hex(0xffd86a));
    s.Round("Kerb", Color(1, 1, 1, 0.8f), {-150, -150}, {270, 10}, -1, 24);
    s.Round("Pole", Hex(0xdfe4ee), {215, -125}, {12, 220}, 6);
    // Squares of 24 on a step of 24 touch without gaps, and an even row + col gives white, so the
    // corners and the centre are white. The flag's left edge, 233 - 12 = 221, meets the pole's
    // right edge, 215 + 6, and their tops are both at -15.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            s.Round("Check", (row + col) % 2 ? Hex(0x15161f) : engine::Colors::white,
                    {233.0f + 24 * float(col), -27.0f - 24 * float(row)}, {24, 24}, 0);
    // The bike has left the ramp; the coins mark the line of its jump.
    for (const Vector2 at : {Vector2{180, 200}, Vector2{238, 158}, Vector2{276, 102}})
        s.Coin("Coin", at, 54);
    // The turn of 20 adds to the 12 that Bike applies itself, so the bike in the air leans back by
    // 32 degrees.
    Bike(s.Group("Jump", {40, 50}, 20, 0.58f), Hex(0x1fae5b), Hex(0x6ee08f));
    s.Glyph("Star", UiIcon::Star, {-250, 230}, 50, theme.accent, 12);
}

}  // namespace

// The themes are built once, on the first call, and live until the program ends, so callers may
// keep the reference.
const HouseAdArtwork::Theme& HouseAdArtwork::ThemeOf(HouseAdArt art) {
    static const Theme garage{Hex(0x0a1a4a), Hex(0x1f6fd6), Hex(0xffc640), Hex(0xff8a00),
                              Hex(0xffc640)};
    static const Theme coins{Hex(0x340b52), Hex(0x9b2fc9), Hex(0xffd23f), Hex(0x1fae5b),
                             Hex(0x6ee08f)};
    static const Theme modes{Hex(0x05323a), Hex(0x13a38b), Hex(0xffd23f), Hex(0xff8a00),
                             Hex(0xffc640)};
    static const Theme gift{Hex(0x55101f), Hex(0xe2434b), Hex(0xffd23f), Hex(0x1fae5b),
                            Hex(0x6ee08f)};
    static const Theme course{Hex(0x3a1460), Hex(0xff6a3d), Hex(0xfff1a8), Hex(0x2f7de1),
                              Hex(0x5fb4ff)};
    switch (art) {
        case HouseAdArt::Garage:
            return garage;
        case HouseAdArt::Coins:
            return coins;
        case HouseAdArt::Modes:
            return modes;
        case HouseAdArt::DailyGift:
            return gift;
        case HouseAdArt::Course:
            return course;
    }
    // Reached only by a value outside the enum. As the switch has no default, compilers can warn
    // when a new art lacks a case.
    return garage;
}

RectTransform& HouseAdArtwork::Picture(RectTransform& parent, HouseAdArt art, float side) {
    RectTransform& picture = UiBuilder::Element(parent, "Picture");
    picture.Place({0.5f, 0.5f}, {0, 0}, {kDesignSide, kDesignSide});
    // Scaling the group, instead of resizing it, shrinks or enlarges positions, corner radii and
    // font sizes alike: a side of 300 gives 0.5. The group's own size still reads 600, so take the
    // visible size from side.
    const float scale = side / kDesignSide;
    picture.transform().SetLocalScale({scale, scale, 1});
    const Theme& theme = ThemeOf(art);
    Sketch sketch(picture);
    // A new art needs a case here as well as in ThemeOf: without one the picture comes back as an
    // empty group, even though a theme was found.
    switch (art) {
        case HouseAdArt::Garage:
            Garage(sketch, theme);
            break;
        case HouseAdArt::Coins:
            Coins(sketch, theme);
            break;
        case HouseAdArt::Modes:
            Modes(sketch, theme);
            break;
        case HouseAdArt::DailyGift:
            DailyGift(sketch, theme);
            break;
        case HouseAdArt::Course:
            Course(sketch, theme);
            break;
    }
    return picture;
}
