/*
 * Builds the meshes and materials that courses share, and places them in a scene. The constructor
 * makes the fixed set, with helpers that draw the deck and checker textures pixel by pixel. Loop
 * rings of further shapes are made on first request and kept in a map keyed by rounded size, which
 * the constructor seeds with the kit's own ring. Piece then turns a mesh and a material into an
 * object under a parent, with its own pose and scale.
 */
#include "game/level/CourseKit.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/geometry/Primitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace {

using engine::Material;
using engine::Primitives;
using engine::Colors::Hex;

// The kit's loop ring: 11 m to the middle of its tube.
constexpr float kKitLoopRadius = 11;

// Makes a new material on each call, so the constructor can go on to set emission, texture or
// blending on one without changing another.
std::shared_ptr<Material> Lit(const char* name, std::uint32_t rgb, float smoothness = 0.35f,
                              float metallic = 0) {
    auto m = Material::Create(name, Hex(rgb));
    m->smoothness = smoothness;
    m->metallic = metallic;
    return m;
}

// The deck's surface: pale, with darker seams at the ends of each piece and a dashed
// centre line, tinted by each deck colour.
std::shared_ptr<engine::Texture> DeckTexture() {
    constexpr int n = 64;
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // The top face runs u along the track and v across it.
            float u = (float(x) + 0.5f) / n, v = (float(y) + 0.5f) / n;
            // A fine grain in five steps from 0.93 to 0.98: x = 1, y = 0 gives 7 % 5 = 2, hence a
            // shade of 0.955.
            float shade = 0.93f + 0.05f * float((x * 7 + y * 13) % 5) / 4;
            // Each test below overwrites the shade, so their order is their priority: the side
            // edges win over the seams at the corners. The seam covers three columns at the low
            // end, as x = 2 gives u = 0.039.
            if (u < 0.04f || u > 0.96f) shade = 0.72f;
            // The line stops short of both ends of the piece, which is what makes it dashed once
            // pieces are laid in a row.
            if (std::abs(v - 0.5f) < 0.03f && u > 0.2f && u < 0.7f) shade = 1.25f;
            if (v < 0.06f || v > 0.94f) shade = 0.8f;
            // Scaling by 200 instead of 255 leaves room above the base shade: the centre line's
            // 1.25 becomes 250 without being clipped, while a seam's 0.72 becomes about 144.
            auto byte = std::uint8_t(std::clamp(shade * 200, 0.0f, 255.0f));
            pixels.insert(pixels.end(), {byte, byte, byte, 255});
        }
    }
    auto t =
        std::make_shared<engine::Texture>(n, n, engine::TextureFormat::Rgba8, std::move(pixels));
    t->name = "Deck";
    return t;
}

// One pixel per square: (0, 0) is light at 240 and its neighbours (1, 0) and (0, 1) are dark at
// 30.
std::shared_ptr<engine::Texture> Checker(int columns, int rows) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            std::uint8_t v = (x + y) % 2 ? 30 : 240;
            pixels.insert(pixels.end(), {v, v, v, 255});
        }
    auto t = std::make_shared<engine::Texture>(columns, rows, engine::TextureFormat::Rgba8,
                                               std::move(pixels));
    // Blending between pixels or mipmap levels would smear squares this small into grey, so both
    // are turned off.
    t->filter = engine::TextureFilter::Nearest;
    t->mipmaps = false;
    return t;
}

std::shared_ptr<const engine::Mesh> CoinMesh() {
    // Stood on edge (facing +-Z), so spinning about its own up shows both faces.
    engine::Mesh coin;
    engine::Matrix4x4 upright =
        glm::rotate(engine::Matrix4x4(1), glm::radians(90.0f), engine::Vec3::right);
    coin.Append(Primitives::Cylinder(0.5f, 0.1f, 14), upright);
    // At 0.14 against the outer disc's 0.1 it is the thicker of the two; with equal thickness
    // their flat faces would coincide.
    coin.Append(Primitives::Cylinder(0.36f, 0.14f, 10), upright);  // the raised face
    return Primitives::Shared(std::move(coin));
}

