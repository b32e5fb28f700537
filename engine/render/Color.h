#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// Colours are red, green, blue and alpha, 0..1, as a designer picks them (sRGB); the
// renderer converts to linear light where it does its sums.
using Color = Vector4;

namespace Colors {

inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color clear{0, 0, 0, 0};

// 0xRRGGBB, as colour pickers write it.
constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
    return Color(float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f,
                 float(rgb & 0xff) / 255.0f, alpha);
}

// sRGB to linear light, per channel (alpha is not a colour and stays).
Vector3 Linear(const Color& color);

}  // namespace Colors
}  // namespace engine
