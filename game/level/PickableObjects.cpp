// The pickables of the registration table: coins (alone, in lines and in arcs over jumps),
// nitrous bottles, magnets and gifts. Each is a trigger volume with its pickup component and
// a spinning model the component hides when it is taken.
#include "game/level/PickableObjects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/GameSettings.h"
#include "game/level/CourseKit.h"
#include "game/level/LevelBuild.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelObjectFactories.h"
#include "game/level/PickupBoosterBottle.h"
#include "game/level/PickupCoin.h"
#include "game/level/PickupGift.h"
#include "game/level/PickupMagnet.h"
#include "game/level/Spinner.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using engine::Math::Euler;
using Kind = LevelObjectType::Kind;

constexpr float kCoinReach = 0.7f;  // the coin's trigger radius
constexpr float kSpin = 180;        // degrees a second

// A pickable's object at its place, with its trigger box.
GameObject& Pickup(LevelBuild& b, const char* name, const PlacedObject& placed,
                   const Vector3& trigger) {
    // The spot is worked out from the entry's own fields, so the entry needs along, across and
    // above, which Placed puts in its field list.
    const LevelFields& f = placed.fields;
    const CourseLine::Pose spot = b.Spot(f.Number("along"), f.Number("across"), f.Number("above"));
    // The entry's id, when it has one, replaces the default name. The object joins b.pickables,
    // whose child count PlaceCoin reads, so a bottle or gift placed earlier also shifts the
    // starting angle of later coins.
    GameObject& o = GameObject::Create(placed.id.empty() ? name : placed.id, &b.pickables);
    o.transform().SetPositionAndRotation(spot.position, spot.rotation);
    auto& zone = o.AddComponent<engine::BoxCollider>();
    // As a trigger the box lets the bike pass through, and PickupItem::OnTriggerEnter does the
    // rest.
    zone.SetIsTrigger(true);
    zone.SetSize(trigger);
    return o;
}

// The model the pickup hides, turning on the spot.
GameObject& Model(GameObject& pickup, float degreesPerSecond) {
    // The spinner sits on this child, so the parts turn together while the trigger box on the
    // parent keeps still.
    GameObject& gfx = GameObject::Create("Gfx", &pickup.transform());
    gfx.AddComponent<Spinner>(engine::Vec3::up, degreesPerSecond);
    return gfx;
}

// Place and turn are in the model's own frame. The piece is first made with neutral values,
// because CourseKit::Piece takes world ones (see PlaceCoin), and both are then overwritten as
// local values, so the part follows the pickup's heading.
void Part(GameObject& gfx, const char* name, std::shared_ptr<const engine::Mesh> mesh,
          std::shared_ptr<engine::Material> material, const Vector3& at, const Quaternion& turn,
          const Vector3& size) {
    engine::MeshRenderer& r =
        CourseKit::Piece(gfx.transform(), name, std::move(mesh), std::move(material), {},
                         Quaternion(1, 0, 0, 0), size);
    r.transform().SetLocalPosition(at);
    r.transform().SetLocalRotation(turn);
}

