#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/level/IPickable.h"

namespace engine {
class AudioSource;
class Collider;
class GameObject;
}  // namespace engine

// A coin: picked up by the bike, pulled in by its magnet, counted into the run's coins.
class PickupCoin : public engine::Component, public IPickable {
public:
    bool magnetMove = false;
    float magnetMoveSpeed = 0;  // read from the settings at start
    engine::Ref<engine::AudioSource> source;
    engine::Ref<engine::GameObject> gfx;
    PickableType type = PickableType::Coin;

    void Process() override;
    void DisableCoin();
    // One unit above the ground below the coin, along its up direction.
    void AlignToGround();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
