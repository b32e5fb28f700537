#include "app/showcase/PhysicsTestTrack.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>

#include "app/showcase/CoursePath.h"
#include "app/showcase/PhysicsTestTrackRideCheck.h"
#include "app/showcase/ShowcaseKit.h"
#include "engine/audio/AudioListener.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterial.h"
#include "engine/render/SkySun.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/vehicle/BikeBuilder.h"
#include "engine/vehicle/BikeChaseCamera.h"
#include "engine/vehicle/BikeController.h"
#include "engine/vehicle/BikeSettings.h"
#include "engine/vehicle/BikeTuning.h"
#include "engine/vehicle/MobileControlsBuilder.h"
#include "engine/vehicle/PathFollower.h"
#include "engine/vehicle/WaypointPath.h"
#include "game/level/ParticleSystemCollision.h"
#include "game/level/SkyScenery.h"

namespace showcase {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using engine::Math::Euler;
using Layout = PhysicsTestTrackLayout;

constexpr float kHeight = 60;  // of the deck above the cloud sea
constexpr float kStep = 2.5f;  // metres of deck per piece
// Along the front straight (the lap's first 320 m).
constexpr float kPadAt = 55;
constexpr float kBumpsAt = 90;
constexpr int kBumps = 10;
constexpr float kRampHeight = 3, kRampWidth = 7;
// Along the back straight, from where it starts.
constexpr float kBeamFrom = 40, kBeamLength = 50, kBeamWidth = 1.4f;
constexpr float kLoopAt = 160;
constexpr float kBarrelsAt = 250;
constexpr float kJetAt = 262;
constexpr float kLoopRadius = 10.7f;  // the ride's radius: the kit's loop is 11 m to its tube
constexpr float kLoopLeastSpeed = 14;
// The bike comes back to the start when it has fallen this far below the deck.
constexpr float kFallen = 25;

// The top of the deck at a distance along the lap, with its frame.
struct Spot {
    CoursePath::Pose pose;
    Vector3 top;
    Vector3 At(float across, float above = 0, float along = 0) const {
        return top + pose.right * across + pose.up * above + pose.forward * along;
    }
};

Spot SpotAt(const CoursePath& lap, float distance) {
    Spot s{lap.At(distance), {}};
    s.top = s.pose.position + s.pose.up * (Layout::deckThickness * 0.5f);
    return s;
}

std::vector<Vector3> Positions(const engine::Mesh& mesh) {
    std::vector<Vector3> out;
    out.reserve(mesh.vertices().size());
    for (const engine::MeshVertex& v : mesh.vertices()) out.push_back(v.position);
    return out;
}

engine::BikeController* BikeOf(engine::Collider& other) {
    engine::Rigidbody* body = other.attachedRigidbody();
    return body ? body->GetComponent<engine::BikeController>() : nullptr;
}

// Logs each time a bike rides onto it.
class TriggerPad : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override {
        if (!BikeOf(other)) return;
        ++passes_;
        engine::Log::Info("PhysicsTestTrack: the bike entered the trigger pad (pass " +
                          std::to_string(passes_) + ")");
    }

private:
    int passes_ = 0;
};

// At the foot of the loop: a bike riding in along the lap is carried round by its path
// follower, at the speed it came with (or enough to make it round), and a shot from beside
// the loop takes over from the chase camera while it goes round (from behind, the chase
// camera would swing through the ring at the top).
class LoopEntry : public engine::Component {
public:
    LoopEntry(engine::WaypointPath* path, Vector3 along, engine::VirtualCamera* shot)
        : path_(path), along_(along), shot_(shot) {}

