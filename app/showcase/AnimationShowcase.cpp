/*
 * Builds a yard with three animated riders from primitives and clips, and sets the components that
 * keep them moving. BikeBuilder makes a bike and hands back a ShowBike, the transforms that the
 * riders' components then read. HoldTheBike pins hands and feet to those transforms by IK, while
 * SteerBackAndForth turns the bar they hang from. WalkRoundAndGetOn is a small state machine:
 * arrivals push the walker from leg to leg, the get-on clip's events swap the walking figure for
 * the seated one, and a timer starts the round again. The bikes must be built before the
 * components that are given them.
 */
#include "app/showcase/AnimationShowcase.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "app/showcase/ShowcaseKit.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/FigureRenderer.h"
#include "engine/anim/RiderBuilder.h"
#include "engine/anim/ThirdPersonCamera.h"
#include "engine/anim/ThirdPersonCharacter.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Bindings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/geometry/Primitives.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterial.h"
#include "engine/render/SkySun.h"

namespace showcase {
namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using engine::Math::Euler;

constexpr float kRake = 25;           // degrees the steering axis leans back
constexpr float kLock = 26;           // degrees the stand's handlebar turns either way
constexpr float kSteerPeriod = 3.4f;  // seconds from lock to lock and back
constexpr float kDanceSeconds = 5;
constexpr float kSeatedSeconds = 4;  // on the parked bike before the walk starts again

// What a rider holds and stands on: the grips turn with the handlebar.
struct ShowBike {
    // Index 0 of grips and pegs is the left side and index 1 the right, matching the order of the
    // IK goals in HoldTheBike. The struct only points at transforms in the scene and owns none of
    // them.
    Transform* root = nullptr;
    Transform* steering = nullptr;
    Transform* grips[2] = {};
    Transform* pegs[2] = {};
    Transform* ahead = nullptr;
};

// A bike from primitives, sized for the riding clips: the rider's root on the centre line
// between the pegs, the seat under the pelvis, the grips where the seated hands are. The
// steering (fork, front wheel, handlebar, headlight) turns about an axis leaning back.
class BikeBuilder {
public:
    // The kit is held by reference, so it has to outlive the builder. The materials and meshes are
    // shared pointers handed on to the renderers, so a builder can be a temporary.
    BikeBuilder(const ShowcaseKit& kit, std::shared_ptr<Material> paint)
        : kit_(kit), paint_(std::move(paint)) {
        rim_ =
            engine::Primitives::Shared(engine::Primitives::TorusSegment(0.27f, 0.025f, 360, 24, 6));
        rubber_ = Material::Create("Rubber", engine::Colors::Hex(0x18181a));
        rubber_->smoothness = 0.2f;
        metal_ = Material::Create("Engine", engine::Colors::Hex(0x45484f));
        metal_->smoothness = 0.6f;
        metal_->metallic = 0.7f;
        seat_ = Material::Create("Seat", engine::Colors::Hex(0x222226));
        seat_->smoothness = 0.45f;
        tail_ =
            Material::Create("TailLight", engine::Colors::Hex(0xff2020), engine::Shading::Unlit);
    }

