/*
 * Builds a sunset scene in which a rider and a chase camera travel round a track laid along one
 * closed path. Nearly everything is placed by its distance along that shared path: SpotAt turns a
 * distance into a frame on the deck's surface, and pieces are offset across, above and along it.
 * BuildRenderShowcase sets the sky and fog first, has CourseBuilder lay the track, features,
 * scenery and effects, then passes the builder's kit to BuildRider before adding lights and
 * camera. The work is done once at build time; afterwards the movement comes from the components
 * left in the scene.
 */
#include "app/showcase/RenderShowcase.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

#include "app/showcase/CoursePath.h"
#include "app/showcase/FlyAlong.h"
#include "app/showcase/ShowcaseKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterial.h"
#include "engine/render/SkySun.h"
#include "game/level/SkyScenery.h"
#include "game/level/Spinner.h"

namespace showcase {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using engine::Math::Euler;
using engine::Math::LookRotation;

constexpr float kStep = 2.5f;  // metres of track per deck piece
constexpr float kDeckWidth = 8;
constexpr float kDeckThickness = 0.6f;
// Both a cap and a target: CoinAt refuses coins beyond it, and PlaceFeatures keeps adding rows
// until it is reached.
constexpr int kCoins = 500;
// Shared by the rider, the chase camera and, 28 m further on, the gate and its confetti, so moving
// the start moves them all together.
constexpr float kBikeStart = 20;
constexpr float kSpeed = 24;

// Each point is a position and a bank value. Straight lines between the points, including the one
// from last back to first, add up to roughly 1330 m. Features sit at fixed distances as far as
// 1180 m, so a much shorter course would need those changed too.
std::shared_ptr<const CoursePath> Course() {
    // A lap of about 1.3 km, climbing and banking through its turns.
    return std::make_shared<CoursePath>(std::vector<CoursePath::Point>{
        {{0, 60, -40}, 0},
        {{0, 61, 80}, 0},
        {{25, 68, 190}, 10},
        {{105, 80, 255}, 18},
        {{200, 74, 245}, 14},
        {{255, 62, 165}, 4},
        {{240, 50, 60}, -8},
        {{285, 58, -40}, -12},
        {{250, 76, -140}, 0},
        {{160, 90, -175}, 8},
        {{60, 82, -205}, 4},
        {{-30, 70, -170}, -10},
        {{-70, 62, -100}, -8},
    });
}

// The top of the deck at a distance along the course, with its frame.
struct Spot {
    // The pose lies on the path's centre line, halfway through the deck's thickness, while top is
    // the point on the road surface above it.
    CoursePath::Pose pose;
    Vector3 top;
    // Offsets follow the road's own tilted axes, so pieces lean with the bank and climb. The along
    // offset runs straight down the tangent rather than round the curve, so it suits short
    // distances only.
    Vector3 At(float across, float above, float along = 0) const {
        return top + pose.right * across + pose.up * above + pose.forward * along;
    }
};

Spot SpotAt(const CoursePath& path, float distance) {
    Spot s{path.At(distance), {}};
    s.top = s.pose.position + s.pose.up * (kDeckThickness * 0.5f);
    return s;
}

// Holds the path, the kit of meshes and materials, and running counts that vary colours and sides
// from piece to piece. The counts carry over between calls, so the order in which features are
// placed affects how they look.
class CourseBuilder {
public:
    CourseBuilder(engine::Scene& scene, std::shared_ptr<const CoursePath> path)
        : path_(std::move(path)),
          course_(GameObject::Create("Course", scene).transform()),
          coins_(GameObject::Create("Coins", scene).transform()),
          scenery_(GameObject::Create("Scenery", scene).transform()),
          effects_(GameObject::Create("Effects", scene).transform()) {}

    // Meant to be called once per builder: a second call would lay another track over the first,
    // while the coins would stay at their cap.
    void Build() {
        LayTrack();
        PlaceFeatures();
        PlaceScenery();
        PlaceEffects();
    }

