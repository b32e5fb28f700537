#pragma once

#include <vector>

#include "engine/anim/HumanBone.h"
#include "engine/core/Math.h"

namespace engine {

struct FigureProportions;

// What each part of a figure's outfit is made of; a look gives each slot its material.
enum class FigureSlot {
    Jacket,
    Accent,
    Trousers,
    Boots,
    Soles,
    Gloves,
    Helmet,
    HelmetAccent,
    Visor,
    Undersuit,
};
inline constexpr int figureSlotCount = 10;

enum class PartShape {
    Capsule,   // upright along Y: size.y the whole length, size.x and size.z its breadths
    Sphere,    // an ellipsoid of extents size
    Box,       // a box of extents size
    Cylinder,  // upright along Y, of extents size
};

// One piece of a figure: a primitive on a joint, placed in the joint's rest frame.
struct FigurePart {
    const char* name;
    HumanBone bone;
    PartShape shape;
    FigureSlot slot;
    Vector3 position;
    Quaternion rotation;
    Vector3 size;
};

// The pieces a rider is assembled from, sized from the figure's proportions: limbs as
// capsules that overlap at the joints (so a bent elbow or knee stays closed), a torso that
// tapers from the chest to the waist under a contrasting yoke, gauntlet gloves with thumbs,
// motocross boots with flat soles on the ground, knee pads, shoulder caps, and a full-face
// helmet with a chin bar, a stripe and a visor. Thicknesses follow the figure's height.
class FigureLayout {
public:
    static std::vector<FigurePart> Parts(const FigureProportions& proportions);
};

}  // namespace engine