    // The yaw and position are local to the parent. Everything after the root is given in the
    // bike's own space, so the same numbers serve the parked bike and the turned one on the stand.
    ShowBike Build(Transform& parent, const std::string& name, const Vector3& at, float yaw) {
        ShowBike bike;
        GameObject& root = GameObject::Create(name, &parent);
        root.transform().SetLocalPosition(at);
        root.transform().SetLocalRotation(Euler(0, yaw, 0));
        bike.root = &root.transform();
        // Empty and Part convert positions through root_, so this has to be set before the first
        // of them runs.
        root_ = bike.root;

        // The pivot rests at the rake with no turn. SteerBackAndForth later writes the same rake
        // times its own angle, so an angle of zero gives back exactly this pose.
        Transform& steering = Empty(*bike.root, "Steering", {0, 1.0f, 0.52f}, Euler(-kRake, 0, 0));
        bike.steering = &steering;
        // The slanted length from the steering head to the axle: a drop of 0.57 at 25 degrees
        // gives 0.57 / 0.906, about 0.63.
        const float fork = 0.57f / std::cos(kRake * engine::Math::Deg2Rad);
        // Going down the raked axis by 0.57 moves the axle forward by tan(25) * 0.57, about 0.27,
        // so it ends at y 0.43 and z 0.79. That height equals the rear axle's below, which keeps
        // the bike level; change one and the other must follow.
        const Vector3 frontAxle =
            Vector3(0, 1.0f, 0.52f) +
            Vector3(0, -0.57f, std::tan(kRake * engine::Math::Deg2Rad) * 0.57f);
        // Hung under the steering so that it turns with the bar, although its position is still
        // given in the bike's space.
        Wheel(steering, frontAxle, true);
        Wheel(*bike.root, {0, 0.43f, -0.64f}, false);
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 top(side * 0.085f, 1.0f, 0.52f);
            // Centred 30% of the way down the fork and 60% of it long, so the upper tube runs from
            // the steering head to 60% of the way down.
            Part(steering, "Fork", kit_.cylinder, kit_.chrome,
                 top + (frontAxle - Vector3(0, 1.0f, 0.52f)) * 0.3f, Euler(-kRake, 0, 0),
                 {0.055f, fork * 0.6f, 0.055f});
            // Centred 30% up from the axle and 55% long, so it covers from 42.5% to 97.5% of the
            // way down. The overlap with the upper tube hides the joint between them.
            Part(steering, "ForkLeg", kit_.cylinder, metal_,
                 Vector3(side * 0.085f, 0, 0) + frontAxle +
                     (Vector3(0, 1.0f, 0.52f) - frontAxle) * 0.3f,
                 Euler(-kRake, 0, 0), {0.07f, fork * 0.55f, 0.07f});
            Part(steering, "Grip", kit_.cylinder, rubber_, {side * 0.3f, 1.05f, 0.55f},
                 Euler(0, 0, 90), {0.045f, 0.12f, 0.045f});
            // The IK goals: fingers forward round the bar (a hand's rest points them out
            // along the arm).
            bike.grips[side < 0 ? 0 : 1] =
                &Empty(steering, side < 0 ? "LeftGrip" : "RightGrip", {side * 0.33f, 1.05f, 0.55f},
                       Euler(0, side < 0 ? 90.0f : -90.0f, 0));
            Part(*bike.root, "Peg", kit_.cylinder, kit_.chrome, {side * 0.2f, 0.3f, -0.02f},
                 Euler(0, 0, 90), {0.035f, 0.11f, 0.035f});
            // The foot's goal is 0.1 higher than the peg's own centre and a little further in. It
            // hangs from the root and not the steering, so the feet stay still while the bar
            // turns.
            bike.pegs[side < 0 ? 0 : 1] = &Empty(*bike.root, side < 0 ? "LeftPeg" : "RightPeg",
                                                 {side * 0.17f, 0.40f, 0}, Euler(0, 0, 0));
            Part(*bike.root, "FrameSpar", kit_.box, metal_, {side * 0.1f, 0.74f, 0.22f},
                 Euler(-39, 0, 0), {0.05f, 0.07f, 0.76f});
            Part(*bike.root, "Swingarm", kit_.box, metal_, {side * 0.1f, 0.455f, -0.36f},
                 Euler(-5, 0, 0), {0.04f, 0.07f, 0.58f});
            Part(*bike.root, "Cover", kit_.cylinder, kit_.chrome, {side * 0.135f, 0.44f, 0.2f},
                 Euler(0, 0, 90), {0.2f, 0.03f, 0.2f});
        }
        Part(steering, "Clamp", kit_.box, metal_, {0, 1.0f, 0.52f}, Euler(-kRake, 0, 0),
             {0.26f, 0.05f, 0.1f});
        Part(steering, "Bar", kit_.cylinder, kit_.chrome, {0, 1.05f, 0.55f}, Euler(0, 0, 90),
             {0.03f, 0.56f, 0.03f});
        Part(steering, "Cowl", kit_.box, paint_, {0, 0.93f, 0.63f}, Euler(-kRake, 0, 0),
             {0.28f, 0.28f, 0.04f});
        Part(steering, "Headlight", kit_.sphere, kit_.lamp, {0, 0.92f, 0.68f}, Euler(-kRake, 0, 0),
             {0.15f, 0.15f, 0.05f});
        Part(steering, "Fender", kit_.box, paint_, frontAxle + Vector3(0, 0.47f, 0.08f),
             Euler(-8, 0, 0), {0.12f, 0.025f, 0.34f});

