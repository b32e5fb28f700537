/*
 * Builds a ride along a sky track and a 26 second timeline that films it. One CoursePath places
 * nearly everything by distance along it: deck, gate, coins, barrels, dolly paths and the bike,
 * which FlyAlong carries at a steady speed. That ties distances to the times in Beat, so speed,
 * start and cue times have to change together. CinematicBuilder creates the objects in order and
 * keeps pointers for later steps; the timeline then finds its objects by name path, forces the
 * camera shots and sends cues that start the explosion, widen the lens and park the bike.
 */
#include "app/showcase/CinematicsShowcase.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "app/showcase/CoursePath.h"
#include "app/showcase/FlyAlong.h"
#include "app/showcase/ShowcaseKit.h"
#include "engine/audio/AudioListener.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraShake.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/ChaseCamera.h"
#include "engine/camera/DollyCamera.h"
#include "engine/camera/DollyPath.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/camera/Letterbox.h"
#include "engine/camera/LetterboxSystem.h"
#include "engine/camera/TimeMode.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterial.h"
#include "engine/render/SkySun.h"
#include "engine/timeline/ActivationTrack.h"
#include "engine/timeline/CameraShotTrack.h"
#include "engine/timeline/LetterboxTrack.h"
#include "engine/timeline/SignalReceiver.h"
#include "engine/timeline/SignalTrack.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelinePlayer.h"
#include "engine/timeline/TimelineSystem.h"
#include "engine/timeline/TransformTrack.h"
#include "game/level/SkyScenery.h"
#include "game/level/Spinner.h"

namespace showcase {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using engine::Math::Euler;

constexpr float kStep = 3;  // metres of track per deck piece
constexpr float kDeckWidth = 8;
// In metres along the course. The rider is at kRideStart + kSpeed * t, so the gate at 60 is passed
// after about 1.8 s and the loop at 260 after about 10.9 s.
constexpr float kRideStart = 20;
constexpr float kSpeed = 22;
constexpr float kGateAt = 60;
constexpr float kBarrelsAt = 196;  // the rider passes them a little after 8 s

// When each part of the cinematic happens, in seconds.
namespace Beat {
// The crane, rise and fly-by shots follow one another directly. The chase starts at 10 while the
// fly-by lasts until chaseIn, and those 0.6 s are the blend between the two.
constexpr double crane = 0, rise = 3.5, flyBy = 7, chase = 10, chaseIn = 10.6, boom = 8.2;
constexpr double boost = 12, boostEnd = 15, park = 16, orbit = 16.5, barsOff = 9.6;
constexpr double end = 26;
}  // namespace Beat

// The distances used for the gate, ramps, barrels and dolly paths are measured along this curve,
// so moving a point shifts what comes after it. The path is shared by the builder and the bike.
std::shared_ptr<const CoursePath> Course() {
    return std::make_shared<CoursePath>(std::vector<CoursePath::Point>{
        {{0, 40, -60}, 0},
        {{0, 42, 60}, 0},
        {{30, 48, 150}, 12},
        {{110, 55, 190}, 16},
        {{190, 50, 140}, 8},
        {{210, 44, 40}, -4},
        {{170, 38, -60}, -10},
        {{90, 36, -120}, -6},
        {{20, 38, -120}, 0},
    });
}

// A point beside the track: across to its right, above its deck.
Vector3 Beside(const CoursePath& path, float distance, float across, float above) {
    // Uses the track's own axes at that distance, so on a banked stretch the offsets tilt with the
    // deck. A negative across is to the left.
    CoursePath::Pose p = path.At(distance);
    return p.position + p.right * across + p.up * above;
}

// Moves a dolly along its path while its shot is on screen.
class DollyPush : public engine::Component {
public:
    explicit DollyPush(float perSecond) : perSecond_(perSecond) {}
    void Update() override {
        auto* dolly = GetComponent<engine::DollyCamera>();
        // Waiting until the shot is live means the push starts from the path's beginning however
        // long the earlier shots last. At 0.26 a second, the 3.5 s rise moves it by about 0.91 in
        // the path's units.
        if (dolly && dolly->isLive()) dolly->pathPosition += perSecond_ * engine::Time::deltaTime();
    }

private:
    float perSecond_;
};

// Feeds the orbit a steady drift, as a garage does when nobody touches the screen.
class OrbitDrift : public engine::Component {
public:
    void Update() override {
        if (auto* orbit = GetComponent<engine::FreeLookCamera>())
            orbit->xAxis.inputAxisValue = 0.1f;
    }
};

// The game's nitrous effect on the chase camera: the field of view eases out while boosting
// and back when it ends.
class BoostLens : public engine::Component {
public:
    // Set by the timeline's Boost and BoostEnd cues.
    bool boosting = false;
    void Update() override {
        auto* chase = GetComponent<engine::ChaseCamera>();
        if (!chase) return;
        // The resting 58 has to match the field of view the chase camera is built with, or the
        // lens would drift as soon as the scene starts.
        float target = boosting ? 78.0f : 58.0f;
        // Closes a share of the remaining gap each frame: at 60 frames a second that is 0.05, so
        // the first step from 58 towards 78 is one degree. The clamp keeps a frame longer than a
        // third of a second from overshooting.
        float t = engine::Math::Clamp01(3 * engine::Time::deltaTime());
        chase->lens.fieldOfView += (target - chase->lens.fieldOfView) * t;
    }
};

class CinematicBuilder {
public:
    CinematicBuilder(engine::Scene& scene, std::shared_ptr<const CoursePath> path)
        : scene_(scene), path_(std::move(path)) {}