    void OnTriggerEnter(engine::Collider& other) override {
        engine::BikeController* bike = BikeOf(other);
        engine::WaypointPath* path = path_.TryGet();
        if (!bike || !path || !bike->body()) return;
        auto* follower = bike->GetComponent<engine::PathFollower>();
        const float speed = glm::dot(bike->body()->velocity(), along_);
        if (!follower || follower->isMoving() || speed < 3) return;
        follower->SetPath(path);
        follower->SetSpeed(std::max(speed, kLoopLeastSpeed));
        follower->StartMoving();
        rider_ = follower;
        if (engine::VirtualCamera* shot = shot_.TryGet()) {
            shot->lookAt = bike->cameraTarget();
            shot->gameObject().SetActive(true);
        }
        engine::Log::Info("PhysicsTestTrack: into the loop at " +
                          std::to_string(int(std::lround(follower->speed() * 3.6f))) + " km/h");
    }

    void Update() override {
        engine::PathFollower* rider = rider_.TryGet();
        if (rider && rider->isMoving()) return;
        rider_.Reset();
        if (engine::VirtualCamera* shot = shot_.TryGet(); shot && shot->gameObject().activeSelf())
            shot->gameObject().SetActive(false);
    }

private:
    engine::Ref<engine::WaypointPath> path_;
    Vector3 along_;
    engine::Ref<engine::VirtualCamera> shot_;
    engine::Ref<engine::PathFollower> rider_;
};

// The track's marshal, on the bike: back to the start on R or after a fall, to a station on
// 1 to 6 (so each part of the course can be ridden again at once), M steps
// through the mobile control modes, the nitrous flame burns with the boost, and the
// read-out shows the speed and the mode.
class TrackMarshal : public engine::Component {
public:
    struct Station {
        Vector3 at;
        Quaternion facing;
    };
    struct Settings {
        std::vector<Station> stations;  // the first is the start
        float fallenBelow = 0;          // height
        bool respawns = true;           // off while the ride check judges the ride
    };
    explicit TrackMarshal(Settings settings) : settings_(std::move(settings)) {}

    engine::Ref<GameObject> flame;
    engine::Ref<engine::Text> readout;

    void Update() override {
        auto* bike = GetComponent<engine::BikeController>();
        if (!bike || !bike->body()) return;
        using engine::Input;
        using engine::Key;
        if (settings_.respawns) {
            if (Input::GetKeyDown(Key::R) || bike->transform().position().y < settings_.fallenBelow)
                MoveTo(*bike, 0);
            for (std::size_t i = 0; i < settings_.stations.size(); ++i)
                if (Input::GetKeyDown(Key(int(Key::Alpha1) + int(i)))) MoveTo(*bike, i);
        }
        if (Input::GetKeyDown(Key::M)) NextMode();
        if (GameObject* f = flame.TryGet(); f && f->activeSelf() != (bike->inputs().boost > 0))
            f->SetActive(bike->inputs().boost > 0);
        if (engine::Text* text = readout.TryGet())
            text->SetText(std::to_string(int(std::lround(bike->currentSpeed()))) + " " +
                          engine::BikeSettings::UnitName(engine::BikeSettings::speedUnit()) +
                          "   " + ModeName() + "  (M)");
    }

private:
    void MoveTo(engine::BikeController& bike, std::size_t station) {
        if (station >= settings_.stations.size()) return;
        if (auto* follower = bike.GetComponent<engine::PathFollower>()) follower->StopMoving();
        const Station& s = settings_.stations[station];
        bike.transform().SetPositionAndRotation(s.at, s.facing);
        bike.body()->SetVelocity(engine::Vec3::zero);
        bike.body()->SetAngularVelocity(engine::Vec3::zero);
        if (auto* chase = engine::GameObject::FindObjectOfType<engine::BikeChaseCamera>())
            chase->SetBike(&bike);  // cut there rather than fly there
        engine::Log::Info("PhysicsTestTrack: the bike goes to station " +
                          std::to_string(station + 1));
    }

    static void NextMode() {
        using engine::MobileControlMode;
        const int next = (int(engine::BikeSettings::mobileControlMode()) + 1) % 4;
        engine::BikeSettings::SetMobileControlMode(MobileControlMode(next));
    }

