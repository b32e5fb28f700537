#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/level/IPickable.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

// A bottle, a gift or a magnet: picked up by the bike's body (the magnet ignores them) and
// counted. Each kind has its counter, its sound and what happens to it afterwards.
class PickupItem : public engine::Component, public IPickable {
public:
    void OnTriggerEnter(engine::Collider& other) override;

    PickableType type;

protected:
    explicit PickupItem(PickableType kind) : type(kind) {}
};
