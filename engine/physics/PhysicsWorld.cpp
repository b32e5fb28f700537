/*
 * The public face of the simulated world: it checks what callers pass in and hands the work to the
 * WorldImpl it owns. Bad values are logged and dropped before they reach the simulation, leaving
 * the previous setting in force. Current finds the world through the engine's PhysicsSystem, which
 * owns it.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {
namespace {

bool ValidLayers(const char* call, int a, int b) {
    if (detail::LayerMatrix::Valid(a) && detail::LayerMatrix::Valid(b)) return true;
    Log::Error(std::string("PhysicsWorld.") + call + ": layers are 0..31, not " +
               std::to_string(a) + " and " + std::to_string(b));
    return false;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<detail::WorldImpl>(*this)) {}
// Defined here because unique_ptr needs the complete WorldImpl to delete it, and the header only
// declares that class.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() {
    // Tested before Engine::Current, so colliders and queries may ask for the world when no engine
    // exists.
    if (!Engine::Exists()) return nullptr;
    PhysicsSystem* system = Engine::Current().GetSystem<PhysicsSystem>();
    return system ? &system->world() : nullptr;
}

Vector3 PhysicsWorld::gravity() const {
    return impl_->gravity();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    if (!detail::IsFinite(gravity)) {
        Log::Error("PhysicsWorld.SetGravity: gravity must be finite");
        return;
    }
    impl_->SetGravity(gravity);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The matrix stores which layers collide, so the flag is inverted here and again when read
    // back.
    if (ValidLayers("IgnoreLayerCollision", layerA, layerB))
        impl_->SetLayersCollide(layerA, layerB, !ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // Invalid layers are logged and read as not ignored.
    return ValidLayers("GetIgnoreLayerCollision", layerA, layerB) &&
           !impl_->layers().Collide(layerA, layerB);
}

float PhysicsWorld::killHeight() const {
    return impl_->killHeight();
}

void PhysicsWorld::SetKillHeight(float height) {
    // Only NaN is refused, because every comparison with it is false; infinite heights are
    // accepted.
    if (std::isnan(height)) {
        Log::Error("PhysicsWorld.SetKillHeight: the height is not a number");
        return;
    }
    impl_->SetKillHeight(height);
}

void PhysicsWorld::Step(float dt) {
    impl_->Step(dt);
}

void PhysicsWorld::SyncTransforms() {
    // Does nothing during a step, so a listener of onPreStep cannot pull scene transforms into a
    // running simulation.
    if (!impl_->stepping()) impl_->SyncFromScene();
}

bool PhysicsWorld::isStepping() const {
    return impl_->stepping();
}

long PhysicsWorld::stepCount() const {
    return impl_->stepCount();
}

void PhysicsWorld::ShowSimulatedPoses() {
    impl_->ShowSimulatedPoses();
}

void PhysicsWorld::ShowInterpolatedPoses(float alpha) {
    impl_->ShowInterpolatedPoses(alpha);
}

}  // namespace engine
