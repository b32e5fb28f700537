/*
 * Raises the matching event straight from each callback; OnEnable and Start also start a routine
 * that waits out its delay before raising the delayed event.
 */
#include "game/common/LifecycleMessege.h"

using namespace engine;

void LifecycleMessege::OnEnable() {
    events.onEnable.Invoke();
    StartRoutine(C_Fire(delayedOnEnable));
}

void LifecycleMessege::OnDisable() {
    events.onDisable.Invoke();
}

void LifecycleMessege::Start() {
    events.onStart.Invoke();
    StartRoutine(C_Fire(delayedOnStart));
}

void LifecycleMessege::OnDestroy() {
    events.onDestroy.Invoke();
}

Routine LifecycleMessege::C_Fire(DelayedEvent& delayed) {
    co_await WaitForSeconds(delayed.delay);
    delayed.delayedEvent.Invoke();
}
