#pragma once

#include <memory>

#include "engine/geometry/Mesh.h"

namespace engine {

// Faces of a box, to leave out the ones nothing ever sees (the ends of track pieces laid
// end to end, a kerb's underside): every vertex drawn costs, more so on a software GPU.
enum BoxFaces : unsigned {
    BoxLeft = 1,    // -X
    BoxRight = 2,   // +X
    BoxBottom = 4,  // -Y
    BoxTop = 8,     // +Y
    BoxBack = 16,   // -Z
    BoxFront = 32,  // +Z
    BoxAllFaces = 63,
};

// The shapes the whole game is built from, with normals and UVs (0..1 over each face or
// around each surface). Every closed shape is centred on the origin unless said otherwise
// and faces outwards; segment counts are clamped to a sensible minimum.
class Primitives {
public:
    // An axis-aligned box of the given size, with the faces asked for (an open box is not
    // closed: give physics the whole one).
    static Mesh Box(const Vector3& size = Vec3::one, unsigned faces = BoxAllFaces);
    // A wedge filling the box of the given size: the slope climbs along +Z, from the bottom
    // edge at -Z to the top edge at +Z; the high end is a vertical face.
    static Mesh Ramp(const Vector3& size = Vec3::one);
    // Upright along Y, with caps.
    static Mesh Cylinder(float radius = 0.5f, float height = 1, int segments = 24);
    // A tube bent round the X axis in the YZ plane: it starts at the bottom (0, -radius, 0)
    // heading +Z and climbs through arcDegrees (360 closes a loop). lateralOffset shifts
    // the far end along X, so a full loop's exit clears its entry. Open ends are capped.
    static Mesh TorusSegment(float radius = 1, float tubeRadius = 0.25f, float arcDegrees = 360,
                             int segments = 48, int sides = 12, float lateralOffset = 0);
    // Upright along Y; height is the whole length, hemispheres included (at least 2r).
    static Mesh Capsule(float radius = 0.5f, float height = 2, int segments = 24, int rings = 12);
    static Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Flat in XZ, facing +Y, split into a grid of subdivisions squared quads.
    static Mesh Plane(float width = 1, float depth = 1, int subdivisions = 1);

    // Shared, immutable copies for renderers and colliders that draw the same shape.
    static std::shared_ptr<const Mesh> Shared(Mesh mesh);
};

}  // namespace engine
