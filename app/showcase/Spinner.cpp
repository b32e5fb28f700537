/*
 * Turns its object about its own local axis at a frame-rate independent speed.
 */
#include "app/showcase/Spinner.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace showcase {

void Spinner::Update() {
    transform().Rotate(axis_, degreesPerSecond_ * engine::Time::deltaTime(), engine::Space::Self);
}

}  // namespace showcase
