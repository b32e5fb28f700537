/*
 * Restarts its countdown at each hand-out and, once the time left reaches zero, gives the object
 * back through ObjectPooler; an early DiscardToPool also ends the countdown.
 */
#include "game/common/GenericObject.h"

#include "engine/core/Time.h"
#include "game/common/ObjectPooler.h"

using namespace engine;

namespace MyPooler {

void GenericObject::OnRequestedFromPool() {
    isActive = true;
    timeToDestroy = defTimerToDestroy;
}

void GenericObject::Update() {
    if (!isActive) return;
    timeToDestroy -= Time::deltaTime();
    if (timeToDestroy <= 0) DiscardToPool();
}

void GenericObject::DiscardToPool() {
    ObjectPooler::Instance().ReturnToPool(poolTag, gameObject());
    isActive = false;
}

}  // namespace MyPooler