    static std::string ModeName() {
        switch (engine::BikeSettings::mobileControlMode()) {
            case engine::MobileControlMode::TouchScreen:
                return "BUTTONS";
            case engine::MobileControlMode::Gyro:
                return "TILT";
            case engine::MobileControlMode::SteeringWheel:
                return "WHEEL";
            case engine::MobileControlMode::Joystick:
                return "STICK";
        }
        return "";
    }

    Settings settings_;
};

std::shared_ptr<const CoursePath> MakeLap() {
    // Two straights 280 m apart joined by half circles of 140 m, with points about 50 to 80 m
    // apart all round: the curve through them keeps its shape only where neighbouring spans
    // are of a length. The straights are exactly straight between their second and their
    // last but one points (z = -30 to 290); the curves bank into the turn (positive: the
    // right side, the inside, down).
    std::vector<CoursePath::Point> points;
    auto straight = [&](float x, std::initializer_list<float> zs) {
        for (float z : zs) points.push_back({{x, kHeight, z}, 0});
    };
    auto halfCircle = [&](float centreZ, float side) {
        constexpr float kRadius = 140;
        constexpr float kBank[] = {0, 10, 14, 16, 16, 16, 16, 14, 10};
        for (int k = 0; k < 9; ++k) {
            const float a = float(k) * 20 * engine::Math::Deg2Rad;
            const float x = kRadius - kRadius * std::cos(a);
            points.push_back(
                {{side > 0 ? x : 2 * kRadius - x, kHeight, centreZ + side * kRadius * std::sin(a)},
                 kBank[k]});
        }
    };
    straight(0, {-30, 50, 130, 210, 290});
    halfCircle(340, 1);
    straight(280, {340, 290, 210, 130, 50, -30});
    halfCircle(-80, -1);
    points.push_back({{0, kHeight, -80}, 0});
    return std::make_shared<CoursePath>(std::move(points));
}

class TrackBuilder {
public:
    TrackBuilder(engine::Scene& scene, std::shared_ptr<const CoursePath> lap)
        : scene_(scene),
          lap_(std::move(lap)),
          course_(GameObject::Create("Course", scene).transform()) {
        backStraight_ = Layout::NearestDistance(*lap_, {280, kHeight, 290}, lap_->length() * 0.5f,
                                                lap_->length() * 0.5f);
    }

    void Build(bool rideCheck) {
        LightAndSky();
        LayDeck();
        Bumps();
        Ramp();
        Beam();
        Loop();
        Barrels();
        JetSpot();
        Pad();
        Scenery();
        engine::BikeController& bike = Bike(rideCheck);
        Cameras(bike);
        Hud(bike);
    }

private:
    bool InGap(float from, float to) const {
        const float lip = Layout::rampStart + Layout::rampLength;
        const float beam = backStraight_ + kBeamFrom;
        return (to > lip && from < Layout::landing) || (to > beam && from < beam + kBeamLength);
    }

    void LightAndSky() {
        engine::RenderSettings& settings = engine::RenderSettings::Of(scene_);
        settings.UseSky(engine::SkyMaterial::Preset("Day"));
        settings.fogMode = engine::FogMode::ExponentialSquared;
        settings.fogDensity = 0.0026f;
        settings.shadowDistance = 60;
        engine::Light& light = engine::AddSkySun(scene_, *settings.sky, 2.2f);
        light.shadows = true;
        settings.sun = &light;
    }

    // A piece of road with its collider: the kit's deck box scaled to the piece.
    void Deck(const CoursePath::Pose& p, float length, int index) {
        engine::MeshRenderer& deck = ShowcaseKit::Piece(
            course_, "Deck", kit_.deckPiece, kit_.deck[(index / 40) % 4], p.position, p.rotation,
            {Layout::deckWidth, Layout::deckThickness, length});
        deck.castShadows = false;
        deck.gameObject().AddComponent<engine::BoxCollider>();
        for (float side : {-1.0f, 1.0f}) {
            const bool red = (index + (side > 0 ? 1 : 0)) % 2 == 0;
            ShowcaseKit::Piece(
                course_, "Kerb", kit_.kerbPiece, red ? kit_.kerbRed : kit_.kerbWhite,
                p.position + p.right * (side * (Layout::deckWidth * 0.5f + 0.25f)) + p.up * 0.15f,
                p.rotation, {0.5f, 0.9f, length});
        }
        if (index % 2 == 0)
            ShowcaseKit::Piece(course_, "Girder", kit_.box, kit_.girder, p.position - p.up * 0.7f,
                               p.rotation, {Layout::deckWidth + 2.4f, 0.5f, 0.6f})
                .castShadows = false;
    }

