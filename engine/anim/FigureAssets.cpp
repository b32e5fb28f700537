/*
 * Gives each figure part the mesh, scale and material it is drawn with. Every lookup goes through
 * Cached, whose maps hold weak pointers: equal requests get the same object while someone owns it,
 * and a fresh one once the last owner has gone. ShapeOf pairs a mesh with the scale that brings it
 * to the part's size, and MaterialOf joins a slot's colour to its finish.
 */
#include "engine/anim/FigureAssets.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "engine/anim/RiderLook.h"
#include "engine/geometry/Primitives.h"
#include "engine/render/Material.h"

namespace engine {
namespace {

// Segment counts: enough for a smooth silhouette at the size a rider is seen, few enough
// that a field of riders costs little on a software GPU.
constexpr int kSegments = 16;
constexpr int kRings = 10;

template <class Key, class T, class Make>
std::shared_ptr<T> Cached(std::map<Key, std::weak_ptr<T>>& cache, const Key& key, Make make) {
    // A new key makes an empty entry here, whose lock gives null just as an expired one does, so
    // both cases go on to make. Expired entries are overwritten when asked for again but not
    // erased.
    if (auto found = cache[key].lock()) return found;
    // This strong pointer keeps the new object alive until the caller has it; the map's weak
    // pointer alone would let it die at once.
    std::shared_ptr<T> made = make();
    cache[key] = made;
    return made;
}

std::shared_ptr<const Mesh> UnitMesh(PartShape shape) {
    static std::map<int, std::weak_ptr<const Mesh>> cache;
    return Cached(cache, int(shape), [shape]() -> std::shared_ptr<const Mesh> {
        switch (shape) {
            case PartShape::Sphere:
                // Radius 0.5 makes the mesh 1 across, so a part's size can serve directly as its
                // scale.
                return Primitives::Shared(Primitives::Sphere(0.5f, kSegments, kRings));
            case PartShape::Box:
                return Primitives::Shared(Primitives::Box());
            case PartShape::Cylinder:
                return Primitives::Shared(Primitives::Cylinder(0.5f, 1, kSegments));
            case PartShape::Capsule:
                break;
        }
        // ShapeOf sends capsules to CapsuleMesh instead, because scaling this one to a part's
        // length would distort its round ends.
        return Primitives::Shared(Primitives::Capsule(0.5f, 2, kSegments, kRings / 2));
    });
}

std::shared_ptr<const Mesh> CapsuleMesh(float radius, float height) {
    // Keyed by tenths of a millimetre: the same figure built twice gets the same meshes.
    static std::map<std::pair<long, long>, std::weak_ptr<const Mesh>> cache;
    // Rounding keeps float noise from splitting equal sizes: radius 0.0575 and height 0.42 give
    // the key 575, 4200.
    const std::pair<long, long> key{std::lround(radius * 1e4f), std::lround(height * 1e4f)};
    return Cached(cache, key, [=] {
        return Primitives::Shared(Primitives::Capsule(radius, height, kSegments, kRings / 2));
    });
}

struct Finish {
    float smoothness;
    float metallic;
};

// Leather, textile, rubber, glossy shell and glass, so the parts read as different stuff
// even where two share a colour.
Finish FinishOf(FigureSlot slot) {
    switch (slot) {
        case FigureSlot::Jacket:
        case FigureSlot::Accent:
            return {0.45f, 0};
        case FigureSlot::Trousers:
            return {0.35f, 0};
        case FigureSlot::Boots:
            return {0.55f, 0};
        case FigureSlot::Soles:
        case FigureSlot::Undersuit:
            return {0.15f, 0};
        case FigureSlot::Gloves:
            return {0.3f, 0};
        case FigureSlot::Helmet:
        case FigureSlot::HelmetAccent:
            return {0.85f, 0};
        case FigureSlot::Visor:
            break;
    }
    return {0.95f, 0.6f};
}

Color ColorOf(FigureSlot slot, const RiderLook& look) {
    switch (slot) {
        case FigureSlot::Jacket:
            return look.jacket;
        case FigureSlot::Accent:
            return look.accent;
        case FigureSlot::Trousers:
            return look.trousers;
        case FigureSlot::Boots:
            return look.boots;
        case FigureSlot::Gloves:
            return look.gloves;
        case FigureSlot::Helmet:
            return look.helmet;
        case FigureSlot::HelmetAccent:
            return look.helmetAccent;
        case FigureSlot::Visor:
            return look.visor;
        // Soles and undersuit take fixed colours, so every look shares their materials.
        case FigureSlot::Soles:
            break;
        case FigureSlot::Undersuit:
            return Colors::Hex(0x26272b);
    }
    return Colors::Hex(0x151517);
}

// Indexed by the slot's value, so the order must follow FigureSlot.
const char* const kSlotNames[figureSlotCount] = {
    "Jacket", "Accent", "Trousers",     "Boots", "Soles",
    "Gloves", "Helmet", "HelmetAccent", "Visor", "Undersuit",
};

}  // namespace

FigureAssets::Shape FigureAssets::ShapeOf(const FigurePart& part) {
    if (part.shape == PartShape::Capsule) {
        // Round in its narrower breadth and stretched across the wider one.
        const float breadth = std::min(part.size.x, part.size.z);
        // A waist 0.285 by 0.195 gets radius 0.0975 and scale 1.46 in x, 1 in z. The y scale stays
        // 1 because the mesh is already built to full length.
        return {CapsuleMesh(breadth * 0.5f, part.size.y),
                {part.size.x / breadth, 1, part.size.z / breadth}};
    }
    return {UnitMesh(part.shape), part.size};
}

std::shared_ptr<Material> FigureAssets::MaterialOf(FigureSlot slot, const RiderLook& look) {
    using Key = std::tuple<int, float, float, float, float>;
    // The slot is in the key because finish and name depend on it: two slots of one colour still
    // need separate materials.
    static std::map<Key, std::weak_ptr<Material>> cache;
    const Color color = ColorOf(slot, look);
    // The result is shared, so changing it changes every figure that holds it.
    return Cached(cache, Key{int(slot), color.r, color.g, color.b, color.a}, [&] {
        auto m = Material::Create(std::string("Figure") + kSlotNames[int(slot)], color);
        const Finish finish = FinishOf(slot);
        m->smoothness = finish.smoothness;
        m->metallic = finish.metallic;
        return m;
    });
}

}  // namespace engine
