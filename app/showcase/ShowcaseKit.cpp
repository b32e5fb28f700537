/*
 * Assembles the showcases' bike and rider from primitive shapes. The constructor makes the
 * materials and the tyre mesh once, and both figure builders draw on them. The three-transform
 * version does the building; the one-transform version creates fixed axles and hands them to it.
 */
#include "app/showcase/ShowcaseKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/geometry/Primitives.h"
#include "engine/render/MeshRenderer.h"

namespace showcase {
namespace {

std::shared_ptr<engine::Material> Lit(const char* name, std::uint32_t rgb, float smoothness,
                                      float metallic = 0) {
    auto m = engine::Material::Create(name, engine::Colors::Hex(rgb));
    m->smoothness = smoothness;
    m->metallic = metallic;
    return m;
}

}  // namespace

ShowcaseKit::ShowcaseKit() {
    // A full 360 degree sweep closes the segment into a ring. The other shapes used below come
    // with the course kit.
    wheel = engine::Primitives::Shared(engine::Primitives::TorusSegment(0.33f, 0.1f, 360, 20, 8));
    bikeRed = Lit("BikeRed", 0xe8182c, 0.7f, 0.4f);
    bikeDark = Lit("BikeDark", 0x1c1d22, 0.3f);
    chrome = Lit("Chrome", 0xd8dde6, 0.9f, 1);
    riderSuit = Lit("RiderSuit", 0x1f4fd8, 0.35f);
    helmet = Lit("Helmet", 0xffffff, 0.85f);
}

void ShowcaseKit::BikeFigure(engine::Transform& frame, engine::Transform& frontWheel,
                             engine::Transform& rearWheel) const {
    using engine::Math::Euler;
    // The identity rotation, with the scalar part first.
    const engine::Quaternion none(1, 0, 0, 0);
    auto part = [&](engine::Transform& parent, const char* name, auto mesh, auto material,
                    engine::Vector3 at, engine::Quaternion turn, engine::Vector3 scale) {
        // The piece is created at the origin without a turn, then posed in its parent's local
        // space, so the figure fits a bike that already stands elsewhere or leans.
        engine::MeshRenderer& r = Piece(parent, name, mesh, material, {}, none, scale);
        r.transform().SetLocalPosition(at);
        r.transform().SetLocalRotation(turn);
    };
    for (engine::Transform* wheelAt : {&frontWheel, &rearWheel}) {
        part(*wheelAt, "Wheel", wheel, bikeDark, {}, none, engine::Vec3::one);
        // The quarter turn about Z lays the upright cylinder along X, the axle's direction. As a
        // child of the wheel's transform it spins with the tyre.
        part(*wheelAt, "Hub", cylinder, chrome, {}, Euler(0, 0, 90), {0.3f, 0.2f, 0.3f});
    }
    part(frame, "Frame", box, bikeRed, {0, 0.35f, 0}, Euler(-8, 0, 0), {0.32f, 0.3f, 1.2f});
    part(frame, "Tank", capsule, bikeRed, {0, 0.58f, 0.18f}, Euler(90, 0, 0), {0.36f, 0.3f, 0.3f});
    part(frame, "Seat", box, bikeDark, {0, 0.62f, -0.35f}, none, {0.3f, 0.1f, 0.5f});
    part(frame, "Fork", cylinder, chrome, {0, 0.42f, 0.62f}, Euler(-25, 0, 0),
         {0.08f, 0.75f, 0.08f});
    part(frame, "Exhaust", cylinder, chrome, {0.2f, 0.25f, -0.55f}, Euler(100, 0, 0),
         {0.12f, 0.6f, 0.12f});
    part(frame, "Body", capsule, riderSuit, {0, 1.02f, -0.12f}, Euler(-35, 0, 0),
         {0.42f, 0.34f, 0.34f});
    part(frame, "Helmet", sphere, helmet, {0, 1.45f, 0.12f}, none, engine::Vector3(0.34f));
    // The side mirrors the limbs: x becomes -0.2 or 0.2, and the arms' roll -10 or 10 degrees.
    for (float side : {-1.0f, 1.0f}) {
        part(frame, "Arm", capsule, riderSuit, {side * 0.2f, 0.95f, 0.28f},
             Euler(-70, 0, side * 10), {0.12f, 0.3f, 0.12f});
        part(frame, "Leg", capsule, riderSuit, {side * 0.2f, 0.55f, -0.2f}, Euler(-60, 0, 0),
             {0.15f, 0.34f, 0.15f});
    }
}

void ShowcaseKit::BikeFigure(engine::Transform& bike) const {
    engine::Transform& front = engine::GameObject::Create("FrontWheel", &bike).transform();
    engine::Transform& rear = engine::GameObject::Create("RearWheel", &bike).transform();
    // Equal distances keep the origin midway between the axles, 1.44 apart.
    front.SetLocalPosition({0, 0, 0.72f});
    rear.SetLocalPosition({0, 0, -0.72f});
    BikeFigure(bike, front, rear);
}

}  // namespace showcase