        Part(*bike.root, "Tank", kit_.capsule, paint_, {0, 0.9f, 0.27f}, Euler(84, 0, 0),
             {0.34f, 0.21f, 0.27f});
        Part(*bike.root, "Seat", kit_.box, seat_, {0, 0.75f, -0.22f}, Euler(0, 0, 0),
             {0.26f, 0.08f, 0.56f});
        Part(*bike.root, "SidePanel", kit_.box, paint_, {0, 0.64f, -0.24f}, Euler(0, 0, 0),
             {0.3f, 0.16f, 0.34f});
        Part(*bike.root, "Tail", kit_.box, paint_, {0, 0.79f, -0.62f}, Euler(-12, 0, 0),
             {0.22f, 0.08f, 0.4f});
        Part(*bike.root, "TailLight", kit_.box, tail_, {0, 0.84f, -0.83f}, Euler(-12, 0, 0),
             {0.12f, 0.04f, 0.02f});
        Part(*bike.root, "Engine", kit_.box, metal_, {0, 0.48f, 0.2f}, Euler(0, 0, 0),
             {0.26f, 0.3f, 0.38f});
        // Three thin plates at heights 0.66, 0.695 and 0.73, all with the same backward tilt.
        for (int fin = 0; fin < 3; ++fin)
            Part(*bike.root, "Fin", kit_.box, metal_, {0, 0.66f + fin * 0.035f, 0.26f},
                 Euler(-15, 0, 0), {0.3f, 0.015f, 0.22f});
        Part(*bike.root, "Exhaust", kit_.cylinder, kit_.chrome, {0.17f, 0.5f, -0.45f},
             Euler(-80, 0, 0), {0.1f, 0.5f, 0.1f});
        Part(*bike.root, "Header", kit_.cylinder, kit_.chrome, {0.12f, 0.38f, 0.05f},
             Euler(100, 0, 0), {0.05f, 0.45f, 0.05f});
        // The look target is a child of the root, 8 m in front, so the rider's gaze stays straight
        // ahead when the handlebar turns away from it.
        bike.ahead = &Empty(*bike.root, "Ahead", {0, 1.3f, 8}, Euler(0, 0, 0));
        return bike;
    }

private:
    // Pieces are placed in the bike's own space, whatever they hang under.
    Transform& Empty(Transform& parent, const char* name, const Vector3& at,
                     const Quaternion& turn) {
        // The world pose is worked out from the root and then set on the child, so the parent's
        // own offset and tilt drop out. This holds only while the steering is in its rest pose, as
        // it is during Build.
        Transform& t = GameObject::Create(name, &parent).transform();
        t.SetPositionAndRotation(root_->TransformPoint(at), root_->rotation() * turn);
        return t;
    }
    // The scale is local. The parents used here (root, steering and wheel) are left unscaled, so
    // the numbers are the piece's size in the bike's space; a scaled parent would stretch its
    // pieces.
    void Part(Transform& parent, const char* name, std::shared_ptr<const Mesh> mesh,
              std::shared_ptr<Material> material, const Vector3& at, const Quaternion& turn,
              const Vector3& scale) {
        Transform& t = Empty(parent, name, at, turn);
        t.SetLocalScale(scale);
        t.gameObject().AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    }
    // The wheel gets an empty of its own at the axle. The helper below takes offsets from the axle
    // and adds the axle back, because Part expects positions in the bike's space.
    void Wheel(Transform& parent, const Vector3& axle, bool front) {
        Transform& wheel = Empty(parent, front ? "FrontWheel" : "RearWheel", axle, Euler(0, 0, 0));
        auto local = [&](const char* name, std::shared_ptr<const Mesh> mesh,
                         std::shared_ptr<Material> material, const Vector3& at,
                         const Quaternion& turn, const Vector3& scale) {
            Part(wheel, name, std::move(mesh), std::move(material), axle + at, turn, scale);
        };
        local("Tyre", kit_.wheel, rubber_, {}, Euler(0, 0, 0), Vector3(1));
        local("Rim", rim_, kit_.chrome, {}, Euler(0, 0, 0), Vector3(1));
        local("Hub", kit_.cylinder, kit_.chrome, {}, Euler(0, 0, 90), {0.13f, 0.16f, 0.13f});
        // Each bar is 0.54 long, the full width across the 0.27 rim, so three of them at 0, 60 and
        // 120 degrees look like six spokes.
        for (int spoke = 0; spoke < 3; ++spoke)
            local("Spoke", kit_.box, metal_, {}, Euler(float(spoke) * 60, 0, 0),
                  {0.02f, 0.54f, 0.03f});
        // Only the front wheel has a disc, set 0.075 to the left of the wheel's centre plane.
        if (front)
            local("Disc", kit_.cylinder, kit_.chrome, {-0.075f, 0, 0}, Euler(0, 0, 90),
                  {0.34f, 0.01f, 0.34f});
    }

