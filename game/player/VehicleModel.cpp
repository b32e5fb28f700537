/*
 * Assembles a visible bike from simple shapes, sized and placed by the wheel radius and the two
 * axle positions. The constructor makes the meshes and materials once; each Build call creates new
 * objects that point at them, so changing a material changes every bike built from the model.
 * Build returns the transforms that other code moves.
 */
#include "game/player/VehicleModel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/geometry/Primitives.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/BikeTuning.h"

using namespace engine;

namespace {

// The tyre's ring radius is the wheel radius less this, so its outer edge meets the wheel radius:
// 0.33 gives 0.26 + 0.07. A wheel radius must be larger than this.
constexpr float kTyreTube = 0.07f;

// An unscaled pivot, so what hangs under it can turn or move without being stretched.
Transform& Empty(const char* name, Transform& parent, const Vector3& at) {
    Transform& t = GameObject::Create(name, &parent).transform();
    t.SetLocalPosition(at);
    return t;
}

void Piece(Transform& parent, const char* name, const std::shared_ptr<const Mesh>& mesh,
           const std::shared_ptr<Material>& material, const Vector3& at, const Vector3& euler,
           const Vector3& scale) {
    GameObject& piece = GameObject::Create(name, &parent);
    piece.transform().SetLocalPosition(at);
    piece.transform().SetLocalRotation(Math::Euler(euler));
    piece.transform().SetLocalScale(scale);
    piece.AddComponent<MeshRenderer>(mesh, material);
}

std::shared_ptr<Material> Paint(const std::string& name, const Color& color, float smoothness,
                                float metallic = 0) {
    auto material = Material::Create(name, color);
    material->smoothness = smoothness;
    material->metallic = metallic;
    return material;
}

}  // namespace

VehicleModel::VehicleModel(const BikeTuning& tuning, const VehicleTemplateSettings::Paint& paint,
                           const Color& tyre, const Color& metal)
    : radius_(tuning.wheels.radius),
      frontAxle_(tuning.wheels.frontAxle),
      rearAxle_(tuning.wheels.rearAxle),
      tyreMesh_(Primitives::Shared(
          Primitives::TorusSegment(tuning.wheels.radius - kTyreTube, kTyreTube, 360, 24, 8))),
      box_(Primitives::Shared(Primitives::Box())),
      capsule_(Primitives::Shared(Primitives::Capsule(0.5f, 2, 16, 8))),
      cylinder_(Primitives::Shared(Primitives::Cylinder(0.5f, 1, 16))),
      sphere_(Primitives::Shared(Primitives::Sphere(0.5f, 16, 10))),
      body_(Paint(paint.vehicle + " Body", paint.body, 0.7f)),
      trim_(Paint(paint.vehicle + " Trim", paint.trim, 0.5f)),
      seat_(Paint(paint.vehicle + " Seat", paint.seat, 0.15f)),
      tyre_(Paint(paint.vehicle + " Tyre", tyre, 0.1f)),
      metal_(Paint(paint.vehicle + " Metal", metal, 0.8f, 1)),
      lamp_(Paint(paint.vehicle + " Lamp", Colors::white, 0.9f)) {
    // Set once on the shared material, so every copy's lamp glows. The beam on the road is a
    // separate Light that the template code adds.
    lamp_->emission = Colors::Hex(0xfff2d0);
    lamp_->emissionStrength = 2;
}

VehicleModel::Parts VehicleModel::Build(Transform& parent) const {
    const float r = radius_;
    // With axles at z 0.7 and -0.7 the wheelbase is 1.4 and the middle 0: the frame is 0.98 long,
    // the tank sits at z 0.168 and the seat at -0.308.
    const float wheelbase = frontAxle_ - rearAxle_;
    const float middle = (frontAxle_ + rearAxle_) / 2;
    Transform& body = Empty("Body", parent, Vec3::zero);

    // One radius above the road, so the tyres touch it and turn about their axles.
    Transform& front = Empty("Bike Front Wheel", body, {0, r, frontAxle_});
    Transform& rear = Empty("Bike Rear Wheel", body, {0, r, rearAxle_});
    for (Transform* wheel : {&front, &rear}) {
        Piece(*wheel, "Tyre", tyreMesh_, tyre_, Vec3::zero, Vec3::zero, Vec3::one);
        Piece(*wheel, "Hub", cylinder_, metal_, Vec3::zero, {0, 0, 90},
              {r * 1.1f, 0.12f, r * 1.1f});
    }

    Piece(body, "Frame", box_, body_, {0, r + 0.15f, middle}, {-6, 0, 0},
          {0.26f, 0.28f, wheelbase * 0.7f});
    Piece(body, "Tank", capsule_, body_, {0, r + 0.4f, middle + wheelbase * 0.12f}, {90, 0, 0},
          {0.36f, 0.24f, 0.3f});
    Piece(body, "Seat", box_, seat_, {0, r + 0.42f, middle - wheelbase * 0.22f}, Vec3::zero,
          {0.28f, 0.09f, 0.5f});
    Piece(body, "Tail", box_, body_, {0, r + 0.36f, rearAxle_ + 0.1f}, {-10, 0, 0},
          {0.22f, 0.06f, 0.45f});
    for (float side : {-1.0f, 1.0f})
        Piece(body, "Fork", cylinder_, trim_, {side * 0.09f, r + 0.33f, frontAxle_ - 0.12f},
              {-25, 0, 0}, {0.06f, 0.72f, 0.06f});
    Piece(body, "Exhaust", cylinder_, metal_, {0.19f, r - 0.02f, rearAxle_ * 0.45f}, {100, 0, 0},
          {0.11f, 0.62f, 0.11f});
    // The template code finds this piece by name to place the beam; renamed, the beam falls back
    // to a fixed position.
    Piece(body, "Headlight", sphere_, lamp_, {0, r + 0.55f, frontAxle_ - 0.02f}, Vec3::zero,
          Vector3(0.17f));

    Transform& handle = Empty("Handle", body, {0, r + 0.7f, frontAxle_ - 0.28f});
    Piece(handle, "Bar", cylinder_, trim_, Vec3::zero, {0, 0, 90}, {0.05f, 0.68f, 0.05f});
    // Filled by position: keep the order of the fields in Parts.
    return {&body, &front, &rear, &handle};
}
