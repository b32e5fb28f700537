#pragma once

#include <memory>

#include "engine/anim/FigureLayout.h"
#include "engine/core/Math.h"

namespace engine {

class Mesh;
struct Material;
struct RiderLook;

// The meshes and materials figures are drawn with, shared: the renderer draws every part
// with the same mesh and material in one instanced call, so both arms of a rider, and the
// parts of riders dressed alike, must hold the very same objects. Nothing is kept alive
// here: a mesh or material lives while some figure uses it.
class FigureAssets {
public:
    struct Shape {
        std::shared_ptr<const Mesh> mesh;
        Vector3 scale;  // of the part's object, making the shared mesh the part's size
    };

    // Ellipsoids, boxes and cylinders are one unit mesh scaled; a capsule keeps round ends
    // only when built to its size, so each size of capsule is its own mesh.
    static Shape ShapeOf(const FigurePart& part);
    // The look's material for a slot; the same object for the same colour in the same slot.
    static std::shared_ptr<Material> MaterialOf(FigureSlot slot, const RiderLook& look);
};

}  // namespace engine
