#pragma once

#include "game/level/PickupItem.h"

// A magnet: counted; the controller adds its magnet time.
class PickupMagnet : public PickupItem {
public:
    PickupMagnet() : PickupItem(PickableType::Maganet) {}
    void Process() override;
};