    std::shared_ptr<const CoursePath> path() const { return path_; }
    ShowcaseKit& kit() { return kit_; }

private:
    void LayTrack() {
        const int pieces = int(path_->length() / kStep);
        for (int i = 0; i < pieces; ++i) {
            float d = float(i) * kStep;
            // The pose is taken at the middle of the piece, since the box is centred on it. The
            // extra 0.06 m of length makes neighbours overlap slightly, closing cracks where the
            // track bends.
            CoursePath::Pose p = path_->At(d + kStep * 0.5f);
            // Colours change every 150 m so each part of the lap has its own look.
            auto& deckMaterial = kit_.deck[(i * int(kStep) / 150) % 4];
            // The deck shades what rides on it but has nothing below to shade: it casts none.
            ShowcaseKit::Piece(course_, "Deck", kit_.deckPiece, deckMaterial, p.position,
                               p.rotation, {kDeckWidth, kDeckThickness, kStep + 0.06f})
                .castShadows = false;
            for (float side : {-1.0f, 1.0f}) {
                // The kerb is 0.5 m wide, so its centre 0.25 m past the deck's edge makes the two
                // meet without overlapping. At 0.9 m high and raised 0.15 m, its underside is
                // level with the deck's and it stands 0.3 m above the road.
                Vector3 at =
                    p.position + p.right * (side * (kDeckWidth * 0.5f + 0.25f)) + p.up * 0.15f;
                // Adding one for the right side puts the two kerbs out of step: piece 0 is red on
                // the left and white on the right, piece 1 the reverse.
                bool red = (i + (side > 0 ? 1 : 0)) % 2 == 0;
                ShowcaseKit::Piece(course_, "Kerb", kit_.kerbPiece,
                                   red ? kit_.kerbRed : kit_.kerbWhite, at, p.rotation,
                                   {0.5f, 0.9f, kStep});
            }
            // One girder to every two pieces, so 5 m apart. Each reaches 1.2 m beyond the deck on
            // both sides, which is where PlaceEffects puts its sparks.
            if (i % 2 == 0) {
                ShowcaseKit::Piece(course_, "Girder", kit_.box, kit_.girder,
                                   p.position - p.up * 0.7f, p.rotation,
                                   {kDeckWidth + 2.4f, 0.5f, 0.6f})
                    .castShadows = false;
            }
        }
    }

    void Ramp(float distance, float across) {
        Spot s = SpotAt(*path_, distance);
        Vector3 size(3.2f, 1.3f, 4.5f);
        ShowcaseKit::Piece(course_, "Ramp", kit_.ramp,
                           rampCount_++ % 2 ? kit_.rampOrange : kit_.rampYellow,
                           s.At(across, size.y * 0.5f), s.pose.rotation, size);
        // Coins arc over the jump.
        for (int k = 0; k < 7; ++k) {
            // t runs from 0 to 1 over the seven coins, covering 3 to 17 m past the ramp's centre.
            // Half a sine wave lifts them from 2.2 m to 5.7 m at the fourth coin and back to 2.2
            // m.
            float t = float(k) / 6;
            Coin(distance + 3 + t * 14, across, 2.2f + std::sin(t * 3.14159f) * 3.5f);
        }
    }

    // A loop on its own pad beside the course, so the camera riding past sees it whole.
    void Loop(float distance, float side) {
        Spot s = SpotAt(*path_, distance);
        // Sets the height of the centre, the pad's length and the coin ring, but not the size of
        // the loop mesh, whose height and depth scales stay at 1. Changing it alone would leave
        // the mesh out of line with the rest.
        const float radius = 11;
        const float across = side * (kDeckWidth + 6);
        ShowcaseKit::Piece(course_, "LoopPad", kit_.deckPiece, kit_.deck[loopCount_ % 4],
                           s.At(across, -kDeckThickness * 0.5f), s.pose.rotation,
                           {kDeckWidth + 1, kDeckThickness, radius * 2.6f})
            .castShadows = false;
        Vector3 center = s.At(across, radius - 0.3f);
        ShowcaseKit::Piece(course_, "Loop", kit_.loop, kit_.loopPink, center, s.pose.rotation,
                           {kDeckWidth / 0.6f, 1, 1});
        ++loopCount_;
        // A ring of coins round the inside of the loop.
        for (int k = 0; k < 16; ++k) {
            // The angle starts at the bottom of the loop and moves forward first. The coin ring
            // has a radius of 8.8 m about a centre 10.7 m above the deck, so the lowest coin hangs
            // 1.9 m over the pad.
            float a = float(k) / 16 * 6.28318f;
            Vector3 at = center + s.pose.up * (-std::cos(a) * (radius - 2.2f)) +
                         s.pose.forward * (std::sin(a) * (radius - 2.2f));
            CoinAt(at, s.pose.rotation);
        }
    }

