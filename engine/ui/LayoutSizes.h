#pragma once

namespace engine {

// How big an element wants to be along one axis: at least min, ideally preferred, and how
// eagerly it takes a share of space left over (flexible, a weight; 0 takes none).
struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

}  // namespace engine
