#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/Material.h"

namespace engine {
class GameObject;
class Transform;
class MeshRenderer;
}  // namespace engine

namespace showcase {

// The shared meshes and materials the showcase is built from. Every repeated piece uses
// the same mesh and material objects, so the renderer draws each kind in one call.
struct ShowcaseKit {
    ShowcaseKit();

    std::shared_ptr<const engine::Mesh> box, ramp, cylinder, sphere, capsule, coin, loop, arch,
        wheel, plane;
    std::shared_ptr<const engine::Mesh> roughSphere, blob;  // scenery seen from afar
    // Track pieces laid end to end never show their ends; kerbs never their undersides.
    std::shared_ptr<const engine::Mesh> deckPiece, kerbPiece;
    std::shared_ptr<engine::Material> deck[4], kerbRed, kerbWhite, girder, rampYellow, rampOrange,
        loopPink, coinGold, barrelRed, barrelBand, archYellow, lamp, grass, rock, trunk, leaves,
        cloud, cloudSea, bikeRed, bikeDark, chrome, riderSuit, helmet, banner, gatePost;

    // A piece of scenery: an object with a mesh renderer under parent.
    static engine::MeshRenderer& Piece(engine::Transform& parent, const std::string& name,
                                       std::shared_ptr<const engine::Mesh> mesh,
                                       std::shared_ptr<engine::Material> material,
                                       const engine::Vector3& position,
                                       const engine::Quaternion& rotation,
                                       const engine::Vector3& scale = engine::Vec3::one);
};

}  // namespace showcase
