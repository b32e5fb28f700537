// The hazards of the registration table: the death zone under the course, barrels that blow
// up, loose crates (the mission's dynamic bodies, frozen while the bike rides a scripted
// path) and hurdles.
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/GameSettings.h"
#include "game/level/CourseKit.h"
#include "game/level/DeathTrigger.h"
#include "game/level/ExplodableBarrel.h"
#include "game/level/Hurdle.h"
#include "game/level/LevelBuild.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelObjectFactories.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using engine::Math::Euler;
using Kind = LevelObjectType::Kind;

// Metres. They size the collider and set the standing height, but the barrel's mesh is not scaled
// by them, so a change here does not alter the model.
constexpr float kBarrelHeight = 1.1f, kBarrelWidth = 0.9f;
constexpr float kHurdleDepth = 0.3f;

// Places a kit piece in its parent's frame. The pose is set after the piece is made, as local
// values, so the part follows the parent's turn, slope and bank.
engine::MeshRenderer& Part(GameObject& parent, const char* name,
                           std::shared_ptr<const engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material, const Vector3& at,
                           const Quaternion& turn, const Vector3& size) {
    engine::MeshRenderer& r =
        CourseKit::Piece(parent.transform(), name, std::move(mesh), std::move(material), {},
                         Quaternion(1, 0, 0, 0), size);
    r.transform().SetLocalPosition(at);
    r.transform().SetLocalRotation(turn);
    return r;
}

// An object standing on the road at its place, its middle `raise` above the road.
GameObject& Standing(LevelBuild& b, const char* name, const PlacedObject& placed, float raise) {
    const LevelFields& f = placed.fields;
    const CourseLine::Pose spot = b.Spot(f.Number("along"), f.Number("across"));
    GameObject& o = GameObject::Create(placed.id.empty() ? name : placed.id, &b.hazards);
    // The raise goes along the road's own up axis, not straight up, so on a banked piece the
    // object still stands square to the surface.
    o.transform().SetPositionAndRotation(spot.At(0, raise), spot.rotation);
    return o;
}

// One slab under the whole course, `below` metres under its lowest point: a bike that falls
// off anywhere ends in it.
void DeathZone(const PlacedObject& placed, LevelBuild& b) {
    const LevelFields& f = placed.fields;
    Vector3 lowest, highest;
    b.line.Extent(lowest, highest);
    const float margin = f.Number("margin"), depth = f.Number("depth");
    GameObject& zone = GameObject::Create(placed.id.empty() ? "Death Zone" : placed.id, &b.hazards);
    // The slab's top lies `below` metres under the line. With a lowest point of -4, below 15 and
    // depth 10, the centre is at -24 and the top at -19.
    zone.transform().SetPosition({(lowest.x + highest.x) * 0.5f,
                                  lowest.y - f.Number("below") - depth * 0.5f,
                                  (lowest.z + highest.z) * 0.5f});
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    // The margin is added on both sides: a line spanning 100 m with a margin of 60 gives a slab
    // 220 m wide. Extent measures only the road's middle, so the margin also has to take in the
    // road's width.
    box.SetSize({highest.x - lowest.x + 2 * margin, depth, highest.z - lowest.z + 2 * margin});
    zone.AddComponent<DeathTrigger>();
    b.Register(placed, zone);
}