    void Arch(float distance, int index) {
        // LookRotation here turns the mesh's z axis to point up and its y axis to the right;
        // multiplying by the spot's rotation then leans the arch with the road.
        Spot s = SpotAt(*path_, distance);
        // The half ring stands across the road: its start at the left, its top overhead.
        Quaternion across = LookRotation(engine::Vec3::up, engine::Vec3::right);
        ShowcaseKit::Piece(course_, "Arch", kit_.arch, kit_.archYellow, s.At(0, 0.2f),
                           s.pose.rotation * across);
        Vector3 lampAt = s.At(0, 5.6f + 0.5f);
        ShowcaseKit::Piece(course_, "Lamp", kit_.sphere, kit_.lamp, lampAt, s.pose.rotation,
                           Vector3(0.8f));
        GameObject& light = GameObject::Create("ArchLight", &course_);
        // The light hangs below the lamp's centre, 5.3 m above the road, so its range of 11 m
        // reaches the deck and both kerbs.
        light.transform().SetPosition(lampAt - s.pose.up * 0.8f);
        engine::Light& l = light.AddComponent<engine::Light>();
        l.type = engine::LightType::Point;
        const std::uint32_t colours[4] = {0xffd070, 0x70e0ff, 0xff70c0, 0x90ff80};
        l.color = engine::Colors::Hex(colours[index % 4]);
        l.intensity = 7;
        l.range = 11;
    }

    void Barrels(float distance, float across, int count) {
        Spot s = SpotAt(*path_, distance);
        for (int k = 0; k < count; ++k) {
            // Every second barrel moves 1.1 m towards the middle of the road, whichever side the
            // group is on: from 3.0 the places are 3.0, 1.9, 3.0, and from -3.0 they are -3.0,
            // -1.9, -3.0. The 0.55 m lift is half a barrel's height.
            Vector3 at = s.At(across + float(k % 2) * 1.1f * (across > 0 ? -1.0f : 1.0f), 0.55f,
                              float(k) * 1.05f);
            Quaternion turn = s.pose.rotation * Euler(0, float(k) * 37, 0);
            ShowcaseKit::Piece(course_, "Barrel", kit_.cylinder, kit_.barrelRed, at, turn,
                               {0.9f, 1.1f, 0.9f});
            // The bands are 0.05 m wider than the barrel, so they show outside its surface instead
            // of being buried in it.
            for (float band : {-0.32f, 0.32f})
                ShowcaseKit::Piece(course_, "BarrelBand", kit_.cylinder, kit_.barrelBand,
                                   at + s.pose.up * band, turn, {0.95f, 0.08f, 0.95f});
        }
    }

    void Coin(float distance, float across, float above) {
        Spot s = SpotAt(*path_, distance);
        CoinAt(s.At(across, above), s.pose.rotation);
    }

    void CoinAt(const Vector3& at, const Quaternion& rotation) {
        // Once the cap is reached, further coins are silently dropped, so whatever is placed first
        // gets its coins first.
        if (coinCount_ >= kCoins) return;
        engine::MeshRenderer& coin =
            ShowcaseKit::Piece(coins_, "Coin", kit_.coin, kit_.coinGold, at,
                               rotation * Euler(0, float(coinCount_) * 23, 0), Vector3(1.1f));
        // Only one coin in four casts a shadow, which limits the shadow work for hundreds of small
        // meshes. The count also starts each coin 23 degrees on from the last, so a row does not
        // turn in unison.
        coin.castShadows = coinCount_ % 4 == 0;
        coin.gameObject().AddComponent<Spinner>(engine::Vec3::up, 180);
        ++coinCount_;
    }

    void Gate(float distance) {
        Spot s = SpotAt(*path_, distance);
        for (float side : {-1.0f, 1.0f})
            ShowcaseKit::Piece(course_, "GatePost", kit_.box, kit_.gatePost,
                               s.At(side * 5.2f, 3.5f), s.pose.rotation, {0.7f, 7, 0.7f});
        ShowcaseKit::Piece(course_, "Banner", kit_.box, kit_.banner, s.At(0, 6.6f), s.pose.rotation,
                           {10.8f, 1.4f, 0.2f});
    }

