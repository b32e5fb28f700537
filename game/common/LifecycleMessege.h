#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// Turns its object's life-cycle moments into events that content or code can listen to,
// with delayed variants after each enabling and after start.
class LifecycleMessege : public engine::Component {
public:
    struct Events {
        engine::Event<> onEnable;
        engine::Event<> onDisable;
        engine::Event<> onStart;
        engine::Event<> onDestroy;
    };
    struct DelayedEvent {
        float delay = 0;  // seconds of scaled time
        engine::Event<> delayedEvent;
    };

    Events events;
    DelayedEvent delayedOnEnable;  // dropped when the object is disabled during the wait
    DelayedEvent delayedOnStart;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Routine C_Fire(DelayedEvent& delayed);
};