// Builds the intact barrel as one object with its collider, and hangs the bands, the hidden wreck
// and the blast effect under it. ExplodableBarrel is then given references to those it switches
// during the blast.
void Barrel(const PlacedObject& placed, LevelBuild& b) {
    const LevelFields& f = placed.fields;
    GameObject& o = Standing(b, "Barrel", placed, kBarrelHeight * 0.5f);
    o.AddComponent<engine::MeshRenderer>(b.kit.barrel, b.kit.barrelRed);
    o.AddComponent<engine::BoxCollider>().SetSize({kBarrelWidth, kBarrelHeight, kBarrelWidth});

    GameObject& bands = GameObject::Create("Bands", &o.transform());
    // Heights are from the barrel's middle, so the bands sit 0.25 m and 0.85 m above the road.
    for (float at : {-0.3f, 0.3f})
        Part(bands, "Band", b.kit.cylinder, b.kit.barrelBand, {0, at, 0}, Quaternion(1, 0, 0, 0),
             {0.95f, 0.08f, 0.95f});

    // What is left after the blast: staves lying round where it stood, and a band.
    GameObject& broken = GameObject::Create("Broken Barrel", &o.transform());
    // The object's origin is its middle, so the road lies at -0.55 in its frame.
    const float ground = -kBarrelHeight * 0.5f;
    for (int k = 0; k < 5; ++k) {
        // Five staves 72 degrees apart make the full circle.
        const float a = float(k) * 72;
        // The pitch of 90 lays the stave's long side down, and the further turn, growing by 23
        // degrees a stave, keeps the ring from looking regular.
        const Quaternion lying = Euler(0, a, 0) * Euler(90, 0, float(k) * 23);
        // The distance alternates between 0.9 m and 1.05 m, again to break up the ring.
        const Vector3 out = Euler(0, a, 0) * Vector3(0, 0, 0.9f + 0.15f * float(k % 2));
        Part(broken, "Stave", b.kit.box, b.kit.barrelRed, out + Vector3(0, ground + 0.05f, 0),
             lying, {0.22f, 0.7f, 0.06f});
    }
    Part(broken, "Band", b.kit.cylinder, b.kit.barrelBand, {0.3f, ground + 0.02f, -0.2f},
         Quaternion(1, 0, 0, 0), {0.95f, 0.04f, 0.95f});
    // Hidden until Explode detaches it and switches it on.
    broken.SetActive(false);

    GameObject& blast = GameObject::Create("Explosion", &o.transform());
    auto& effect = blast.AddComponent<engine::ParticleSystem>(engine::ParticlePresets::Explosion());
    // Explode starts the effect and the sound, so neither may play when the level loads.
    effect.playOnAwake = false;

    auto& source = o.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetSpatial(true);
    source.SetMaxDistance(80);
    auto& barrel = o.AddComponent<ExplodableBarrel>();
    barrel.meshRenderer = o.GetComponent<engine::MeshRenderer>();
    barrel.destroyedBarrel = &broken;
    barrel.explosionEffect = &effect;
    // An empty name gives no clip, and the barrel then leaves its source without one.
    barrel.explosionClip = LevelBuild::Clip(GameSettings::Instance().SoundClips().explosion);
    barrel.source = &source;
    barrel.hitPoints = f.Integer("hitPoints");
    barrel.radius = f.Number("radius");
    barrel.explosionForce = f.Number("force");
    // The bands go with the barrel's own model.
    barrel.events.onExplode.AddListener(barrel, [hide = engine::Ref<GameObject>(&bands)] {
        // Explode turns off only the one renderer it was given, so the bands, being children, need
        // hiding here. The reference is checked because the bands may be gone by then.
        if (hide) hide->SetActive(false);
    });
    // The name must match the one in the registration table. The address points into the
    // component, which has to stay alive until the bindings are resolved.
    b.Register(placed, o, {{"onExplode", &barrel.events.onExplode}});
}

// A loose box a barrel's blast throws about: a dynamic body of the mission.
void Crate(const PlacedObject& placed, LevelBuild& b) {
    const LevelFields& f = placed.fields;
    const float size = f.Number("size");
    // The extra centimetre starts the crate just clear of the road instead of touching it: a size
    // of 1 puts its middle 0.51 m up.
    GameObject& o = Standing(b, "Crate", placed, size * 0.5f + 0.01f);
    // Mesh and collider share this object, so one scale serves both and the collider is given no
    // size of its own.
    o.transform().SetLocalScale(Vector3(size));
    o.AddComponent<engine::MeshRenderer>(b.kit.box, b.kit.crate);
    o.AddComponent<engine::BoxCollider>();
    o.AddComponent<engine::Rigidbody>().SetMass(f.Number("mass"));
    b.Register(placed, o);
}

