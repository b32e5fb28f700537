#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// How a curve moves between its keys. Smooth passes through every key with a monotone
// cubic: it never overshoots a key and comes to rest (eases in and out) at every key where
// the motion turns back, so poses carry weight and follow-through is a key of its own.
enum class Interpolation { Smooth, Linear, Step };

struct Keyframe {
    float time = 0;  // seconds
    Vector3 value{0, 0, 0};
};

// Three values keyed over a clip's time: a position offset, Euler angles or a scale.
class KeyframeCurve {
public:
    // Keys strictly increasing in time within 0..length; a looping curve wraps from its last
    // key back to its first, so it has no key at length itself. Throws std::invalid_argument
    // saying what is wrong otherwise.
    KeyframeCurve(std::vector<Keyframe> keys, Interpolation interpolation, bool loop, float length);

    // The value at a clip time in seconds: wrapped into the loop, or held before the first
    // and after the last key.
    Vector3 Evaluate(float time) const;

    // The same timing with every value passed through map (a mirrored clip's curves).
    KeyframeCurve Mapped(const std::function<Vector3(const Vector3&)>& map) const;

private:
    // The neighbour keys of i with their times shifted across the loop seam when wrapped.
    Keyframe Previous(std::size_t i) const;
    Keyframe Next(std::size_t i) const;
    Vector3 Segment(const Keyframe& a, const Vector3& ta, const Keyframe& b, const Vector3& tb,
                    float time) const;

    std::vector<Keyframe> keys_;
    std::vector<Vector3> tangents_;  // value per second at each key
    Interpolation interpolation_;
    bool loop_;
    float length_;
};

}  // namespace engine
