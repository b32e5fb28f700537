/*
 * Generates meshes for simple solids and a flat grid from a few dimensions. Each shape computes
 * points, normals and UVs, adds them to a local Builder, joins them by index into triangles, and
 * ends with Build, which hands the arrays to Mesh for its index checks. Sphere and Capsule only
 * describe rows of angles and share Revolution for the rest. Vertices have to be added before the
 * triangles that name them, because the winding is worked out from their stored positions and
 * normals.
 */
#include "engine/geometry/Primitives.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Collects vertices and triangles. Each triangle is turned to face the way its corners'
// normals point, so the builders below only place points and never track winding.
class Builder {
public:
    // The normal may have any length except zero, since it is normalized here. The returned index
    // is what Triangle and Quad expect.
    std::uint32_t Vertex(const Vector3& position, const Vector3& normal, const Vector2& uv) {
        vertices_.push_back({position, glm::normalize(normal), uv});
        return static_cast<std::uint32_t>(vertices_.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const MeshVertex &va = vertices_[a], &vb = vertices_[b], &vc = vertices_[c];
        // The length of this cross product is twice the triangle's area, so the squared limit of
        // 1e-14 below drops areas under about 5e-8.
        Vector3 face = glm::cross(vb.position - va.position, vc.position - va.position);
        // The poles of a sphere leave zero-area triangles behind; they draw nothing.
        if (glm::dot(face, face) < 1e-14f) return;
        // For corners (0,0,0), (1,0,0), (1,0,1) with normals up, the cross product is (0,-1,0) and
        // the dot product -3, so b and c trade places.
        if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
        indices_.insert(indices_.end(), {a, b, c});
    }
    // Corners in order around the quad.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        // The halves are tested separately. Where a and b meet at a sphere's top pole, the first
        // triangle is dropped and the second still fills the gap.
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat face from four corners in order around it.
    void Face(const Vector3 (&p)[4], const Vector3& normal) {
        const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        std::uint32_t i[4];
        for (int k = 0; k < 4; ++k) i[k] = Vertex(p[k], normal, uv[k]);
        Quad(i[0], i[1], i[2], i[3]);
    }
    // A grid of (rows + 1) x (columns + 1) vertices, already added row by row from first.
    void Grid(std::uint32_t first, int rows, int columns) {
        // One row holds columns + 1 vertices, so with 2 columns at(1, 2) is first + 5. Round
        // shapes use the extra column to repeat the seam's position with its texture coordinate at
        // 1 instead of 0.
        auto at = [&](int r, int c) { return first + std::uint32_t(r * (columns + 1) + c); };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                Quad(at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c));
    }
    // A flat disc closing a ring of points (a cylinder cap, the end of a torus segment).
    void Disc(const std::vector<Vector3>& ring, const Vector3& center, const Vector3& normal,
              const Vector3& uAxis, const Vector3& vAxis, float radius) {
        auto planar = [&](const Vector3& p) {
            // Dividing by the diameter puts the rim 0.5 from the middle: with radius 2, a point 2
            // along uAxis gets u = 1.
            Vector3 d = (p - center) / (2 * radius);
            return Vector2(0.5f + glm::dot(d, uAxis), 0.5f + glm::dot(d, vAxis));
        };
        std::uint32_t middle = Vertex(center, normal, {0.5f, 0.5f});
        std::uint32_t first = std::uint32_t(vertices_.size());
        // The rim gets vertices of its own, because the cap's flat normal differs from the one on
        // the wall at the same place.
        for (const Vector3& p : ring) Vertex(p, normal, planar(p));
        // The fan doesn't wrap round, so the ring has to end with a repeat of its first point or
        // one wedge would stay open.
        for (std::size_t k = 0; k + 1 < ring.size(); ++k)
            Triangle(middle, first + std::uint32_t(k), first + std::uint32_t(k + 1));
    }
    // Moves the arrays out, so call it once, as the last step.
    Mesh Build(std::string name) {
        return Mesh(std::move(name), std::move(vertices_), std::move(indices_));
    }

    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

// Rows of a surface of revolution about Y: each row is a polar angle (0 at the top) and a
// height offset; a capsule repeats its equator with two offsets.
struct Row {
    float theta;
    float yOffset;
};

// Rows run from top to bottom and there must be at least one, as the first and last set the height
// that v is measured over. A capsule of radius 0.5 and height 2 has offsets 0.5 and -0.5, so
// totalHeight is 2 and its upper equator, at y = 0.5, gets v = 0.75.
Mesh Revolution(std::string name, float radius, int segments, const std::vector<Row>& rows) {
    Builder b;
    std::uint32_t first = 0;
    float totalHeight = 2 * radius + rows.front().yOffset - rows.back().yOffset;
    for (const Row& row : rows) {
        for (int s = 0; s <= segments; ++s) {
            float phi = 2 * kPi * float(s) / float(segments);
            Vector3 n(std::sin(row.theta) * std::cos(phi), std::cos(row.theta),
                      std::sin(row.theta) * std::sin(phi));
            Vector3 p = n * radius + Vector3(0, row.yOffset, 0);
            float v = (p.y - (rows.back().yOffset - radius)) / totalHeight;
            b.Vertex(p, n, {float(s) / float(segments), v});
        }
    }
    b.Grid(first, int(rows.size()) - 1, segments);
    return b.Build(std::move(name));
}

}  // namespace