std::shared_ptr<const engine::Mesh> LoopMesh(float tubeCentreRadius, float lateralOffset) {
    // A loop is a flattened ring: the tube becomes the deck's thickness and its object's X
    // scale widens it into a roadway.
    return Primitives::Shared(Primitives::TorusSegment(tubeCentreRadius, CourseKit::loopTube, 360,
                                                       72, 10, lateralOffset));
}

// Rounding to whole centimetres gives float sizes an exact map key: 11 and 0 become {1100, 0}.
// Shapes closer than that can share a key, as 11.002 also gives 1100, and then the mesh made first
// serves both.
std::pair<int, int> LoopKey(float tubeCentreRadius, float lateralOffset) {
    return {int(std::lround(tubeCentreRadius * 100)), int(std::lround(lateralOffset * 100))};
}

}  // namespace

CourseKit::CourseKit() {
    box = Primitives::Shared(Primitives::Box());
    ramp = Primitives::Shared(Primitives::Ramp());
    cylinder = Primitives::Shared(Primitives::Cylinder(0.5f, 1, 20));
    sphere = Primitives::Shared(Primitives::Sphere(0.5f, 20, 12));
    // Same 0.5 radius as the sphere above with coarser segment counts, so one can stand in for
    // another without a change of scale.
    roughSphere = Primitives::Shared(Primitives::Sphere(0.5f, 10, 7));
    blob = Primitives::Shared(Primitives::Sphere(0.5f, 8, 5));
    using engine::BoxBottom, engine::BoxLeft, engine::BoxRight, engine::BoxTop;
    deckPiece = Primitives::Shared(
        Primitives::Box(engine::Vec3::one, BoxTop | BoxBottom | BoxLeft | BoxRight));
    kerbPiece = Primitives::Shared(Primitives::Box(engine::Vec3::one, BoxTop | BoxLeft | BoxRight));
    capsule = Primitives::Shared(Primitives::Capsule(0.5f, 2, 16, 8));
    coin = CoinMesh();
    loop = LoopMesh(kKitLoopRadius, 0);
    // Seeds the cache so that Loop(10.7) returns this very mesh: 10.7 plus the tube's 0.3 is 11,
    // the same key.
    loops_[LoopKey(kKitLoopRadius, 0)] = loop;
    // The 180 is the sweep in degrees, giving half a ring where the loop takes the full 360; the
    // horseshoe below does the same.
    arch = Primitives::Shared(Primitives::TorusSegment(5.6f, 0.35f, 180, 32, 10));
    plane = Primitives::Shared(Primitives::Plane(1, 1));
    barrel = Primitives::Shared(Primitives::Cylinder(0.45f, 1.1f, 20));
    horseshoe = Primitives::Shared(Primitives::TorusSegment(0.38f, 0.13f, 180, 16, 8));

    auto deckTexture = DeckTexture();
    const std::uint32_t deckColors[4] = {0x2f78ff, 0x8a4dff, 0x18c7b4, 0xff7b30};
    const char* deckNames[4] = {"DeckBlue", "DeckPurple", "DeckTeal", "DeckOrange"};
    for (int i = 0; i < 4; ++i) {
        deck[i] = Lit(deckNames[i], deckColors[i], 0.45f);
        // One texture object serves all four colours, so a change to it shows on every deck.
        deck[i]->texture = deckTexture;
    }
    kerbRed = Lit("KerbRed", 0xf0303c, 0.4f);
    kerbWhite = Lit("KerbWhite", 0xf4f4f4, 0.4f);
    girder = Lit("Girder", 0x40d8ff, 0.7f, 0.6f);
    rampYellow = Lit("RampYellow", 0xffd02a, 0.5f);
    rampOrange = Lit("RampOrange", 0xff5a1f, 0.5f);
    loopPink = Lit("LoopPink", 0xff3fa8, 0.55f);
    coinGold = Lit("CoinGold", 0xffc43a, 0.8f, 1);
    // Lit has no parameter for emission, so materials that glow get it afterwards.
    coinGold->emission = Hex(0x5a3a00);
    barrelRed = Lit("BarrelRed", 0xd82222, 0.45f);
    barrelBand = Lit("BarrelBand", 0x34343c, 0.6f, 0.8f);
    archYellow = Lit("ArchYellow", 0xffe14a, 0.5f, 0.3f);
    // Created directly because Lit does not choose a shading mode; unlit, its colour does not
    // depend on the scene's lights.
    lamp = Material::Create("Lamp", Hex(0xfff4c0), engine::Shading::Unlit);
    grass = Lit("Grass", 0x62d25a, 0.15f);
    rock = Lit("Rock", 0x9a7458, 0.1f);
    trunk = Lit("Trunk", 0x7a5234, 0.1f);
    leaves = Lit("Leaves", 0x2fae52, 0.2f);
    cloud = Lit("Cloud", 0xffffff, 0.05f);
    cloud->emission = Hex(0x505864);
    cloudSea = Lit("CloudSea", 0xf2f6ff, 0.05f);
    cloudSea->emission = Hex(0x606878);
    banner = Lit("Banner", 0xffffff, 0.2f);
    banner->texture = Checker(16, 2);
    banner->doubleSided = true;
    gatePost = Lit("GatePost", 0xff2a6a, 0.5f);
    bottleGlass = Lit("BottleGlass", 0x2ee6ff, 0.9f, 0.2f);
    bottleGlass->emission = Hex(0x0c4a5a);
    magnetRed = Lit("MagnetRed", 0xe8202e, 0.6f, 0.3f);
    giftBox = Lit("GiftBox", 0x8a4dff, 0.45f);
    giftBox->emission = Hex(0x22104a);
    crate = Lit("Crate", 0xb07a42, 0.15f);
    loopGlass = Lit("LoopGlass", 0xff3fa8, 0.8f);
    // The colour is LoopPink's. This alpha takes effect through the transparent blend set below,
    // and doubleSided also draws the faces turned away from the camera.
    loopGlass->color.a = 0.55f;
    loopGlass->emission = Hex(0x40102a);
    loopGlass->blend = engine::BlendMode::Transparent;
    loopGlass->doubleSided = true;
}

