#pragma once

#include "engine/core/Ref.h"
#include "game/level/PickupItem.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

// A nitrous bottle: counted, hidden and back 3 s later (it adds no nitrous by itself).
class PickupBoosterBottle : public PickupItem {
public:
    PickupBoosterBottle() : PickupItem(PickableType::BoosterBottle) {}
    engine::Ref<engine::Collider> m_Collider;  // found at start
    engine::Ref<engine::GameObject> gfx;       // optional

    void Start() override;
    void Process() override;
};
