#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

// The shared meshes and materials that courses in the sky are built from, by the levels and
// by the showcases alike. Every repeated piece uses the same mesh and material objects, so
// the renderer draws each kind in one call.
struct CourseKit {
    CourseKit();

    std::shared_ptr<const engine::Mesh> box, ramp, cylinder, sphere, capsule, coin, loop, arch,
        plane, barrel, horseshoe;
    std::shared_ptr<const engine::Mesh> roughSphere, blob;  // scenery seen from afar
    // Track pieces laid end to end never show their ends; kerbs never their undersides.
    std::shared_ptr<const engine::Mesh> deckPiece, kerbPiece;
    std::shared_ptr<engine::Material> deck[4], kerbRed, kerbWhite, girder, rampYellow, rampOrange,
        loopPink, coinGold, barrelRed, barrelBand, archYellow, lamp, grass, rock, trunk, leaves,
        cloud, cloudSea, banner, gatePost, bottleGlass, magnetRed, giftBox, crate;
    // A loop a chase camera can see the bike through, from outside the ring.
    std::shared_ptr<engine::Material> loopGlass;

    // A loop's ring whose riding surface (its inside) is radius from its centre: the kit's
    // flattened tube, its far end shifted lateralOffset along X (in the mesh's own units),
    // one mesh per shape.
    std::shared_ptr<const engine::Mesh> Loop(float radius, float lateralOffset = 0) const;

    // A piece of scenery: an object with a mesh renderer under parent.
    static engine::MeshRenderer& Piece(engine::Transform& parent, const std::string& name,
                                       std::shared_ptr<const engine::Mesh> mesh,
                                       std::shared_ptr<engine::Material> material,
                                       const engine::Vector3& position,
                                       const engine::Quaternion& rotation,
                                       const engine::Vector3& scale = engine::Vec3::one);

    // The loop tube's half thickness: the kit's loop is 11 m to the middle of its tube.
    static constexpr float loopTube = 0.3f;

private:
    // By radius and offset in centimetres.
    mutable std::map<std::pair<int, int>, std::shared_ptr<const engine::Mesh>> loops_;
};
