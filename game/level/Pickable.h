#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/level/IPickable.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

// A pickable whose kind is chosen in content. It reports its pick-ups like the others but
// processes none of them: it only logs that it does not.
class Pickable : public engine::Component, public IPickable {
public:
    PickableType type = PickableType::Coin;
    engine::Ref<engine::GameObject> gfx;  // optional
    engine::Ref<engine::Collider> m_collider;
    bool maganetMove = false;  // only a coin flies

    void Process() override;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