    void PlaceFeatures() {
        const float lap = path_->length();
        Gate(kBikeStart + 28);
        // The rider keeps to the middle; coins and ramps are in the side lanes.
        for (float d = 40; d < lap - 40; d += 26) {
            // The row's number picks the lane: 40 / 26 truncates to 1, giving the right, and 66 /
            // 26 to 2, giving the left. The ramps and barrels below alternate in the same way.
            float across = (int(d / 26) % 2 ? 1.0f : -1.0f) * 2.4f;
            for (int k = 0; k < 5; ++k) Coin(d + float(k) * 2.5f, across, 1.3f);
        }
        const float loops[] = {110, 430, 760, 1050};
        // The side is worked out before Loop raises the count, so the loops go right, left, right,
        // left.
        for (float d : loops) Loop(d, loopCount_ % 2 ? -1.0f : 1.0f);
        for (float d = 70; d < lap - 30; d += 58) Ramp(d, (int(d) / 58) % 2 ? 2.4f : -2.4f);
        int arch = 0;
        for (float d = 160; d < lap - 20; d += 120) Arch(d, arch++);
        // The first group, at 60 m on the left, is where PlaceEffects sets its explosion; move the
        // two together.
        for (float d = 60; d < lap; d += 95) Barrels(d, (int(d) / 95) % 2 ? 3.0f : -3.0f, 3);
        // Whatever coins are left go in rows across the far side of the lap.
        for (float d = lap * 0.5f; coinCount_ < kCoins; d += 13)
            for (float across : {-2.4f, 2.4f}) Coin(d, across, 1.3f);
    }

    void PlaceScenery() {
        // Floating islands around and below the course, clouds among them, a sea of cloud.
        SkyScenery scenery;
        // Close to the middle of the course, whose points span -70 to 285 in x and -205 to 255 in
        // z. Move this if the course moves.
        scenery.centre = {110, 0, 20};
        scenery.minReach = 120;
        scenery.maxReach = 520;
        scenery.stretch = {1, 1.2f};
        scenery.minHeight = -20;
        scenery.maxHeight = 55;
        scenery.minSize = 12;
        scenery.islands = 34;
        scenery.maxTrees = 3;
        scenery.clouds = 60;
        scenery.cloudsFrom = {-500, -25, -600};
        scenery.cloudsTo = {700, 30, 650};
        scenery.maxCloud = 70;
        scenery.sea = {110, -30, 20};
        scenery.seed = 20240611;
        scenery.Build(scenery_, kit_);
    }

    void PlaceEffects() {
        // Confetti fountains at the gate.
        Spot gate = SpotAt(*path_, kBikeStart + 28);
        for (float side : {-1.0f, 1.0f}) {
            GameObject& fountain = GameObject::Create("Confetti", &effects_);
            fountain.transform().SetPosition(gate.At(side * 5.2f, 7.2f));
            // Each fountain sits just above a gate post and leans inwards by about 27 degrees, so
            // the confetti falls over the road.
            fountain.transform().SetRotation(
                LookRotation(gate.pose.up - gate.pose.right * side * 0.5f));
            auto& confetti =
                fountain.AddComponent<engine::ParticleSystem>(engine::ParticlePresets::Confetti());
            confetti.blend = engine::ParticleBlend::Alpha;
            confetti.look = engine::ParticleLook::Square;
        }
        // Sparks off the girders where the track banks hardest.
        for (float d : {230.0f, 560.0f, 880.0f, 1180.0f}) {
            Spot s = SpotAt(*path_, d);
            GameObject& sparks = GameObject::Create("Sparks", &effects_);
            sparks.transform().SetPosition(s.At(kDeckWidth * 0.5f + 1.2f, -0.7f));
            sparks.transform().SetRotation(
                LookRotation(s.pose.right + s.pose.up * 0.4f - s.pose.forward * 0.3f));
            auto& system =
                sparks.AddComponent<engine::ParticleSystem>(engine::ParticlePresets::Sparks());
            system.look = engine::ParticleLook::Streak;
        }
        // A barrel stack that keeps going off.
        Spot boom = SpotAt(*path_, 60);
        GameObject& blast = GameObject::Create("Explosion", &effects_);
        blast.transform().SetPosition(boom.At(-3.5f, 1.5f));
        auto& explosion =
            blast.AddComponent<engine::ParticleSystem>(engine::ParticlePresets::Explosion());
        // The lambda captures the component itself, not the local name, so it stays valid after
        // this function returns for as long as the component exists. The timer is started on that
        // same component.
        explosion.InvokeRepeating("Boom", 2.5f, 2.5f, [&explosion] { explosion.Play(); });
    }