    // The order is fixed by the pointers the steps leave behind: LayTrack sets the gate mark and
    // the explosion, Rider the bike and its target, Cameras the cinematic root and the boost lens,
    // and Timeline uses them. An earlier call would find them null.
    void Build() {
        LightAndSky();
        LayTrack();
        Scenery();
        Rider();
        Cameras();
        Timeline();
    }

private:
    void LightAndSky() {
        engine::RenderSettings& settings = engine::RenderSettings::Of(scene_);
        settings.UseSky(engine::SkyMaterial::Preset("Day"));
        settings.fogMode = engine::FogMode::ExponentialSquared;
        settings.fogDensity = 0.003f;
        settings.shadowDistance = 80;
        // Reads the sky set above, so UseSky has to come first.
        engine::Light& light = engine::AddSkySun(scene_, *settings.sky, 2.2f);
        light.shadows = true;
        settings.sun = &light;
    }

    void LayTrack() {
        Transform& course = GameObject::Create("Course", scene_).transform();
        // Rounded down to whole pieces, so up to one step at the very end of the path can stay
        // without deck.
        const int pieces = int(path_->length() / kStep);
        for (int i = 0; i < pieces; ++i) {
            // Sampled at the middle of its 3 m, so piece 0 sits at 1.5 m and its ends fall on the
            // step marks.
            CoursePath::Pose p = path_->At(float(i) * kStep + kStep * 0.5f);
            // The extra 0.05 of length makes neighbours overlap, which closes the cracks that
            // would open on bends. The colour changes every 40 pieces, which is 120 m.
            ShowcaseKit::Piece(course, "Deck", kit_.box, kit_.deck[(i / 40) % 4], p.position,
                               p.rotation, {kDeckWidth, 0.6f, kStep + 0.05f});
            for (float side : {-1.0f, 1.0f}) {
                // Colours alternate along the track and the two sides are out of step: at piece 0
                // the left kerb is red and the right one white.
                bool red = (i + (side > 0 ? 1 : 0)) % 2 == 0;
                // With the centre 0.25 outside the deck's edge and a width of 0.5, the kerb's
                // inner face meets the deck exactly. It reaches 0.6 above the path, 0.3 higher
                // than the deck's surface.
                ShowcaseKit::Piece(
                    course, "Kerb", kit_.box, red ? kit_.kerbRed : kit_.kerbWhite,
                    p.position + p.right * (side * (kDeckWidth * 0.5f + 0.25f)) + p.up * 0.15f,
                    p.rotation, {0.5f, 0.9f, kStep});
            }
        }
        // The start gate the crane shot comes down to.
        CoursePath::Pose gate = path_->At(kGateAt);
        // Posts 7 high centred at 3.5, and at 5.2 to the side they stand clear of the kerbs, which
        // end at 4.5.
        for (float side : {-1.0f, 1.0f})
            ShowcaseKit::Piece(course, "GatePost", kit_.box, kit_.gatePost,
                               gate.position + gate.right * (side * 5.2f) + gate.up * 3.5f,
                               gate.rotation, {0.7f, 7, 0.7f});
        ShowcaseKit::Piece(course, "Banner", kit_.box, kit_.banner, gate.position + gate.up * 6.8f,
                           gate.rotation, {10.8f, 1.4f, 0.2f});
        // An empty for the crane camera to aim at, 3 m above the path under the banner.
        gateMark_ = &GameObject::Create("GateMark", &course).transform();
        gateMark_->SetPosition(gate.position + gate.up * 3.0f);
        // Ramps with arcs of coins, and a loop to ride through.
        for (float d : {120.0f, 340.0f, 420.0f}) {
            CoursePath::Pose p = path_->At(d);
            ShowcaseKit::Piece(course, "Ramp", kit_.ramp, kit_.rampYellow,
                               p.position + p.up * 0.95f, p.rotation, {3.2f, 1.3f, 4.5f});
            // Seven coins over 14 m in half a sine wave. For the ramp at 120 they run from 123 to
            // 137, at height 2.2 at both ends and 5.7 in the middle.
            for (int k = 0; k < 7; ++k) {
                float t = float(k) / 6;
                Coin(course,
                     Beside(*path_, d + 3 + t * 14, 0, 2.2f + std::sin(t * 3.14159f) * 3.5f),
                     p.rotation);
            }
        }
        CoursePath::Pose loop = path_->At(260);
        ShowcaseKit::Piece(course, "Loop", kit_.loop, kit_.loopPink,
                           loop.position + loop.up * 10.7f, loop.rotation,
                           {kDeckWidth / 0.6f, 1, 1});
        // Rows of coins, leaving the spot where the rider parks clear for the orbit.
        const float parked = kRideStart + kSpeed * float(Beat::park);
        for (float d = 30; d < path_->length() - 30; d += 24) {
            // Skips rows that start within 20 m of that spot. Rows start at 30, 54, 78 and so on,
            // so the ones at 366 and 390 are left out and those at 342 and 414 stay.
            if (std::abs(d - parked) < 20) continue;
            // Four coins 2.5 m apart in one of three lanes, which change from row to row: the row
            // at 30 is in the middle, the one at 54 is 2.2 to the right and the one at 78 is 2.2
            // to the left.
            for (int k = 0; k < 4; ++k)
                Coin(course,
                     Beside(*path_, d + float(k) * 2.5f, float(int(d / 24) % 3 - 1) * 2.2f, 1.3f),
                     path_->At(d).rotation);
        }
        // The barrels that go off as the rider passes, during the fly-by.
        CoursePath::Pose boom = path_->At(kBarrelsAt);
        // Two staggered columns on the left of the deck, 3.2 and 2.2 from its middle, each barrel
        // 1 m further on than the last.
        for (int k = 0; k < 4; ++k)
            ShowcaseKit::Piece(course, "Barrel", kit_.cylinder, kit_.barrelRed,
                               boom.position + boom.right * (-3.2f + float(k % 2)) +
                                   boom.up * 0.85f + boom.forward * float(k),
                               boom.rotation, {0.9f, 1.1f, 0.9f});
        GameObject& blast = GameObject::Create("Explosion", &course);
        blast.transform().SetPosition(boom.position - boom.right * 3.0f + boom.up * 1.5f);
        explosion_ =
            &blast.AddComponent<engine::ParticleSystem>(engine::ParticlePresets::Explosion());
        // It must stay quiet until the Boom cue plays it.
        explosion_->playOnAwake = false;
    }