    void LayDeck() {
        const int pieces = int(lap_->length() / kStep);
        const float step = lap_->length() / float(pieces);  // closes the lap exactly
        for (int i = 0; i < pieces; ++i) {
            const float from = float(i) * step;
            if (InGap(from, from + step)) continue;
            // A little longer than the step, so curved pieces leave no crack between them.
            Deck(lap_->At(from + step * 0.5f), step + 0.06f, i);
        }
    }

    // Sharp ridges across the road, 0.21 m high: boxes stood on an edge.
    void Bumps() {
        for (int k = 0; k < kBumps; ++k) {
            const Spot s = SpotAt(*lap_, kBumpsAt + 4.0f * float(k));
            engine::MeshRenderer& bump = ShowcaseKit::Piece(
                course_, "Bump", kit_.box, k % 2 ? kit_.kerbWhite : kit_.kerbRed, s.top,
                s.pose.rotation * Euler(45, 0, 0), {Layout::deckWidth - 0.4f, 0.3f, 0.3f});
            bump.gameObject().AddComponent<engine::BoxCollider>();
        }
    }

    void Ramp() {
        const Spot s = SpotAt(*lap_, Layout::rampStart + Layout::rampLength * 0.5f);
        engine::MeshRenderer& ramp = ShowcaseKit::Piece(
            course_, "Ramp", kit_.ramp, kit_.rampYellow, s.At(0, kRampHeight * 0.5f),
            s.pose.rotation, {kRampWidth, kRampHeight, Layout::rampLength});
        const std::vector<Vector3> corners = Positions(*kit_.ramp);
        ramp.gameObject().AddComponent<engine::MeshCollider>().SetMesh(corners,
                                                                       kit_.ramp->indices());
        // The landing's edge, marked so a rider can see how far it is.
        const Spot landing = SpotAt(*lap_, Layout::landing);
        ShowcaseKit::Piece(course_, "LandingMark", kit_.box, kit_.rampOrange, landing.At(0, 0.01f),
                           landing.pose.rotation, {Layout::deckWidth, 0.04f, 1.2f});
    }

    // A girder 1.4 m wide across a gap in the back straight's deck.
    void Beam() {
        const float from = backStraight_ + kBeamFrom;
        for (float d = from; d < from + kBeamLength - 1e-3f; d += 10) {
            const CoursePath::Pose p = lap_->At(d + 5);
            ShowcaseKit::Piece(course_, "Beam", kit_.box, kit_.girder, p.position, p.rotation,
                               {kBeamWidth, Layout::deckThickness, 10.02f})
                .gameObject()
                .AddComponent<engine::BoxCollider>();
        }
    }