Mesh Primitives::Box(const Vector3& size, unsigned faces) {
    Vector3 h = glm::abs(size) * 0.5f;
    Builder b;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            // Matches the BoxFaces bits: axis 2 with a positive sign gives 1 << 5 = 32, BoxFront.
            // Reordering that enum would break this.
            unsigned face = 1u << (axis * 2 + (sign > 0 ? 1 : 0));
            if (!(faces & face)) continue;
            Vector3 n(0), u(0), v(0);
            n[axis] = sign;
            // The two axes left over span the face: for Y, u runs along Z and v along X.
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            Vector3 c = n * h, du = u * h, dv = v * h;
            b.Face({c - du - dv, c + du - dv, c + du + dv, c - du + dv}, n);
        }
    }
    return b.Build("Box");
}

Mesh Primitives::Ramp(const Vector3& size) {
    Vector3 h = glm::abs(size) * 0.5f;
    Builder b;
    // Bottom, the high end and the slope.
    b.Face({{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}}, -Vec3::up);
    b.Face({{-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}}, Vec3::forward);
    // The slope rises along (0, 2h.y, 2h.z), and this vector's dot product with it is zero. A unit
    // cube's ramp gets about (0, 0.707, -0.707).
    Vector3 slopeNormal = glm::normalize(Vector3(0, 2 * h.z, -2 * h.y));
    b.Face({{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}}, slopeNormal);
    // The two triangular sides.
    for (float sign : {-1.0f, 1.0f}) {
        Vector3 n(sign, 0, 0);
        std::uint32_t low = b.Vertex({sign * h.x, -h.y, -h.z}, n, {0, 0});
        std::uint32_t foot = b.Vertex({sign * h.x, -h.y, h.z}, n, {1, 0});
        std::uint32_t top = b.Vertex({sign * h.x, h.y, h.z}, n, {1, 1});
        // Both sides pass the same order; Triangle swaps the corners of the +X one.
        b.Triangle(low, foot, top);
    }
    return b.Build("Ramp");
}

Mesh Primitives::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    float r = std::abs(radius), hy = std::abs(height) * 0.5f;
    Builder b;
    // The wall's points are kept, closing repeat included, so that the caps meet it exactly.
    std::vector<Vector3> top, bottom;
    std::uint32_t first = std::uint32_t(b.vertices_.size());
    for (int row = 0; row < 2; ++row) {
        float y = row == 0 ? hy : -hy;
        for (int s = 0; s <= segments; ++s) {
            float phi = 2 * kPi * float(s) / float(segments);
            Vector3 n(std::cos(phi), 0, std::sin(phi));
            Vector3 p = n * r + Vector3(0, y, 0);
            b.Vertex(p, n, {float(s) / float(segments), row == 0 ? 1.0f : 0.0f});
            (row == 0 ? top : bottom).push_back(p);
        }
    }
    b.Grid(first, 1, segments);
    b.Disc(top, {0, hy, 0}, Vec3::up, Vec3::right, Vec3::forward, r);
    b.Disc(bottom, {0, -hy, 0}, -Vec3::up, Vec3::right, Vec3::forward, r);
    return b.Build("Cylinder");
}