    // The running count turns each coin 23 degrees further than the one before, so neighbours
    // don't spin in step.
    void Coin(Transform& parent, const Vector3& at, const Quaternion& rotation) {
        engine::MeshRenderer& coin =
            ShowcaseKit::Piece(parent, "Coin", kit_.coin, kit_.coinGold, at,
                               rotation * Euler(0, float(coins_++) * 23, 0), Vector3(1.1f));
        coin.castShadows = false;
        coin.gameObject().AddComponent<Spinner>(engine::Vec3::up, 180);
    }

    void Scenery() {
        SkyScenery scenery;
        // Close to the middle of the course, whose points span 0 to 210 in x and -120 to 190 in z.
        scenery.centre = {100, 0, 30};
        scenery.minReach = 140;
        scenery.maxReach = 420;
        scenery.minHeight = -10;
        scenery.maxHeight = 45;
        scenery.islands = 26;
        scenery.clouds = 36;
        scenery.cloudsFrom = {-400, -15, -450};
        scenery.cloudsTo = {600, 25, 550};
        scenery.sea = {100, -25, 30};
        scenery.seed = 7031;
        scenery.Build(GameObject::Create("Scenery", scene_).transform(), kit_);
    }

    // The vehicle stand-in: a bike and rider from primitives, riding the course.
    void Rider() {
        GameObject& bike = GameObject::Create("Bike", scene_);
        FlyAlong::Settings riding;
        riding.speed = kSpeed;
        riding.start = kRideStart;
        // The path runs through the middle of the 0.6 thick deck, so the first 0.3 brings the bike
        // up to its surface.
        riding.height = 0.3f + 0.43f;
        bike.AddComponent<FlyAlong>(path_, riding);
        Transform& t = bike.transform();
        kit_.BikeFigure(t);
        // The timeline looks this object up as /Bike/Nitrous, so both names have to stay as they
        // are or the track has to change with them.
        GameObject& nitrous = GameObject::Create("Nitrous", &t);
        nitrous.transform().SetLocalPosition({0.2f, 0.2f, -0.9f});
        // Turned half round so that the flame points out behind the bike.
        nitrous.transform().SetLocalRotation(Euler(-5, 180, 0));
        nitrous.AddComponent<engine::ParticleSystem>(engine::ParticlePresets::NitrousFlame());
        nitrous.SetActive(false);  // the timeline lights it during the boost
        // What the cameras follow and look at: the rider's back, not the ground under it.
        bikeTarget_ = &GameObject::Create("CameraTarget", &t).transform();
        bikeTarget_->SetLocalPosition({0, 1, 0});
        bike_ = &bike;
    }