    std::shared_ptr<const CoursePath> path_;
    ShowcaseKit kit_;
    // References to objects owned by the scene, so the builder must not be used after the scene
    // has gone.
    Transform& course_;
    Transform& coins_;
    Transform& scenery_;
    Transform& effects_;
    int coinCount_ = 0;
    int rampCount_ = 0;
    int loopCount_ = 0;
};

// A rider on a bike, assembled from primitives, with a headlight and a nitrous flame.
void BuildRider(engine::Scene& scene, ShowcaseKit& kit, std::shared_ptr<const CoursePath> path) {
    GameObject& bike = GameObject::Create("Bike", scene);
    FlyAlong::Settings riding;
    riding.speed = kSpeed;
    riding.start = kBikeStart;
    // Half the deck's thickness lifts the bike from the path's centre line to the road surface;
    // the other 0.43 m is its height above the road.
    riding.height = kDeckThickness * 0.5f + 0.43f;
    bike.AddComponent<FlyAlong>(path, riding);
    Transform& t = bike.transform();
    kit.BikeFigure(t);

    GameObject& headlight = GameObject::Create("Headlight", &t);
    headlight.transform().SetLocalPosition({0, 0.75f, 0.7f});
    // Tips the beam down: from about 1.18 m above the deck, 8 degrees brings its centre to a flat
    // road some 8 m ahead.
    headlight.transform().SetLocalRotation(Euler(8, 0, 0));
    engine::Light& beam = headlight.AddComponent<engine::Light>();
    beam.type = engine::LightType::Spot;
    beam.color = engine::Colors::Hex(0xfff2d0);
    beam.intensity = 40;
    beam.range = 30;
    beam.spotAngle = 50;
    beam.flareBrightness = 0.6f;

    GameObject& nitrous = GameObject::Create("Nitrous", &t);
    nitrous.transform().SetLocalPosition({0.2f, 0.2f, -0.9f});
    nitrous.transform().SetLocalRotation(Euler(-5, 180, 0));
    nitrous.AddComponent<engine::ParticleSystem>(engine::ParticlePresets::NitrousFlame());
}

}  // namespace

void BuildRenderShowcase(engine::Scene& scene) {
    engine::RenderSettings& settings = engine::RenderSettings::Of(scene);
    // The sky has to be set before AddSkySun below, which dereferences settings.sky.
    settings.UseSky(engine::SkyMaterial::Preset("Sunset"));
    settings.fogMode = engine::FogMode::ExponentialSquared;
    // With the usual squared exponential, about 96% of an object's colour survives at 60 m, 40% at
    // 300 m and almost none at 800 m, so the fog hides the camera's far plane.
    settings.fogDensity = 0.0032f;
    settings.shadowDistance = 60;

    std::shared_ptr<const CoursePath> path = Course();
    CourseBuilder course(scene, path);
    course.Build();
    BuildRider(scene, course.kit(), path);

    engine::Light& sunLight = engine::AddSkySun(scene, *settings.sky, 2.2f);
    sunLight.shadows = true;
    sunLight.flareBrightness = 0.8f;
    // The settings keep a pointer to this light, so it must stay in the scene while they use it.
    settings.sun = &sunLight;
    GameObject& fill = GameObject::Create("SkyFill", scene);
    fill.transform().SetRotation(LookRotation(glm::normalize(Vector3(0.4f, -0.5f, -0.7f))));
    engine::Light& fillLight = fill.AddComponent<engine::Light>();
    fillLight.color = engine::Colors::Hex(0xa8c4ff);
    fillLight.intensity = 0.45f;

    GameObject& camera = GameObject::Create("Main Camera", scene);
    camera.SetTag("MainCamera");
    FlyAlong::Settings chase;
    // Speed and start must match the rider's, or the camera would drift away from the bike or
    // begin at another part of the lap.
    chase.speed = kSpeed;
    chase.start = kBikeStart;
    chase.behind = 11;
    chase.height = 4.2f;
    chase.lookAhead = 18;
    camera.AddComponent<FlyAlong>(path, chase);
    engine::Camera& lens = camera.AddComponent<engine::Camera>();
    lens.fieldOfView = 62;
    lens.nearClipPlane = 0.3f;
    lens.farClipPlane = 800;
    lens.smallObjectPixels = 3;
}

}  // namespace showcase