    void Loop() {
        const float at = backStraight_ + kLoopAt;
        const Spot s = SpotAt(*lap_, at);
        const Vector3 centre = s.At(0, kLoopRadius);
        ShowcaseKit::Piece(course_, "Loop", kit_.loop, kit_.loopPink, centre, s.pose.rotation,
                           {Layout::deckWidth / 0.6f, 1, 1});
        // The ride round it: in along the road, once round the inside (each waypoint's up
        // towards the centre), and out along the road.
        GameObject& path = GameObject::Create("Loop Path", &course_);
        auto waypoint = [&](const Vector3& position, const Vector3& up) {
            Transform& w = GameObject::Create("Waypoint", &path.transform()).transform();
            const Vector3 forward = glm::normalize(glm::cross(s.pose.right, up));
            w.SetPositionAndRotation(position, engine::Math::LookRotation(forward, up));
        };
        waypoint(s.At(0, 0, -3), s.pose.up);
        constexpr int kPoints = 24;
        for (int k = 0; k <= kPoints; ++k) {
            const float a = float(k) / kPoints * 360 * engine::Math::Deg2Rad;
            const Vector3 towardsCentre = s.pose.up * std::cos(a) - s.pose.forward * std::sin(a);
            waypoint(centre - towardsCentre * kLoopRadius, towardsCentre);
        }
        waypoint(s.At(0, 0, 3), s.pose.up);
        auto& ride = path.AddComponent<engine::WaypointPath>();

        GameObject& entry = GameObject::Create("Loop Entry", &course_);
        entry.transform().SetPositionAndRotation(s.At(0, 1.2f, -3), s.pose.rotation);
        auto& trigger = entry.AddComponent<engine::BoxCollider>();
        trigger.SetIsTrigger(true);
        trigger.SetSize({Layout::deckWidth, 2.4f, 1});
        // The loop's own shot: off to the side at the height of its middle, wide enough to
        // keep the whole ring in the picture.
        GameObject& side = GameObject::Create("Loop Camera", &course_);
        side.transform().SetPosition(centre + s.pose.right * 30.0f - s.pose.forward * 4.0f);
        auto& shot = side.AddComponent<engine::VirtualCamera>();
        shot.priority = 20;
        shot.lens.fieldOfView = 55;
        shot.lens.farClipPlane = 1500;
        shot.aimDamping = 0.15f;
        side.SetActive(false);
        entry.AddComponent<LoopEntry>(&ride, s.pose.forward, &shot);
    }

    // A pyramid of barrels, three, two and one, in the right lane: dynamic, so a rider who
    // hits it scatters them.
    void Barrels() {
        const Spot s = SpotAt(*lap_, backStraight_ + kBarrelsAt);
        const std::vector<Vector3> hull = Positions(*kit_.cylinder);
        constexpr float kWidth = 0.9f, kTall = 1.1f, kSpacing = 0.95f;
        for (int row = 0; row < 3; ++row) {
            for (int k = 0; k < 3 - row; ++k) {
                const float across = 2.6f + (float(k) - float(2 - row) * 0.5f) * kSpacing;
                engine::MeshRenderer& barrel =
                    ShowcaseKit::Piece(course_, "Barrel", kit_.cylinder, kit_.barrelRed,
                                       s.At(across, kTall * (float(row) + 0.5f) + 0.01f),
                                       s.pose.rotation, {kWidth, kTall, kWidth});
                GameObject& o = barrel.gameObject();
                auto& shape = o.AddComponent<engine::MeshCollider>();
                shape.SetConvex(true);
                shape.SetMesh(hull, kit_.cylinder->indices());
                o.AddComponent<engine::Rigidbody>().SetMass(15);
                for (float band : {-0.3f, 0.3f}) {
                    engine::MeshRenderer& ring =
                        ShowcaseKit::Piece(o.transform(), "BarrelBand", kit_.cylinder,
                                           kit_.barrelBand, {}, Quaternion(1, 0, 0, 0));
                    ring.transform().SetLocalPosition({0, band, 0});
                    ring.transform().SetLocalRotation(Quaternion(1, 0, 0, 0));
                    ring.transform().SetLocalScale({1.05f, 0.07f, 1.05f});
                }
            }
        }
    }