    void Cameras() {
        GameObject& main = GameObject::Create("Main Camera", scene_);
        main.SetTag("MainCamera");
        engine::Camera& lens = main.AddComponent<engine::Camera>();
        lens.farClipPlane = 1500;
        engine::CameraBrain& brain = main.AddComponent<engine::CameraBrain>();
        // For changes the brain makes by itself, such as the chase giving way to the orbit once
        // the last shot has ended.
        brain.defaultBlend = {engine::EaseCurve::EaseInOut, 1.5f};
        main.AddComponent<engine::CameraShake>();
        main.AddComponent<engine::AudioListener>();

        // The parent of the cameras and bars, and the object the timeline player sits on. The
        // tracks' paths without a leading slash, such as Cameras/Crane, start from here.
        cinematic_ = &GameObject::Create("Cinematic", scene_);
        Transform& cameras = GameObject::Create("Cameras", &cinematic_->transform()).transform();
        // Sets the common lens values and returns the same camera by reference with its own type,
        // so the caller can go on to set the fields of that kind of camera.
        auto shot = [&](auto& camera, float fieldOfView) -> decltype(auto) {
            camera.lens.fieldOfView = fieldOfView;
            camera.lens.farClipPlane = 1500;
            return camera;
        };
        // The crane is moved by the timeline's transform keys.
        auto& crane =
            shot(GameObject::Create("Crane", &cameras).AddComponent<engine::VirtualCamera>(), 50);
        crane.lookAt = gateMark_;
        // Low on purpose: the camera is shown when the timeline forces it and does not compete
        // with the chase camera otherwise.
        crane.priority = 0;

        // A dolly rising beside the course as the rider climbs past.
        engine::DollyPath& rise =
            GameObject::Create("RisePath", &cameras).AddComponent<engine::DollyPath>();
        std::vector<Vector3> risePoints;
        // Six points from 95 to 205 m, to the left of the track, moving out from 22 to 32 m while
        // climbing from 6 to 31 m above it.
        for (int k = 0; k < 6; ++k)
            risePoints.push_back(
                Beside(*path_, 95 + float(k) * 22, -22 - float(k) * 2, 6 + float(k) * 5));
        rise.SetWaypoints(risePoints);
        auto& riseCam =
            shot(GameObject::Create("DollyRise", &cameras).AddComponent<engine::DollyCamera>(), 55);
        riseCam.path = &rise;
        riseCam.lookAt = bikeTarget_;
        riseCam.priority = 0;
        riseCam.gameObject().AddComponent<DollyPush>(0.26f);

        // A fly-by dolly just off the track that keeps a little ahead of the rider.
        engine::DollyPath& side =
            GameObject::Create("FlyByPath", &cameras).AddComponent<engine::DollyPath>();
        std::vector<Vector3> sidePoints;
        // Nine points from 150 to 294 m, 9 m to the right. The rider covers about 174 to 253 m
        // during this shot, so with the lead of 11 m the dolly needs 185 to 264 and doesn't run
        // out of path.
        for (int k = 0; k < 9; ++k)
            sidePoints.push_back(Beside(*path_, 150 + float(k) * 18, 9, 2.5f));
        side.SetWaypoints(sidePoints);
        auto& flyBy =
            shot(GameObject::Create("FlyBy", &cameras).AddComponent<engine::DollyCamera>(), 48);
        flyBy.path = &side;
        // Makes the offset below a distance along the path, so 11 means 11 m ahead of the rider.
        flyBy.positionUnits = engine::DollyPath::PositionUnits::Distance;
        flyBy.autoDolly = true;
        flyBy.autoDollyOffset = 11;
        flyBy.follow = flyBy.lookAt = bikeTarget_;
        flyBy.positionDamping = 0.3f;
        flyBy.priority = 0;

        // The ride: the chase camera is the live camera whenever no shot is forced.
        auto& chase =
            shot(GameObject::Create("Chase", &cameras).AddComponent<engine::ChaseCamera>(), 58);
        chase.follow = &bike_->transform();
        chase.distance = 7;
        chase.height = 2.6f;
        chase.lookHeight = 1.1f;
        // On the camera's own object, because it looks for the ChaseCamera there.
        chase.gameObject().AddComponent<BoostLens>();
        boostLens_ = chase.gameObject().GetComponent<BoostLens>();

        // At the end, an orbit round the parked bike: its object is switched on by the timeline
        // and its higher priority takes over from the chase camera.
        GameObject& orbitObject = GameObject::Create("Orbit", &cameras);
        auto& orbit = shot(orbitObject.AddComponent<engine::FreeLookCamera>(), 50);
        orbit.follow = &bike_->transform();
        orbit.lookAt = bikeTarget_;
        orbit.priority = 20;
        orbit.xAxis.value = -150;
        orbit.yAxis.value = 0.75f;
        orbit.topRig = {7, 5};
        orbit.middleRig = {3.2f, 8};
        orbit.bottomRig = {0.8f, 6};
        orbitObject.AddComponent<OrbitDrift>();
        // Its priority would win from the first frame if it were active, so it stays off until the
        // timeline's Orbit track switches it on.
        orbitObject.SetActive(false);

        GameObject& bars = GameObject::Create("Bars", &cinematic_->transform());
        bars.AddComponent<engine::Letterbox>();
        // Start where the crane starts, so the first frame is already the shot.
        main.transform().SetPosition(CraneStart());
    }