Mesh Primitives::TorusSegment(float radius, float tubeRadius, float arcDegrees, int segments,
                              int sides, float lateralOffset) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    float arc = std::clamp(std::abs(arcDegrees), 1.0f, 360.0f) * Math::Deg2Rad;
    float R = std::abs(radius), r = std::abs(tubeRadius);
    // The tolerance absorbs rounding in the degree conversion. A full turn with a lateral offset
    // doesn't meet itself, so it still gets caps.
    bool closed = arc >= 2 * kPi - 1e-4f && lateralOffset == 0;
    Builder b;

    struct Frame {
        Vector3 center, tangent, normal, binormal;
    };
    auto frameAt = [&](float t) {
        float theta = t * arc;
        Frame f;
        f.center = {lateralOffset * t, -R * std::cos(theta), R * std::sin(theta)};
        // The derivative of center by theta. The arc is at least one degree, so the division is
        // never by zero.
        f.tangent =
            glm::normalize(Vector3(lateralOffset / arc, R * std::sin(theta), R * std::cos(theta)));
        // Points away from the X axis and is at right angles to the tangent, so with the binormal
        // it spans the plane the ring lies in.
        f.normal = {0, -std::cos(theta), std::sin(theta)};
        f.binormal = glm::normalize(glm::cross(f.tangent, f.normal));
        return f;
    };
    auto ringAt = [&](const Frame& f) {
        std::vector<Vector3> ring;
        for (int k = 0; k <= sides; ++k) {
            float v = 2 * kPi * float(k) / float(sides);
            ring.push_back(f.center + r * (std::cos(v) * f.normal + std::sin(v) * f.binormal));
        }
        return ring;
    };

    std::uint32_t first = std::uint32_t(b.vertices_.size());
    for (int s = 0; s <= segments; ++s) {
        float t = float(s) / float(segments);
        Frame f = frameAt(t);
        std::vector<Vector3> ring = ringAt(f);
        for (int k = 0; k <= sides; ++k)
            b.Vertex(ring[std::size_t(k)], glm::normalize(ring[std::size_t(k)] - f.center),
                     {t, float(k) / float(sides)});
    }
    b.Grid(first, segments, sides);
    if (!closed) {
        Frame start = frameAt(0), end = frameAt(1);
        b.Disc(ringAt(start), start.center, -start.tangent, start.normal, start.binormal, r);
        b.Disc(ringAt(end), end.center, end.tangent, end.normal, end.binormal, r);
    }
    return b.Build("TorusSegment");
}

Mesh Primitives::Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    // Rounded down to an even count, 13 to 12 for example, so that a row falls exactly on the
    // equator, where the hemispheres split.
    rings = std::max(rings / 2 * 2, 2);
    float r = std::abs(radius);
    // A height below twice the radius gives 0, which leaves a plain sphere.
    float half = std::max(std::abs(height) * 0.5f - r, 0.0f);
    std::vector<Row> rows;
    for (int i = 0; i <= rings / 2; ++i) rows.push_back({kPi * float(i) / float(rings), half});
    // Starts at the equator again with the lower offset; the grid strip between the two equator
    // rows becomes the straight wall.
    for (int i = rings / 2; i <= rings; ++i) rows.push_back({kPi * float(i) / float(rings), -half});
    return Revolution("Capsule", r, segments, rows);
}

Mesh Primitives::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<Row> rows;
    // Both poles are included, so the minimum of 2 rings gives pole, equator, pole.
    for (int i = 0; i <= rings; ++i) rows.push_back({kPi * float(i) / float(rings), 0});
    return Revolution("Sphere", std::abs(radius), segments, rows);
}

Mesh Primitives::Plane(float width, float depth, int subdivisions) {
    int n = std::max(subdivisions, 1);
    Builder b;
    for (int row = 0; row <= n; ++row) {
        for (int col = 0; col <= n; ++col) {
            // Spans -0.5 to 0.5 of each side around the origin. With n = 2 that makes 9 vertices
            // and 8 triangles.
            float u = float(col) / float(n), v = float(row) / float(n);
            b.Vertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vec3::up, {u, v});
        }
    }
    b.Grid(0, n, n);
    return b.Build("Plane");
}

// Takes the mesh by value, so a freshly built one is moved in without copying its arrays.
std::shared_ptr<const Mesh> Primitives::Shared(Mesh mesh) {
    return std::make_shared<const Mesh>(std::move(mesh));
}

}  // namespace engine