    const ShowcaseKit& kit_;
    std::shared_ptr<Material> paint_, rubber_, metal_, seat_, tail_;
    std::shared_ptr<const Mesh> rim_;
    // The bike being built; each call of Build points it at a new root.
    Transform* root_ = nullptr;
};

// A seated rider's hands on the grips, feet on the pegs, eyes down the road.
class HoldTheBike : public engine::Component {
public:
    // Copies the struct of pointers, so the bike's transforms have to live as long as this rider.
    explicit HoldTheBike(const ShowBike& bike) : bike_(bike) {}
    // Must sit on the same object as the Animator, which is used without a check. The goals are
    // read from the transforms again on each call, because the grips move whenever the steering
    // turns.
    void OnAnimatorIK(int) override {
        engine::Animator& a = *GetComponent<engine::Animator>();
        const engine::IkGoal hands[] = {engine::IkGoal::LeftHand, engine::IkGoal::RightHand};
        const engine::IkGoal feet[] = {engine::IkGoal::LeftFoot, engine::IkGoal::RightFoot};
        for (int i = 0; i < 2; ++i) {
            a.SetIKPosition(hands[i], bike_.grips[i]->position());
            a.SetIKRotation(hands[i], bike_.grips[i]->rotation());
            a.SetIKPositionWeight(hands[i], 1);
            a.SetIKRotationWeight(hands[i], 1);
            // The feet get a position but no rotation goal, so their angle is left to the clip;
            // the hands get both, since they have to turn with the grips.
            a.SetIKPosition(feet[i], bike_.pegs[i]->position());
            a.SetIKPositionWeight(feet[i], 1);
        }
        a.SetLookAtPosition(bike_.ahead->position());
        a.SetLookAtWeight(1, 0.1f, 1, 0.5f);
    }

private:
    ShowBike bike_;
};

// Turns the stand's handlebar from lock to lock; the rider leans into each turn.
class SteerBackAndForth : public engine::Component {
public:
    SteerBackAndForth(Transform& steering, engine::Animator& rider)
        : steering_(steering), rider_(rider) {}
    void Update() override {
        // A sine of the clock, so nothing accumulates from frame to frame. With a period of 3.4 s
        // the bar is straight at 0, at 26 degrees after 0.85 s, straight again at 1.7 s and at -26
        // degrees after 2.55 s.
        const float angle =
            kLock * std::sin(float(engine::Time::time()) * 2 * 3.14159265f / kSteerPeriod);
        // The order matters: the rake comes first, so the turn is about the leaning axis. The
        // other way round the fork would swing about the bike's upright axis and the front wheel
        // would leave its line.
        steering_->SetLocalRotation(Euler(-kRake, 0, 0) *
                                    engine::Math::AngleAxis(angle, engine::Vec3::up));
        // Scales the angle to a range of -0.6 to 0.6, so the rider leans furthest exactly when the
        // bar reaches its lock.
        rider_->SetFloat("lean", 0.6f * angle / kLock);
    }

private:
    Ref<Transform> steering_;
    Ref<engine::Animator> rider_;
};

// Goes through the six dances, a few seconds each.
class DanceThroughThemAll : public engine::Component {
public:
    void Update() override {
        // Ids run from 1 to 6 and follow the clock, with no state kept here. At 12 s, 12 / 5 gives
        // 2 and so dance 3; at 30 s, 6 % 6 is 0 and dance 1 comes round again. Setting the same id
        // in the frames between changes nothing.
        const int dance = 1 + int(engine::Time::time() / kDanceSeconds) % 6;
        GetComponent<engine::Animator>()->SetInteger("Dance Id", dance);
    }
};

