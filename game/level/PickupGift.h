#pragma once

#include "game/level/PickupItem.h"

// A gift box: counted (the result panels pay for it), then gone.
class PickupGift : public PickupItem {
public:
    PickupGift() : PickupItem(PickableType::Gift) {}
    void Process() override;
};
