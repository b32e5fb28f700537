#pragma once

#include <memory>

#include "engine/render/Color.h"
#include "game/player/VehicleTemplateSettings.h"

namespace engine {
class Transform;
struct BikeTuning;
struct Material;
class Mesh;
}  // namespace engine

// The visible bike of one catalogue entry, assembled from primitives in its paint and sized
// by its tuning (wheel size, wheelbase). Its meshes and materials are made once and shared
// by every copy, so the bikes of a scene draw together.
class VehicleModel {
public:
    struct Parts {
        engine::Transform* body;        // the frame, tank, seat and the rest of the bike
        engine::Transform* frontWheel;  // the visible wheels, turned to follow the
        engine::Transform* rearWheel;   // simulated ones
        engine::Transform* handle;
    };

    VehicleModel(const engine::BikeTuning& tuning, const VehicleTemplateSettings::Paint& paint,
                 const engine::Color& tyre, const engine::Color& metal);

    // Under parent (the part that leans), its origin on the road under the bike.
    Parts Build(engine::Transform& parent) const;

private:
    using MeshRef = std::shared_ptr<const engine::Mesh>;
    using MaterialRef = std::shared_ptr<engine::Material>;

    float radius_;
    float frontAxle_;
    float rearAxle_;
    MeshRef tyreMesh_, box_, capsule_, cylinder_, sphere_;
    MaterialRef body_, trim_, seat_, tyre_, metal_, lamp_;
};
