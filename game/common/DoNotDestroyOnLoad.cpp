/*
 * Passes its object to the engine's DontDestroyOnLoad on waking.
 */
#include "game/common/DoNotDestroyOnLoad.h"

#include "engine/core/GameObject.h"

void DoNotDestroyOnLoad::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}
