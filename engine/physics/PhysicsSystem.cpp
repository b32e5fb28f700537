#include "engine/physics/PhysicsSystem.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

void PhysicsSystem::BeginFrame() {
    // The engine adds this frame's scaled time to its accumulator right after this phase;
    // doing the same here tells whether fixed steps are coming.
    accumulator_ += Time::deltaTime();
    stepsThisFrame_ = 0;
    world_.SyncTransforms();
    const double step = Time::fixedDeltaTime();
    if (accumulator_ >= step)
        world_.ShowSimulatedPoses();  // FixedUpdate reads the simulated pose
    else
        world_.ShowInterpolatedPoses(float(accumulator_ / step));
}

void PhysicsSystem::PhysicsStep(float dt) {
    world_.Step(dt);
    const double step = dt;
    accumulator_ -= step;
    ++stepsThisFrame_;
    const bool last = accumulator_ < step || stepsThisFrame_ >= Engine::maxFixedStepsPerFrame;
    if (!last) return;
    if (accumulator_ >= step) accumulator_ = std::fmod(accumulator_, step);
    world_.ShowInterpolatedPoses(float(accumulator_ / step));
}

}  // namespace engine
