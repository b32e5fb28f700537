/*
 * Turns an object at a speed independent of the frame rate.
 */
#include "game/level/Spinner.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Spinner::Update() {
    transform().Rotate(axis_, degreesPerSecond_ * engine::Time::deltaTime(), engine::Space::Self);
}