    void JetSpot() {
        const Spot s = SpotAt(*lap_, backStraight_ + kJetAt);
        const float side = -(Layout::deckWidth * 0.5f + 0.9f);
        ShowcaseKit::Piece(course_, "Jet Post", kit_.box, kit_.gatePost, s.At(side, 0.7f),
                           s.pose.rotation, {0.5f, 2.0f, 0.5f});
        GameObject& nozzle = GameObject::Create("Jet Nozzle", &course_);
        nozzle.transform().SetPositionAndRotation(
            s.At(side + 0.3f, 1.2f), engine::Math::LookRotation(s.pose.right, s.pose.up));
        ShowcaseKit::Piece(nozzle.transform(), "Nozzle", kit_.cylinder, kit_.chrome, {},
                           Quaternion(1, 0, 0, 0), {0.35f, 0.6f, 0.35f})
            .transform()
            .SetLocalRotation(Euler(90, 0, 0));
        // Across the road at a rider's height: its particles push what they hit, a rider
        // crossing or the barrels knocked its way.
        auto& jet = nozzle.AddComponent<engine::ParticleSystem>(engine::ParticlePresets::AirJet());
        jet.blend = engine::ParticleBlend::Alpha;
        nozzle.AddComponent<ParticleSystemCollision>();
    }

    void Pad() {
        const Spot s = SpotAt(*lap_, kPadAt);
        ShowcaseKit::Piece(course_, "Trigger Pad", kit_.box, kit_.lamp, s.At(0, 0.015f),
                           s.pose.rotation, {4, 0.03f, 3})
            .castShadows = false;
        GameObject& zone = GameObject::Create("Trigger Zone", &course_);
        zone.transform().SetPositionAndRotation(s.At(0, 1.2f), s.pose.rotation);
        auto& trigger = zone.AddComponent<engine::BoxCollider>();
        trigger.SetIsTrigger(true);
        trigger.SetSize({4, 2.4f, 3});
        zone.AddComponent<TriggerPad>();
    }

    // Islands drifting round and under the course, over a sea of cloud.
    void Scenery() {
        SkyScenery scenery;
        scenery.centre = {140, 0, 130};
        scenery.stretch = {1.2f, 1};
        scenery.sea = {140, -5, 130};
        scenery.seed = 60314;
        scenery.Build(GameObject::Create("Scenery", scene_).transform(), kit_);
    }

    engine::BikeController& Bike(bool rideCheck) {
        std::optional<engine::BikeTuning> tuning = engine::BikeTuning::Load("Vehicle_3");
        if (!tuning) engine::Log::Error("PhysicsTestTrack: Vehicle_3 does not load; a plain bike");
        engine::BikeController& bike =
            engine::BikeBuilder::Build(tuning.value_or(engine::BikeTuning{}), "Bike");
        const Spot start = SpotAt(*lap_, Layout::startDistance);
        bike.transform().SetPositionAndRotation(start.top, start.pose.rotation);

        // The figure sits at the axles' height on the leaning part; the wheels on the
        // controller's pivots, scaled to the tuning's wheel radius.
        Transform& lean = *bike.transform().Find("Lean Pivot");
        Transform& front = *lean.Find("Front Wheel");
        Transform& rear = *lean.Find("Rear Wheel");
        const float radius = bike.tuning().wheels.radius;
        Transform& figure = GameObject::Create("Figure", &lean).transform();
        figure.SetLocalPosition({0, radius, 0});
        constexpr float kFigureWheel = 0.43f;  // the kit wheel's outer radius
        front.SetLocalScale(engine::Vector3(radius / kFigureWheel));
        rear.SetLocalScale(engine::Vector3(radius / kFigureWheel));
        kit_.BikeFigure(figure, front, rear);

        GameObject& flame = GameObject::Create("Nitrous", &figure);
        flame.transform().SetLocalPosition({0.2f, 0.2f, -0.9f});
        flame.transform().SetLocalRotation(Euler(-5, 180, 0));
        flame.AddComponent<engine::ParticleSystem>(engine::ParticlePresets::NitrousFlame());
        flame.SetActive(false);

        TrackMarshal::Settings marshalling{{}, kHeight - kFallen, !rideCheck};
        for (float d : {Layout::startDistance, kBumpsAt - 30,
                        Layout::rampStart + Layout::rampLength + Layout::gap + 120,
                        backStraight_ + kBeamFrom - 30, backStraight_ + kLoopAt - 40,
                        backStraight_ + kBarrelsAt - 40}) {
            const Spot s = SpotAt(*lap_, d);
            marshalling.stations.push_back({s.top, s.pose.rotation});
        }
        auto& marshal = bike.gameObject().AddComponent<TrackMarshal>(std::move(marshalling));
        marshal.flame = &flame;
        marshal_ = &marshal;
        if (rideCheck) bike.gameObject().AddComponent<PhysicsTestTrackRideCheck>(lap_);
        return bike;
    }