// The walker's round: a loop of the parked bike, up to its left side, the get-on clip, a
// while on the bike, and round again. It sits on the walking figure's root, where the
// get-on clip's events call it.
class WalkRoundAndGetOn : public engine::Component {
public:
    WalkRoundAndGetOn(engine::ThirdPersonCharacter& walker, engine::FigureRenderer& seated,
                      Transform& bike)
        : walker_(walker), seated_(seated), bike_(bike) {}

    // The order counts: Begin reads the first loop point and sets the walking controller, so the
    // loop and both controllers have to be ready before it.
    void Start() override {
        walking_ = engine::AnimationAssets::LoadController("Walker");
        gettingOn_ = engine::AnimationAssets::LoadController("GetOn");
        // The loop runs round the bike anticlockwise from its left rear.
        for (int i = 1; i <= 10; ++i) {
            // Ten points 36 degrees apart on an ellipse 1.9 m to the sides and 2.6 m to front and
            // rear. The first is at 176 degrees, behind the bike; the tenth is at 500, which is
            // 140 again, so the loop ends where Begin places the walker.
            const float a = (140 + float(i) * 36) * engine::Math::Deg2Rad;
            loop_.push_back(bike_->TransformPoint({-1.9f * std::sin(a), 0, 2.6f * std::cos(a)}));
        }
        // Arriving and being blocked both lead to the next leg, so a walker that cannot reach a
        // point gives it up and carries on with the round instead of standing there.
        walker_->onArrived.AddListener(*this, [this] { Next(); });
        walker_->onBlocked.AddListener(*this, [this] { Next(); });
        Begin();
    }

    // The get-on clip's calls (registered as CharacterEnterExit's operations).
    void HideCharacter() {
        // Only the drawing is switched off. The object, its Animator and this component stay on,
        // since the clip still has its OnEnter call to make after the figure is hidden.
        GetComponent<engine::FigureRenderer>()->SetEnabled(false);
        seated_->SetEnabled(true);
    }
    void OnEnter() {
        // The seated figure stays in view for this long, then Begin hides it and sends the walker
        // round again.
        Invoke("again", kSeatedSeconds, [this] { Begin(); });
    }

private:
    // Puts back all that the last round changed: the walker on, the walking controller, the
    // walking figure shown, the seated one hidden and the leg count at zero. Start uses it for the
    // first round too.
    void Begin() {
        const float a = 140 * engine::Math::Deg2Rad;
        const Vector3 start = bike_->TransformPoint({-1.9f * std::sin(a), 0, 2.6f * std::cos(a)});
        walker_->SetEnabled(true);
        // Faces the first loop point, so the walker sets off without turning on the spot. The two
        // points are 36 degrees apart on the ellipse, so the vector being normalised is never
        // zero.
        walker_->Teleport(start, engine::Math::LookRotation(glm::normalize(loop_[0] - start)));
        GetComponent<engine::Animator>()->SetController(walking_);
        GetComponent<engine::FigureRenderer>()->SetEnabled(true);
        seated_->SetEnabled(false);
        leg_ = 0;
        Next();
    }
    // Takes one leg per call. With ten loop points, leg_ 0 to 9 walk the loop, 10 walks up to the
    // bike and 11 starts the get-on clip. After that nothing more happens until the clip's events
    // lead back to Begin.
    void Next() {
        engine::AutoMove move;
        if (leg_ < loop_.size()) {
            move.target = loop_[leg_++];
            // The walker passes through loop points without halting, which keeps the stride even
            // round the bike.
            move.stopAtTarget = false;
            // The test itself moves leg_ on: at 10 it matches and leaves 11, so the next call
            // falls through to the last branch. Begin sets the count back to zero.
            walker_->MoveTowards(move);
        } else if (leg_++ == loop_.size()) {
            // The get-on clip starts 0.4 m to the left of the bike's centre line.
            move.target = bike_->TransformPoint({-0.4f, 0, 0});
            move.faceDirection = bike_->forward();
            walker_->MoveTowards(move);
        } else {
            // Walking control is switched off before the get-on clip takes over the figure; Begin
            // switches it on again.
            walker_->SetEnabled(false);
            GetComponent<engine::Animator>()->SetController(gettingOn_);
        }
    }

