#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody;
namespace detail {
class WorldImpl;
}

// The simulated world of the running engine: gravity, the layer collision matrix, the kill
// height, and the fixed step with its reports. Queries are in Physics.
//
// A step (once per engine fixed step, after FixedUpdate): transforms that code moved are
// taken over (bodies teleport, static colliders follow), the world advances by exactly
// the fixed step with no substeps, the poses are written back to the objects, and then,
// outside the simulation, trigger reports, collision reports, kill-height reports and
// onPostStep are delivered in that order.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running engine's world, or nullptr when no PhysicsSystem was added.
    static PhysicsWorld* Current();

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);

    // Layers 0..31; each pair collides unless told otherwise. Applies to contacts, trigger
    // reports and (through their masks) queries.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // A dynamic body whose centre of mass goes below this height is reported once through
    // onBelowKillHeight (and the log) until it comes back above. The report changes
    // nothing: the game decides what a fall means.
    float killHeight() const;
    void SetKillHeight(float height);
    Event<Rigidbody&> onBelowKillHeight;

    // Raised inside the simulation step, before it integrates, with the step length: the
    // place to apply forces, impulses and velocities exactly once per step from the
    // simulation's own state (a vehicle's suspension). Listeners may read bodies, run
    // queries and push bodies; they must not move, create or destroy objects.
    Event<float> onPreStep;
    // Raised after every report of the step was delivered.
    Event<float> onPostStep;

    // One fixed step of dt seconds (the PhysicsSystem calls this).
    void Step(float dt);
    // Takes over transforms written since the last step now rather than at the next
    // step, so that queries see them.
    void SyncTransforms();
    bool isStepping() const;
    long stepCount() const;

    // Used by the PhysicsSystem between steps: the objects of interpolated bodies show
    // either their simulated pose or one between the last two steps (alpha 0..1).
    void ShowSimulatedPoses();
    void ShowInterpolatedPoses(float alpha);

    detail::WorldImpl& impl() const { return *impl_; }

private:
    std::unique_ptr<detail::WorldImpl> impl_;
};

}  // namespace engine
