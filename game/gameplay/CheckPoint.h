#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

// A respawn marker on a trigger volume: the player's bike passing it makes spawnPoint the
// place it is put back after a death or a reset, with a burst of particles and a chime.
class CheckPoint : public engine::Component {
public:
    engine::Ref<engine::Transform> spawnPoint;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool warnedNoSpawnPoint_ = false;
};