    Ref<engine::ThirdPersonCharacter> walker_;
    Ref<engine::FigureRenderer> seated_;
    Ref<Transform> bike_;
    std::shared_ptr<const engine::AnimatorController> walking_, gettingOn_;
    std::vector<Vector3> loop_;
    // The leg that the next call of Next will start, not the one being walked.
    std::size_t leg_ = 0;
};

// The heights are layered so that no two flat surfaces share a plane: the grass at -0.02, the top
// of the pavement at 0 and the top of the painted lines at 0.006.
void Scenery(engine::Scene& scene, const ShowcaseKit& kit) {
    Transform& yard = GameObject::Create("Yard", scene).transform();
    const Quaternion none = Euler(0, 0, 0);
    ShowcaseKit::Piece(yard, "Grass", kit.plane, kit.grass, {0, -0.02f, 0}, none, {400, 1, 400})
        .castShadows = false;
    auto tarmac = Material::Create("Tarmac", engine::Colors::Hex(0x6b6d72));
    tarmac->smoothness = 0.2f;
    ShowcaseKit::Piece(yard, "Pavement", kit.box, tarmac, {0, -0.01f, -0.5f}, none, {15, 0.02f, 9});
    auto paint = Material::Create("LinePaint", engine::Colors::Hex(0xf2f2ea));
    for (float x : {-5.5f, -1.8f, 1.8f, 5.5f})
        ShowcaseKit::Piece(yard, "Line", kit.box, paint, {x, 0.001f, -1.5f}, none,
                           {0.1f, 0.01f, 5});
    // The ground the walker walks on.
    GameObject& ground = GameObject::Create("Ground", &yard);
    // An unseen box 1 m thick with its centre at -0.5, so its top is at 0, level with the top of
    // the pavement. Move one and the walker's feet no longer meet the paving.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().SetSize({200, 1, 200});

    // A workshop behind, and trees round the yard.
    auto wall = Material::Create("Wall", engine::Colors::Hex(0xd9cfbd));
    auto roof = Material::Create("Roof", engine::Colors::Hex(0xa8442e));
    auto door = Material::Create("Door", engine::Colors::Hex(0x5b6770));
    ShowcaseKit::Piece(yard, "Workshop", kit.box, wall, {0, 2, -8.5f}, none, {12, 4, 4});
    // The walls are 4 high and this slab is 0.3 thick, so a centre at 4.15 rests it on them, with
    // an overhang of 0.3 all round.
    ShowcaseKit::Piece(yard, "Roof", kit.box, roof, {0, 4.15f, -8.5f}, none, {12.6f, 0.3f, 4.6f});
    // The workshop's front is at z -6.5. A door 0.05 thick centred at -6.48 stands 0.045 proud of
    // it, so the two faces don't flicker against each other.
    ShowcaseKit::Piece(yard, "Door", kit.box, door, {-2.5f, 1.4f, -6.48f}, none, {3, 2.8f, 0.05f});
    ShowcaseKit::Piece(yard, "Door", kit.box, door, {2.5f, 1.4f, -6.48f}, none, {3, 2.8f, 0.05f});
    // Odds and ends by the workshop.
    for (int tyre = 0; tyre < 3; ++tyre)
        ShowcaseKit::Piece(yard, "Tyre", kit.wheel, kit.bikeDark,
                           {-5.2f, 0.1f + 0.2f * float(tyre), -4.6f},
                           Euler(0, float(tyre) * 25, 90), Vector3(1));
    auto toolbox = Material::Create("Toolbox", engine::Colors::Hex(0xc8302a));
    toolbox->smoothness = 0.6f;
    ShowcaseKit::Piece(yard, "Toolbox", kit.box, toolbox, {4.6f, 0.3f, -5.6f}, Euler(0, -20, 0),
                       {0.7f, 0.6f, 0.4f});
    auto drum = Material::Create("Drum", engine::Colors::Hex(0x2d5fb0));
    drum->smoothness = 0.5f;
    drum->metallic = 0.4f;
    ShowcaseKit::Piece(yard, "Drum", kit.cylinder, drum, {5.5f, 0.45f, -4.9f}, none,
                       {0.6f, 0.9f, 0.6f});
    const Vector3 trees[] = {{-9, 0, -4},  {-11, 0, 2}, {9.5f, 0, -3}, {12, 0, 3},
                             {-7, 0, -13}, {8, 0, -12}, {-15, 0, -8},  {16, 0, -7}};
    for (const Vector3& at : trees) {
        ShowcaseKit::Piece(yard, "Trunk", kit.cylinder, kit.trunk, at + Vector3(0, 1.2f, 0), none,
                           {0.35f, 2.4f, 0.35f});
        ShowcaseKit::Piece(yard, "Leaves", kit.roughSphere, kit.leaves, at + Vector3(0, 3.2f, 0),
                           none, Vector3(3.2f, 2.8f, 3.2f));
    }
}