std::shared_ptr<const engine::Mesh> CourseKit::Loop(float radius, float lateralOffset) const {
    // Callers give the radius of the riding surface, but the mesh is built around the middle of
    // the tube, which lies one tube radius further out.
    const float tubeCentre = radius + loopTube;
    // For a new key the map inserts an empty pointer, and the reference lets the next line fill
    // that same entry. The map is mutable, so this const method can still change shared state.
    std::shared_ptr<const engine::Mesh>& mesh = loops_[LoopKey(tubeCentre, lateralOffset)];
    if (!mesh) mesh = LoopMesh(tubeCentre, lateralOffset);
    return mesh;
}

// Mesh and material are taken by value and moved on, so passing a kit member adds an owner and
// leaves the kit's pointer intact. The scale is local, so a scaled parent stretches the piece as
// well. The returned renderer lets the caller adjust it further.
engine::MeshRenderer& CourseKit::Piece(engine::Transform& parent, const std::string& name,
                                       std::shared_ptr<const engine::Mesh> mesh,
                                       std::shared_ptr<engine::Material> material,
                                       const engine::Vector3& position,
                                       const engine::Quaternion& rotation,
                                       const engine::Vector3& scale) {
    engine::GameObject& o = engine::GameObject::Create(name, &parent);
    o.transform().SetPositionAndRotation(position, rotation);
    o.transform().SetLocalScale(scale);
    return o.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}
