#pragma once

namespace engine {

// Where content sits in its rectangle: text in its label, children in a layout group.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 left, 0.5 centre, 1 right.
inline float HorizontalFraction(TextAnchor a) {
    return float(int(a) % 3) * 0.5f;
}
// 0 top, 0.5 middle, 1 bottom (measured downwards, as text and lists run).
inline float VerticalFraction(TextAnchor a) {
    return float(int(a) / 3) * 0.5f;
}

}  // namespace engine