void Lights(engine::Scene& scene) {
    engine::RenderSettings& settings = engine::RenderSettings::Of(scene);
    // The sky has to be chosen first, because the sun below is made from settings.sky.
    settings.UseSky(engine::SkyMaterial::Preset("Day"));
    settings.fogMode = engine::FogMode::ExponentialSquared;
    settings.fogDensity = 0.008f;
    settings.shadowDistance = 25;
    engine::Light& light = engine::AddSkySun(scene, *settings.sky, 1.6f);
    light.shadows = true;
    settings.sun = &light;
    GameObject& fill = GameObject::Create("SkyFill", scene);
    // A weak bluish light turned down and away from the main camera, which looks towards negative
    // z, so it favours the sides of the figures that the picture shows.
    fill.transform().SetRotation(
        engine::Math::LookRotation(glm::normalize(Vector3(-0.5f, -0.4f, -0.6f))));
    engine::Light& fillLight = fill.AddComponent<engine::Light>();
    fillLight.color = engine::Colors::Hex(0xb8ccff);
    fillLight.intensity = 0.4f;
}

}  // namespace

void BuildAnimationShowcase(engine::Scene& scene) {
    // The get-on clip calls the game's CharacterEnterExit operations. This scene runs on its
    // own (only --scene starts it), so it answers them itself.
    engine::Bindings::Register<WalkRoundAndGetOn>(
        "CharacterEnterExit", "HideCharacter",
        [](WalkRoundAndGetOn& w, const engine::BindingArgument&) { w.HideCharacter(); });
    engine::Bindings::Register<WalkRoundAndGetOn>(
        "CharacterEnterExit", "OnEnter",
        [](WalkRoundAndGetOn& w, const engine::BindingArgument&) { w.OnEnter(); });

    // Has to last until both bikes are built, as the builders hold a reference to it.
    ShowcaseKit kit;
    Lights(scene);
    Scenery(scene, kit);
    Transform& riders = GameObject::Create("Riders", scene).transform();

    // The parked bike, and the figure seated on it once the walker has got on.
    auto red = Material::Create("BikeRed", engine::Colors::Hex(0xd81e2a));
    red->smoothness = 0.75f;
    red->metallic = 0.3f;
    // At a yaw of 90 the bike points along positive x and its left side faces the main camera, so
    // the walker gets on in plain view.
    const ShowBike parked = BikeBuilder(kit, red).Build(riders, "ParkedBike", {0, 0, 0}, 90);
    GameObject& seated = engine::BuildRider(parked.root, engine::RiderLook::RedWhite(), "Rider");
    seated.AddComponent<HoldTheBike>(parked);
    engine::FigureRenderer& seatedLook = *seated.GetComponent<engine::FigureRenderer>();
    // Hidden from the outset, so no second rider shows before the first round has begun.
    seatedLook.SetEnabled(false);

    engine::ThirdPersonCharacter& walker =
        engine::BuildWalker(&riders, engine::RiderLook::RedWhite());
    // The figure with the Animator may be a child of the walker, so it is looked up. The round's
    // component goes on that object because it asks its own object for the Animator and the
    // FigureRenderer.
    GameObject& walking = walker.GetComponentInChildren<engine::Animator>()->gameObject();
    walking.AddComponent<WalkRoundAndGetOn>(walker, seatedLook, *parked.root);

    // The dancer on a little stage.
    auto stage = Material::Create("Stage", engine::Colors::Hex(0x5a3fa0));
    stage->smoothness = 0.6f;
    ShowcaseKit::Piece(riders, "Stage", kit.cylinder, stage, {-3.6f, 0.1f, 1.0f}, Euler(0, 0, 0),
                       {1.9f, 0.2f, 1.9f});
    GameObject& dancer = engine::BuildRider(&riders, engine::RiderLook::BlueYellow(), "Dancer");
    // The stage is 0.2 high, so this puts the dancer's root on top of it.
    dancer.transform().SetLocalPosition({-3.6f, 0.2f, 1.0f});
    dancer.transform().SetLocalRotation(Euler(0, 15, 0));
    dancer.AddComponent<DanceThroughThemAll>();

    // The bike on its display stand, steered from lock to lock.
    auto plinth = Material::Create("Plinth", engine::Colors::Hex(0x3a3d44));
    plinth->smoothness = 0.5f;
    ShowcaseKit::Piece(riders, "Plinth", kit.cylinder, plinth, {3.7f, 0.07f, 0.6f}, Euler(0, 0, 0),
                       {3.2f, 0.14f, 3.2f});
    auto green = Material::Create("BikeGreen", engine::Colors::Hex(0x52c832));
    green->smoothness = 0.75f;
    green->metallic = 0.3f;
    const ShowBike stand =
        BikeBuilder(kit, green).Build(riders, "StandBike", {3.7f, 0.14f, 0.6f}, -35);
    // Posts 0.42 tall on either side of the rear wheel, ending just under the axle at 0.43. Their
    // place is set in local space afterwards so that it follows the bike's turn of -35 degrees.
    for (float side : {-1.0f, 1.0f})
        ShowcaseKit::Piece(*stand.root, "StandPost", kit.box, plinth, {}, Euler(0, 0, 0),
                           {0.05f, 0.42f, 0.05f})
            .transform()
            .SetLocalPosition({side * 0.2f, 0.21f, -0.64f});
    GameObject& standRider =
        engine::BuildRider(stand.root, engine::RiderLook::BlackGreen(), "Rider");
    standRider.AddComponent<HoldTheBike>(stand);
    standRider.AddComponent<SteerBackAndForth>(*stand.steering,
                                               *standRider.GetComponent<engine::Animator>());

    // The yard's camera, and in the corner the walker's own third-person camera.
    GameObject& main = GameObject::Create("Main Camera", scene);
    main.SetTag("MainCamera");
    // This camera has no CameraBrain, so it keeps the pose given here while the corner view
    // follows the walker.
    main.transform().SetPosition({0, 1.75f, 6.1f});
    main.transform().LookAt(Vector3(0, 0.95f, 0.4f));
    engine::Camera& lens = main.AddComponent<engine::Camera>();
    lens.fieldOfView = 54;
    lens.farClipPlane = 400;

    // A white frame round the corner picture: a camera that draws nothing but its clear.
    engine::Camera& frame =
        GameObject::Create("Corner Frame", scene).AddComponent<engine::Camera>();
    // Larger than the corner picture by 0.004 of the width at the sides and 0.007 of the height
    // above and below, which on a 16:9 screen makes a border of nearly equal thickness all round.
    frame.viewport = {0.011f, 0.693f, 0.278f, 0.284f};
    // Between the main camera and the corner view at 1, so the white is drawn over the yard and
    // the walker's picture over the white.
    frame.depth = 0.5f;
    frame.clearFlags = engine::CameraClear::SolidColor;
    frame.backgroundColor = engine::Colors::white;
    frame.cullingMask = 0;
    GameObject& view = GameObject::Create("Walker View", scene);
    engine::Camera& corner = view.AddComponent<engine::Camera>();
    corner.viewport = {0.015f, 0.7f, 0.27f, 0.27f};
    corner.depth = 1;
    // The brain moves this camera to match the third-person camera made below, which has no lens
    // of its own on screen.
    view.AddComponent<engine::CameraBrain>();
    auto& follow =
        GameObject::Create("Walker Camera", scene).AddComponent<engine::ThirdPersonCamera>();
    follow.follow = walker.transform();
    follow.distance = 3;
    follow.pitch = 18;
    follow.lens.fieldOfView = 55;
    follow.lens.nearClipPlane = 0.1f;
    walker.view = follow.transform();
}

}  // namespace showcase
