#pragma once

#include "engine/core/Math.h"

namespace engine {

class Transform;

// A 2D affine map (x' = a x + c y + tx, y' = b x + d y + ty): how a UI element's local
// units land on screen pixels. The UI keeps these per element instead of asking the
// Transform, which would walk up the hierarchy for every corner of every quad.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D Translation(const Vector2& t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2D Scale(const Vector2& s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // A transform's local pose seen from the front: its rotation projected onto the screen
    // plane (a turn about Y narrows the element, as a card flip does), its x/y scale and
    // its x/y position.
    static Affine2D FromLocalPose(const Transform& transform);

    Vector2 Apply(const Vector2& p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    Vector2 ApplyVector(const Vector2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // This map after other: (this * other)(p) = this(other(p)).
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    // False for a map that flattens everything onto a line (a scale of 0).
    bool Invertible() const;
    // The inverse; only meaningful when Invertible().
    Affine2D Inverse() const;
    bool operator==(const Affine2D&) const = default;
    // Only a scale and a translation: rectangles stay rectangles on screen.
    bool AxisAligned() const { return b == 0 && c == 0; }
};

}  // namespace engine
