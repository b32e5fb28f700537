/*
 * Turns sRGB channels into linear light: 0.5 becomes about 0.214, and negative values stay on the
 * straight segment, away from pow.
 */
#include "engine/render/Color.h"

#include <cmath>

namespace engine::Colors {

Vector3 Linear(const Color& c) {
    auto channel = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

}  // namespace engine::Colors
