/*
 * Checks generated meshes and bounding boxes by measurable properties instead of listed vertices.
 * A table of shapes with their ideal volume and extent feeds two tests, one for volume, winding
 * and size, the other for normals and texture coordinates. The remaining tests cover orientation,
 * partial and degenerate shapes, index checks, merging under a transform, and the bounds
 * arithmetic.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/geometry/Bounds.h"
#include "engine/geometry/Mesh.h"
#include "engine/geometry/Primitives.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// The divergence theorem: positive only when every triangle faces out, and equal to the
// enclosed volume, so one number checks winding, closure and size together.
float SignedVolume(const Mesh& mesh) {
    // Summed in double because terms of both signs can largely cancel when a mesh lies away from
    // the origin.
    double volume = 0;
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    // Each triangle adds six times the signed volume of the tetrahedron it forms with the origin,
    // hence the division by 6 at the end. For the 2 x 3 x 4 box the terms add up to 144, giving
    // 24. Stepping by three cannot overrun, since Mesh refuses an index count that is not a
    // multiple of three.
    for (std::size_t k = 0; k < i.size(); k += 3)
        volume +=
            glm::dot(v[i[k]].position, glm::cross(v[i[k + 1]].position, v[i[k + 2]].position));
    return float(volume / 6);
}

// Table rows fill these fields by position, so a new field belongs at the end with a default, or
// every row has to change.
struct ShapeCase {
    std::string name;
    std::function<Mesh()> build;
    float volume;  // of the ideal shape; tessellation keeps a few per cent under it
    Vector3 boundsMin, boundsMax;
    // False skips the volume check: an open surface encloses nothing, and its sum would depend on
    // where the origin lies.
    bool closed = true;
    float tolerance = 1e-3f;  // on the bounds
};

// Volumes are written as formulas of the arguments. The capsule's height of 3 includes its caps,
// so the straight part is 3 - 2 * 0.5 = 2 long and the two caps make one sphere of radius 0.5. The
// loops use 2 * pi^2 * R * r^2 with R = 4 and r = 0.5.
const ShapeCase kShapes[] = {
    {"box",
     [] {
         return Primitives::Box({2, 3, 4});
     },
     24,
     {-1, -1.5f, -2},
     {1, 1.5f, 2}},
    {"ramp",
     [] {
         // A wedge fills half of its 2 x 1 x 4 box, so the volume is 4, not 8.
         return Primitives::Ramp({2, 1, 4});
     },
     4,
     {-1, -0.5f, -2},
     {1, 0.5f, 2}},
    {"cylinder", [] { return Primitives::Cylinder(1, 2, 64); }, kPi * 2, {-1, -1, -1}, {1, 1, 1}},
    {"sphere", [] { return Primitives::Sphere(1, 64, 32); }, 4 * kPi / 3, {-1, -1, -1}, {1, 1, 1}},
    {"capsule",
     [] { return Primitives::Capsule(0.5f, 3, 64, 32); },
     kPi * 0.25f * 2 + 4 * kPi * 0.125f / 3,
     {-0.5f, -1.5f, -0.5f},
     {0.5f, 1.5f, 0.5f}},
    {"loop",
     [] { return Primitives::TorusSegment(4, 0.5f, 360, 96, 24); },
     2 * kPi* kPi * 4 * 0.25f,
     {-0.5f, -4.5f, -4.5f},
     {0.5f, 4.5f, 4.5f}},
    // A half loop is capped at both ends, so it still encloses half the volume.
    {"half loop",
     [] { return Primitives::TorusSegment(4, 0.5f, 180, 96, 24); },
     kPi* kPi * 4 * 0.25f,
     {-0.5f, -4.5f, 0},
     {0.5f, 4.5f, 4.5f}},
    // Its tube leans with the climb, so it is a little narrower across X.
    {"corkscrew",
     [] { return Primitives::TorusSegment(4, 0.5f, 360, 96, 24, 3); },
     2 * kPi* kPi * 4 * 0.25f,
     {-0.5f, -4.5f, -4.5f},
     {3.5f, 4.5f, 4.5f},
     true,
     0.01f},
    {"plane", [] { return Primitives::Plane(2, 4, 3); }, 0, {-1, 0, -2}, {1, 0, 2}, false},
};

TEST(PrimitivesTest, ShapesAreClosedFaceOutwardsAndHaveTheirSize) {
    for (const ShapeCase& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        Mesh mesh = shape.build();
        ASSERT_GT(mesh.triangleCount(), 0u);
        if (shape.closed) {
            float volume = SignedVolume(mesh);
            // Flat facets cut inside a curved surface: 24 sides around the loop's tube lose a
            // little over one per cent, well within the 3 allowed. The upper limit leaves room for
            // rounding only. A mesh turned inside out gives a negative volume and fails the first
            // check.
            EXPECT_GT(volume, shape.volume * 0.97f);
            EXPECT_LT(volume, shape.volume * 1.001f);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh.bounds().min[axis], shape.boundsMin[axis], shape.tolerance)
                << "axis " << axis;
            EXPECT_NEAR(mesh.bounds().max[axis], shape.boundsMax[axis], shape.tolerance)
                << "axis " << axis;
        }
    }
}

// Lighting reads the vertex normals and culling the winding: both must agree with the
// surface on every triangle, and texture coordinates stay within the image.
TEST(PrimitivesTest, NormalsAndUvsAgreeWithTheSurface) {
    for (const ShapeCase& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        Mesh mesh = shape.build();
        const auto& v = mesh.vertices();
        const auto& i = mesh.indices();
        int disagreeing = 0;
        for (std::size_t k = 0; k < i.size(); k += 3) {
            // The face normal follows from the order of the corners, so a triangle wound the wrong
            // way gives a normal pointing inwards and a negative dot product below.
            Vector3 face = glm::normalize(glm::cross(v[i[k + 1]].position - v[i[k]].position,
                                                     v[i[k + 2]].position - v[i[k]].position));
            // A smooth normal on a curved shape leans away from its flat facet, so exact agreement
            // is not asked for: 0.2 accepts up to about 78 degrees. Misses are counted so that a
            // bad shape gives one failure, not one per corner.
            for (int corner = 0; corner < 3; ++corner)
                if (glm::dot(face, v[i[k + corner]].normal) <= 0.2f) ++disagreeing;
        }
        EXPECT_EQ(disagreeing, 0);
        for (const MeshVertex& vertex : v) {
            EXPECT_NEAR(glm::length(vertex.normal), 1, 1e-4f);
            EXPECT_GE(vertex.uv.x, -1e-6f);
            EXPECT_LE(vertex.uv.x, 1 + 1e-6f);
            EXPECT_GE(vertex.uv.y, -1e-6f);
            EXPECT_LE(vertex.uv.y, 1 + 1e-6f);
        }
    }
}

TEST(PrimitivesTest, RampClimbsTowardsForwardAndLoopStartsAtTheBottomHeadingForward) {
    Mesh ramp = Primitives::Ramp({2, 1, 4});
    // Without this flag the loop would also pass on a ramp with no slope at all. Rising 1 over a
    // length of 4, the slope's normal is about (0, 0.97, -0.24), so y > 0.1 picks it out.
    bool hasSlope = false;
    for (const MeshVertex& v : ramp.vertices())
        if (v.normal.y > 0.1f) {
            hasSlope = true;
            EXPECT_LT(v.normal.z, 0) << "the slope faces a rider coming from -Z";
        }
    EXPECT_TRUE(hasSlope);

    // Quarter loop: from the bottom towards +Z and up; nothing behind the entry.
    Mesh quarter = Primitives::TorusSegment(4, 0.5f, 90, 32, 8);
    // The ring's centre is the origin, so the tube's underside at the entry is at -(4 + 0.5).
    // After 90 degrees it points straight up at z = 4, its outer side at 4.5, and ends level with
    // the centre, which is why y stays below 0.51.
    EXPECT_NEAR(quarter.bounds().min.y, -4.5f, 1e-3f);
    EXPECT_NEAR(quarter.bounds().max.z, 4.5f, 1e-3f);
    EXPECT_NEAR(quarter.bounds().min.z, 0, 1e-3f);
    EXPECT_LT(quarter.bounds().max.y, 0.51f);
}

TEST(PrimitivesTest, AnOpenBoxHasOnlyTheFacesAskedFor) {
    Mesh kerb = Primitives::Box({1, 2, 4}, BoxTop | BoxLeft | BoxRight);
    // Three faces of four vertices and two triangles each. Faces share no vertices, since each
    // needs its own normal.
    EXPECT_EQ(kerb.vertices().size(), 12u);
    EXPECT_EQ(kerb.triangleCount(), 6u);
    for (const MeshVertex& v : kerb.vertices()) {
        EXPECT_EQ(v.normal.z, 0) << "no end faces";
        EXPECT_GE(v.normal.y, 0) << "no bottom";
    }
    // The ends are missing, but the top and sides still reach z = 2.
    EXPECT_NEAR(kerb.bounds().max.z, 2, 1e-6f) << "the open box keeps its size";
    EXPECT_EQ(Primitives::Box({1, 1, 1}, 0).triangleCount(), 0u);
}

TEST(PrimitivesTest, DegenerateArgumentsStillGiveUsableShapes) {
    // A positive volume shows that the argument was brought into range and the shape neither
    // collapsed nor turned inside out.
    EXPECT_GT(SignedVolume(Primitives::Cylinder(1, 1, 0)), 0) << "segments clamp to 3";
    EXPECT_GT(SignedVolume(Primitives::Sphere(-1, 1, 1)), 0) << "a negative radius is its size";
    EXPECT_GT(SignedVolume(Primitives::Capsule(0.5f, 0.2f)), 0) << "too short: a sphere";
    EXPECT_GT(SignedVolume(Primitives::TorusSegment(1, 0.2f, 0)), 0) << "arc clamps to 1 degree";
}

TEST(MeshTest, RefusesIndicesThatAreNotWholeTrianglesOrPointPastTheVertices) {
    std::vector<MeshVertex> three(3);
    EXPECT_THROW(Mesh("broken", three, {0, 1}), std::invalid_argument);
    // With three vertices the last valid index is 2, so 3 is the first one out of range.
    EXPECT_THROW(Mesh("broken", three, {0, 1, 3}), std::invalid_argument);
    EXPECT_NO_THROW(Mesh("fine", three, {0, 1, 2}));
}

TEST(MeshTest, AppendMovesPointsAndNormalsAndKeepsMirroredTrianglesFacingOut) {
    Mesh box = Primitives::Box();
    Mesh merged;
    merged.Append(box, glm::translate(Matrix4x4(1), Vector3(10, 0, 0)));
    // Non-uniform and mirrored: still closed, facing out, normals perpendicular to faces.
    merged.Append(box, glm::scale(Matrix4x4(1), Vector3(-2, 1, 4)));
    EXPECT_EQ(merged.triangleCount(), 2 * box.triangleCount());
    // The unit box adds 1 and the scaled one 2 * 1 * 4 = 8. If mirroring did not also reverse the
    // winding, the second would count as -8 and the sum would be -7.
    EXPECT_NEAR(SignedVolume(merged), 1 + 8, 1e-4f);
    EXPECT_NEAR(merged.bounds().max.x, 10.5f, 1e-5f);
    EXPECT_NEAR(merged.bounds().min.z, -2, 1e-5f);
    // Scaling changes the length of a normal, so Append has to bring it back to 1.
    for (const MeshVertex& v : merged.vertices()) EXPECT_NEAR(glm::length(v.normal), 1, 1e-5f);
}

TEST(BoundsTest, TransformedBoxHoldsEveryTransformedCorner) {
    Bounds b = Bounds::FromCenterSize({1, 2, 3}, {2, 4, 6});
    // Turning about a slanted axis leaves no edge along a world axis, so transforming only min and
    // max would not be enough.
    Matrix4x4 m = glm::rotate(glm::translate(Matrix4x4(1), Vector3(5, 0, 0)), 0.7f,
                              glm::normalize(Vector3(1, 1, 0)));
    Bounds t = b.Transformed(m);
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of corner choose max or min for x, y and z: corner 5 is max x, min y, max
        // z.
        Vector3 p((corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y,
                  (corner & 4) ? b.max.z : b.min.z);
        Vector3 moved(m * Vector4(p, 1));
        // The box is grown by a hair because some corners lie exactly on its faces, where rounding
        // could put them outside.
        EXPECT_TRUE(Bounds::FromCenterSize(t.center(), t.size() + Vector3(1e-4f)).Contains(moved));
    }
    EXPECT_TRUE(Bounds{}.isEmpty());
    // An empty box has to stay empty: transformed like any other it could become a real region.
    EXPECT_TRUE(Bounds{}.Transformed(m).isEmpty());
    EXPECT_FALSE(Bounds{}.Intersects(b));
    // b spans 0 to (2, 4, 6). The first box is centred on its far corner and overlaps it by half a
    // unit on each axis; the second starts at 8.5 and is clear of it.
    EXPECT_TRUE(b.Intersects(Bounds::FromCenterSize({2, 4, 6}, {1, 1, 1})));
    EXPECT_FALSE(b.Intersects(Bounds::FromCenterSize({9, 9, 9}, {1, 1, 1})));
}

}  // namespace
}  // namespace engine