// along, across and above the road.
std::vector<FieldSpec> Placed(float above, std::vector<FieldSpec> more = {}) {
    // Only along must be given. A missing above falls back to the height passed in: 1 for coins
    // and magnets, 0.9 for bottles and gifts.
    std::vector<FieldSpec> fields = {
        FieldSpec::Required("along", FieldType::Number, FieldRange::CoursePlace),
        FieldSpec::Number("across", 0), FieldSpec::Number("above", above)};
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

// from, to, across and above the road, for rows of coins.
std::vector<FieldSpec> Row(std::vector<FieldSpec> more) {
    std::vector<FieldSpec> fields = {
        FieldSpec::Required("from", FieldType::Number, FieldRange::CoursePlace),
        FieldSpec::Required("to", FieldType::Number, FieldRange::CoursePlace),
        FieldSpec::Number("across", 0), FieldSpec::Number("above", 1)};
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

// Equal ends are refused as well. With to beyond from and a positive spacing, the count in
// CoinLine is at least 1.
void CheckRow(const LevelFields& f, const LevelObjectType::Fail& fail) {
    if (f.Number("to") <= f.Number("from")) fail("to", "must be further along than from");
}

// A single coin is registered with its entry, which the two rows do not do for theirs. The object
// is named "Coin" even when the entry has an id.
void Coin(const PlacedObject& placed, LevelBuild& b) {
    const LevelFields& f = placed.fields;
    const CourseLine::Pose spot = b.Spot(f.Number("along"), f.Number("across"), f.Number("above"));
    b.Register(placed, PlaceCoin(b, spot.position, spot.rotation));
}

void CoinLine(const PlacedObject& placed, LevelBuild& b) {
    const LevelFields& f = placed.fields;
    const float from = f.Number("from"), to = f.Number("to"), spacing = f.Number("spacing");
    // Both ends count, hence the + 1. From 10 to 22 at spacing 3 gives 4 steps and 5 coins, the
    // last at 22; with to at 24 there are still 5, ending 2 m short. The small addition keeps the
    // last coin when rounding leaves the quotient just under a whole number.
    const int count = int(std::floor((to - from) / spacing + 1e-3f)) + 1;
    for (int i = 0; i < count; ++i) {
        const CourseLine::Pose spot =
            b.Spot(from + spacing * float(i), f.Number("across"), f.Number("above"));
        PlaceCoin(b, spot.position, spot.rotation);
    }
}

// Coins over a jump: a parabola from `from` to `to`, height metres above the line at its top.
void CoinArc(const PlacedObject& placed, LevelBuild& b) {
    const LevelFields& f = placed.fields;
    const float from = f.Number("from"), to = f.Number("to"), height = f.Number("height");
    const int count = f.Integer("count");
    for (int i = 0; i < count; ++i) {
        // t runs from 0 at the first coin to 1 at the last. A lone coin goes to the top of the
        // arc, which also avoids dividing by zero.
        const float t = count > 1 ? float(i) / float(count - 1) : 0.5f;
        // 4t(1 - t) is 0 at both ends and 1 in the middle. With 7 coins, height 3 and above 1, the
        // coins stand at about 1, 2.67, 3.67, 4, 3.67, 2.67 and 1.
        const CourseLine::Pose spot = b.Spot(from + (to - from) * t, f.Number("across"),
                                             f.Number("above") + height * 4 * t * (1 - t));
        PlaceCoin(b, spot.position, spot.rotation);
    }
}

void Bottle(const PlacedObject& placed, LevelBuild& b) {
    GameObject& o = Pickup(b, "Nitrous Bottle", placed, {1, 1.5f, 1});
    GameObject& gfx = Model(o, 120);
    const Quaternion upright(1, 0, 0, 0);
    Part(gfx, "Bottle", b.kit.cylinder, b.kit.bottleGlass, {}, upright, {0.45f, 0.8f, 0.45f});
    Part(gfx, "Shoulder", b.kit.sphere, b.kit.bottleGlass, {0, 0.4f, 0}, upright,
         {0.45f, 0.3f, 0.45f});
    Part(gfx, "Neck", b.kit.cylinder, b.kit.barrelBand, {0, 0.6f, 0}, upright,
         {0.16f, 0.22f, 0.16f});
    // The label is the bottle's cylinder at 0.47 across instead of 0.45, so it stands just outside
    // the glass rather than sharing its surface.
    Part(gfx, "Label", b.kit.cylinder, b.kit.kerbRed, {0, -0.05f, 0}, upright,
         {0.47f, 0.22f, 0.47f});
    // The bottle comes back after a while, so its component hides the model alone and needs gfx.
    // The magnet and the gift switch off their whole object and are given no model.
    auto& bottle = o.AddComponent<PickupBoosterBottle>();
    bottle.gfx = &gfx;
    b.Register(placed, o);
}

void Magnet(const PlacedObject& placed, LevelBuild& b) {
    GameObject& o = Pickup(b, "Magnet", placed, {1.3f, 1.3f, 1.3f});
    GameObject& gfx = Model(o, 150);
    // The kit's half ring turned to arch over the top, open end down, with silver tips.
    Part(gfx, "Horseshoe", b.kit.horseshoe, b.kit.magnetRed, {0, 0.1f, 0}, Euler(-90, 0, 0),
         Vector3(1));
    // One tip for each end of the horseshoe, mirrored along the model's Z.
    for (float side : {-1.0f, 1.0f})
        Part(gfx, "Tip", b.kit.cylinder, b.kit.kerbWhite, {0, -0.01f, side * 0.38f},
             Quaternion(1, 0, 0, 0), {0.27f, 0.22f, 0.27f});
    o.AddComponent<PickupMagnet>();
    b.Register(placed, o);
}

void Gift(const PlacedObject& placed, LevelBuild& b) {
    GameObject& o = Pickup(b, "Gift", placed, {1.3f, 1.3f, 1.3f});
    GameObject& gfx = Model(o, 60);
    const Quaternion upright(1, 0, 0, 0);
    Part(gfx, "Box", b.kit.box, b.kit.giftBox, {}, upright, Vector3(0.9f));
    // The ribbons measure 0.92 where the box measures 0.9, so they show 0.01 proud on each side.
    // The first is narrow in X and the second in Z, so they cross over the top.
    Part(gfx, "Ribbon", b.kit.box, b.kit.rampYellow, {}, upright, {0.2f, 0.92f, 0.92f});
    Part(gfx, "Ribbon", b.kit.box, b.kit.rampYellow, {}, upright, {0.92f, 0.92f, 0.2f});
    Part(gfx, "Bow", b.kit.sphere, b.kit.rampYellow, {0, 0.5f, 0}, upright, {0.4f, 0.2f, 0.4f});
    o.AddComponent<PickupGift>();
    b.Register(placed, o);
}

}  // namespace

GameObject& PlaceCoin(LevelBuild& b, const Vector3& at, const Quaternion& facing) {
    // Read before the coin is created, so the first child of b.pickables gets 0. It counts the
    // other pickables too, not just coins.
    const int index = int(b.pickables.childCount());
    GameObject& o = GameObject::Create("Coin", &b.pickables);
    o.transform().SetPositionAndRotation(at, facing);
    auto& zone = o.AddComponent<engine::SphereCollider>();
    zone.SetIsTrigger(true);
    zone.SetRadius(kCoinReach);
    auto& source = o.AddComponent<engine::AudioSource>();
    source.SetClip(LevelBuild::Clip(GameSettings::Instance().SoundClips().coinsPickup));
    // The clip must wait for PickupCoin::Process; otherwise the coins would sound as soon as they
    // appear.
    source.SetPlayOnAwake(false);
    source.SetSpatial(true);
    source.SetMaxDistance(40);
    // Each index adds 23 degrees to the starting angle, so index 3 starts at 69. Since coins share
    // the speed kSpin, neighbours in a row stay out of step. The place and turn here are world
    // values, although the model is a child of the coin.
    engine::MeshRenderer& model =
        CourseKit::Piece(o.transform(), "Gfx", b.kit.coin, b.kit.coinGold, at,
                         facing * Euler(0, float(index) * 23, 0), Vector3(1.1f));
    // A few of them are enough to show that coins cast shadows.
    model.castShadows = index % 4 == 0;
    model.gameObject().AddComponent<Spinner>(engine::Vec3::up, kSpin);
    // Process hides the model through gfx and plays through source. Without gfx the model would
    // stay visible until the coin is switched off.
    auto& coin = o.AddComponent<PickupCoin>();
    coin.gfx = &model.gameObject();
    coin.source = &source;
    return o;
}

// An entry lists its name, kind, fields, events, components, shape function, check and builder, in
// that order. Pickables take up no stretch of road, so their shape function is left empty.
void RegisterPickableObjects(LevelObjectFactories& table) {
    using F = FieldSpec;
    table.Register({"coin", Kind::Object, Placed(1), {}, {"PickupCoin"}, {}, {}, Coin});
    // No component is listed for a row, in keeping with its builder, which registers no object for
    // the entry.
    table.Register({"coinLine",
                    Kind::Object,
                    Row({F::Number("spacing", 3, FieldRange::Positive)}),
                    {},
                    {},
                    {},
                    CheckRow,
                    CoinLine});
    // A count of 1 is within the positive range, so CoinArc has to cope with it.
    table.Register({"coinArc",
                    Kind::Object,
                    Row({F::Number("height", 3), F::Whole("count", 7, FieldRange::Positive)}),
                    {},
                    {},
                    {},
                    CheckRow,
                    CoinArc});
    table.Register(
        {"bottle", Kind::Object, Placed(0.9f), {}, {"PickupBoosterBottle"}, {}, {}, Bottle});
    table.Register({"magnet", Kind::Object, Placed(1), {}, {"PickupMagnet"}, {}, {}, Magnet});
    table.Register({"gift", Kind::Object, Placed(0.9f), {}, {"PickupGift"}, {}, {}, Gift});
}
