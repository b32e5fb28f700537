#pragma once

#include <array>
#include <cstdint>

#include "engine/physics/PhysicsTypes.h"

namespace engine::detail {

// Which layers collide with which: symmetric, everything with everything at first.
class LayerMatrix {
public:
    LayerMatrix() { rows_.fill(AllLayers); }

    static bool Valid(int layer) { return layer >= 0 && layer < LayerCount; }
    static std::uint32_t Bit(int layer) { return 1u << unsigned(layer); }

    bool Collide(int a, int b) const { return (rows_[std::size_t(a)] & Bit(b)) != 0; }
    void Set(int a, int b, bool collide) {
        if (collide) {
            rows_[std::size_t(a)] |= Bit(b);
            rows_[std::size_t(b)] |= Bit(a);
        } else {
            rows_[std::size_t(a)] &= ~Bit(b);
            rows_[std::size_t(b)] &= ~Bit(a);
        }
    }
    // The layers that layer collides with.
    std::uint32_t Row(int layer) const { return rows_[std::size_t(layer)]; }

private:
    std::array<std::uint32_t, LayerCount> rows_;
};

}  // namespace engine::detail