    void Cameras(engine::BikeController& bike) {
        GameObject& main = GameObject::Create("Main Camera", scene_);
        main.SetTag("MainCamera");
        engine::Camera& camera = main.AddComponent<engine::Camera>();
        camera.farClipPlane = 1500;
        camera.smallObjectPixels = 3;
        main.AddComponent<engine::AudioListener>();
        const Spot start = SpotAt(*lap_, Layout::startDistance);
        main.transform().SetPosition(start.At(0, 2, -6));
        engine::BikeChaseCamera::Attach(bike, &camera);
        // Quick cuts between the chase and the loop's shot: a loop is over in three seconds.
        main.GetComponent<engine::CameraBrain>()->defaultBlend = {engine::EaseCurve::EaseInOut,
                                                                  0.4f};
    }

    void Hud(engine::BikeController& bike) {
        const engine::UiBuilder ui;
        engine::RectTransform& canvas = engine::UiBuilder::MakeCanvas("HUD").rectTransform();
        engine::RectTransform& controls = engine::UiBuilder::Element(canvas, "Controls");
        controls.Stretch();
        engine::MobileControlsBuilder::Build(controls, &bike);
        engine::Text& title = ui.Label(canvas, "text_Title", "<b>PHYSICS TEST TRACK</b>", 34);
        title.alignment = engine::TextAnchor::UpperLeft;
        title.rectTransform().Place({0, 1}, {40, -30}, {900, 60});
        engine::Text& readout = ui.Label(canvas, "text_Speed", "", 38);
        readout.alignment = engine::TextAnchor::UpperRight;
        readout.rectTransform().Place({1, 1}, {-40, -30}, {900, 60});
        marshal_->readout = &readout;
    }

    engine::Scene& scene_;
    std::shared_ptr<const CoursePath> lap_;
    ShowcaseKit kit_;
    Transform& course_;
    float backStraight_ = 0;
    TrackMarshal* marshal_ = nullptr;
};

}  // namespace

std::shared_ptr<const CoursePath> PhysicsTestTrackLayout::Lap() {
    return MakeLap();
}

float PhysicsTestTrackLayout::NearestDistance(const CoursePath& lap, const Vector3& point,
                                              float guess, float reach) {
    // Coarse then fine: half-metre samples, then a tenth of that around the best.
    float best = guess, bestDistance = 1e30f;
    auto scan = [&](float from, float to, float step) {
        for (float d = from; d <= to; d += step) {
            const float away = glm::distance(lap.At(d).position, point);
            if (away < bestDistance) {
                bestDistance = away;
                best = d;
            }
        }
    };
    scan(guess - reach, guess + reach, 0.5f);
    scan(best - 0.5f, best + 0.5f, 0.05f);
    return engine::Math::Repeat(best, lap.length());
}

void BuildPhysicsTestTrack(engine::Scene& scene) {
    engine::CameraSystem::Install(engine::Engine::Current());
    // Touch controls on screen; keys and pads still ride.
    engine::BikeSettings::SetControlType(engine::ControlType::Mobile);
    const char* check = std::getenv("SKYSTUNT_RIDE_CHECK");
    const bool rideCheck = check && std::string_view(check) == "1";
    if (rideCheck) engine::Log::Info("PhysicsTestTrack: the ride check rides the bike");
    TrackBuilder(scene, Layout::Lap()).Build(rideCheck);
}

}  // namespace showcase
