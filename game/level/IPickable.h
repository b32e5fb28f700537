#pragma once

#include <cstdint>

// Every collectible of a course. A pickable never acts on its own when the bike touches it:
// it raises the controller's onPickablePickedUp with itself and its kind, and the
// controller calls Process back, which counts it, plays its sound and starts its effect.
class IPickable {
public:
    enum class PickableType : std::int32_t {
        Coin = 0,
        BoosterBottle = 1,
        Maganet = 2,
        Gift = 3,
        CheckPoint = 4,
    };

    virtual ~IPickable() = default;
    virtual void Process() = 0;
};

using PickableType = IPickable::PickableType;
