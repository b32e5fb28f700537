#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/common/IPooledObject.h"

namespace MyPooler {

// A pooled object that sends itself back to its pool a set time after each hand-out.
class GenericObject : public engine::Component, public IPooledObject {
public:
    float defTimerToDestroy = 3;  // lifetime after each hand-out, seconds of scaled time
    float timeToDestroy = 3;      // time left
    std::string poolTag;
    bool isActive = false;  // handed out

    void OnRequestedFromPool() override;
    void DiscardToPool() override;
    void Update() override;
};

}  // namespace MyPooler