// A striped bar on two legs across part of the road: solid, to be ridden round.
void HurdleObject(const PlacedObject& placed, LevelBuild& b) {
    const LevelFields& f = placed.fields;
    const float width = f.Number("width"), height = f.Number("height");
    GameObject& o = Standing(b, "Hurdle", placed, height * 0.5f);
    // One box covers the bar, the legs and the gap between them, so there is no riding under the
    // bar.
    o.AddComponent<engine::BoxCollider>().SetSize({width, height, kHurdleDepth});
    // Aims at stripes 0.6 m wide, then stretches them to fill the width exactly. A width of 2.4
    // gives four of 0.6 m; a width of 1 gives two of 0.5 m. The minimum of two keeps both colours
    // on a narrow bar.
    const int stripes = std::max(2, int(std::round(width / 0.6f)));
    const float stripe = width / float(stripes);
    const Quaternion none(1, 0, 0, 0);
    // Each stripe is placed by its centre: for a width of 2.4 the first is at -0.9. The bar is 0.4
    // m tall with its top level with the top of the collider.
    for (int i = 0; i < stripes; ++i)
        Part(o, "Bar", b.kit.box, i % 2 ? b.kit.kerbWhite : b.kit.kerbRed,
             {-width * 0.5f + stripe * (float(i) + 0.5f), height * 0.5f - 0.2f, 0}, none,
             {stripe, 0.4f, kHurdleDepth});
    // The legs fill the height under the bar. At height 1 they run from -0.5 to 0.1, where the bar
    // begins.
    for (float side : {-1.0f, 1.0f})
        Part(o, "Leg", b.kit.box, b.kit.barrelBand, {side * (width * 0.5f - 0.1f), -0.2f, 0}, none,
             {0.14f, height - 0.4f, 0.14f});
    o.AddComponent<Hurdle>();
    b.Register(placed, o);
}

// Puts the two fields Standing reads in front of a type's own. The death zone does without them,
// as it takes its place from the whole line.
std::vector<FieldSpec> Placed(std::vector<FieldSpec> more) {
    std::vector<FieldSpec> fields = {
        FieldSpec::Required("along", FieldType::Number, FieldRange::CoursePlace),
        FieldSpec::Number("across", 0)};
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

}  // namespace

// Ties each type name to its factory and the fields it accepts. The factories read fields by these
// same names and hold no defaults themselves, so a renamed field must change in both places.
void RegisterHazardObjects(LevelObjectFactories& table) {
    using F = FieldSpec;
    const FieldRange positive = FieldRange::Positive;
    table.Register({"deathZone",
                    Kind::Object,
                    {F::Number("below", 15, positive), F::Number("margin", 60, positive),
                     F::Number("depth", 10, positive)},
                    {},
                    {"DeathTrigger"},
                    {},
                    {},
                    DeathZone});
    // An event listed here must also be offered by Barrel, or LevelBuild::Register logs an error
    // and drops its bindings.
    table.Register({"barrel",
                    Kind::Object,
                    Placed({F::Whole("hitPoints", 10, positive), F::Number("radius", 5, positive),
                            F::Number("force", 100, FieldRange::NonNegative)}),
                    {"onExplode"},
                    {"ExplodableBarrel"},
                    {},
                    {},
                    Barrel});
    table.Register({"crate",
                    Kind::Object,
                    Placed({F::Number("size", 1, positive), F::Number("mass", 20, positive)}),
                    {},
                    {},
                    {},
                    {},
                    Crate});
    // The default width of 2.4 gives four stripes.
    table.Register({"hurdle",
                    Kind::Object,
                    Placed({F::Number("width", 2.4f, positive), F::Number("height", 1, positive)}),
                    {},
                    {"Hurdle"},
                    {},
                    {},
                    HurdleObject});
}
