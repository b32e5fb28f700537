#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

namespace detail {
struct BodyRecord;
class WorldImpl;
}  // namespace detail

// A body the physics world moves. Its colliders are those on its object and on
// descendants up to the next body. Writing its object's position or rotation moves the
// body at once (velocities stay as they are); after each fixed step the world writes the
// simulated pose back to the object.
//
// Every value taken from outside is checked: a force, velocity or position that is not
// finite, a mass that is not positive, a negative drag is refused with a log line and
// never reaches the simulation.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    // Stored and read back exactly.
    float mass() const { return mass_; }
    void SetMass(float mass);
    // Per step of h seconds the velocity is divided by (1 + drag·h) before this step's
    // forces act; angular drag does the same for the angular velocity.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);

    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation interpolation);
    // A body at rest falls asleep and costs nothing until something touches it; a vehicle
    // that must answer its controls at rest turns sleeping off.
    bool sleepingAllowed() const { return sleepingAllowed_; }
    void SetSleepingAllowed(bool allowed);
    bool IsSleeping() const;
    void WakeUp();

    // The pose of the body's object as the simulation has it (the object's transform
    // may show an interpolated pose between steps).
    Vector3 position() const;
    Quaternion rotation() const;
    // Teleports body and object together.
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    // A kinematic body sweeps there during the next step, pushing what it meets; a
    // dynamic body is teleported.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // World space; angular velocity in radians per second about world axes.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);
    // The velocity of a point fixed to the body, in world space.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // In the object's own space; computed from the colliders (uniform density) unless set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& localPoint);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // The diagonal inertia tensor in the body's principal axes, for its mass.
    Vector3 inertiaTensor() const;
    void SetInertiaTensor(const Vector3& inertia);
    void ResetInertiaTensor();

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    // Pushes the body away from centre, lifted by upwardsModifier (the centre is taken
    // that far lower for the direction). The force falls off linearly from full at the
    // centre to none at radius, measured to the centre of mass; a radius of 0 gives full
    // force at any distance.
    void AddExplosionForce(float force, const Vector3& centre, float radius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class detail::WorldImpl;
    bool Accept(const char* what, const Vector3& value) const;
    bool Accept(const char* what, const Quaternion& value) const;
    void Changed();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool sleepingAllowed_ = true;
    bool destroying_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    std::optional<Vector3> centerOfMass_;
    std::optional<Vector3> inertiaTensor_;
    // Kept while the body is out of the world (its object inactive), so it comes back
    // moving as it left.
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
    detail::BodyRecord* record_ = nullptr;  // set while the body is in the world
};

}  // namespace engine