    // Used for the main camera's first pose and the crane's first key, so the two cannot differ:
    // 55 m before the gate, 38 up and 30 to the right.
    Vector3 CraneStart() const {
        CoursePath::Pose gate = path_->At(kGateAt);
        return gate.position - gate.forward * 55.0f + gate.up * 38.0f + gate.right * 30.0f;
    }

    void Timeline() {
        auto asset = std::make_shared<engine::TimelineAsset>("Cinematics");
        asset->SetDuration(Beat::end);
        asset->AddTrack<engine::LetterboxTrack>("Bars", "Bars").AddClip(0, Beat::barsOff);

        CoursePath::Pose gate = path_->At(kGateAt);
        auto& crane = asset->AddTrack<engine::TransformTrack>("Crane", "Cameras/Crane");
        // The keys are computed from the course in world space, so they must not be read as
        // offsets from the Cameras object.
        crane.worldSpace = true;
        crane.AddPositionKey(Beat::crane, CraneStart());
        // Ends 22 m past the gate and 3.5 m up. The camera keeps looking at the gate mark, so it
        // swings round to face back as it comes through.
        crane.AddPositionKey(
            Beat::rise, gate.position + gate.forward * 22.0f + gate.up * 3.5f + gate.right * 8.0f,
            engine::EaseCurve::EaseOut);

        auto& shots = asset->AddTrack<engine::CameraShotTrack>("Shots");
        shots.AddShot("Cameras/Crane", Beat::crane, Beat::rise - Beat::crane);
        shots.AddShot("Cameras/DollyRise", Beat::rise, Beat::flyBy - Beat::rise);
        shots.AddShot("Cameras/FlyBy", Beat::flyBy, Beat::chaseIn - Beat::flyBy);
        // Overlapping the fly-by: the picture blends into the chase camera.
        shots.AddShot("Cameras/Chase", Beat::chase, Beat::orbit - Beat::chase);

        // The leading slash starts the search at the scene's root, since the bike is not under the
        // cinematic object.
        asset->AddTrack<engine::ActivationTrack>("Nitrous", "/Bike/Nitrous")
            .AddClip(Beat::boost, Beat::boostEnd - Beat::boost);
        asset->AddTrack<engine::ActivationTrack>("Orbit", "Cameras/Orbit")
            .AddClip(Beat::orbit, Beat::end - Beat::orbit);

        // The names have to match the reactions registered below. At 8.2 s the rider is at 20 + 22
        // * 8.2, about 200 m, just past the last barrel at 199.
        asset->AddTrack<engine::SignalTrack>("Cues")
            .AddSignal(Beat::boom, "Boom")
            .AddSignal(Beat::boost, "Boost")
            .AddSignal(Beat::boostEnd, "BoostEnd")
            .AddSignal(Beat::park, "Park");

        auto& receiver = cinematic_->AddComponent<engine::SignalReceiver>();
        // The listeners capture copies of the pointers and not the builder itself, which is a
        // temporary and is gone long before the first cue fires.
        engine::ParticleSystem* explosion = explosion_;
        Vector3 blast = explosion_->transform().position();
        receiver.Reaction("Boom").AddListener(*cinematic_, [explosion, blast] {
            explosion->Play();
            engine::CameraShake::Impulse(blast, 1.6f, 1.2f, 60);
        });
        BoostLens* lens = boostLens_;
        receiver.Reaction("Boost").AddListener(*cinematic_, [lens] { lens->boosting = true; });
        receiver.Reaction("BoostEnd").AddListener(*cinematic_, [lens] { lens->boosting = false; });
        // Held as a Ref and tested in the listener, so the cue does nothing if the component no
        // longer exists by then.
        engine::Ref<FlyAlong> ride = bike_->GetComponent<FlyAlong>();
        receiver.Reaction("Park").AddListener(*cinematic_, [ride] {
            if (ride) ride->SetEnabled(false);
        });

        auto& player = cinematic_->AddComponent<engine::TimelinePlayer>(asset);
        // Holds at the end and does not loop: the Park cue leaves the ride switched off and
        // nothing here starts it again, so a second pass would film a bike that stands still.
        player.wrapMode = engine::TimelineWrapMode::Hold;
        player.playOnAwake = true;
    }

    engine::Scene& scene_;
    std::shared_ptr<const CoursePath> path_;
    ShowcaseKit kit_;
    // These pointers are filled in by the build steps and belong to objects in the scene. They
    // serve only to pass those objects from one step to the next.
    Transform* gateMark_ = nullptr;
    Transform* bikeTarget_ = nullptr;
    GameObject* bike_ = nullptr;
    GameObject* cinematic_ = nullptr;
    engine::ParticleSystem* explosion_ = nullptr;
    BoostLens* boostLens_ = nullptr;
    int coins_ = 0;
};

}  // namespace

void BuildCinematicsShowcase(engine::Scene& scene) {
    // The systems a cinematic needs; a scene started on its own may be the first to want them.
    engine::Engine& engine = engine::Engine::Current();
    engine::TimelineSystem::Install(engine);
    engine::CameraSystem::Install(engine);
    engine::LetterboxSystem::Install(engine);
    CinematicBuilder(scene, Course()).Build();
}

}  // namespace showcase
