/*
 * Holds a body's settings and passes reads, writes and forces on to the Bullet body while record_
 * is set. A setter checks its value, stores it and, where the simulation has to hear of it, hands
 * the record to its world. Without a record, poses go to the transform, velocities wait in
 * velocity_ and angularVelocity_, and forces are dropped. Enabling the component asks the current
 * world to add the body; disabling or destroying it has the record's world remove it.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {
namespace {

using detail::IsFinite;
using detail::ToBt;
using detail::ToEngine;

std::string Describe(const Vector3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

// I·v in world space, from the body's principal inertia.
btVector3 WorldInertiaTimes(const btRigidBody& b, const btVector3& v) {
    const btMatrix3x3& r = b.getWorldTransform().getBasis();
    // The transpose takes v into the principal axes, where the inertia is diagonal and multiplies
    // axis by axis; r then turns the result back. With no rotation and inertia (1, 2, 3), v = (1,
    // 1, 1) gives (1, 2, 3).
    return r * (b.getLocalInertia() * (r.transpose() * v));
}

}  // namespace

Rigidbody::~Rigidbody() {
    // The record points back at this component, so a body still in the world has to leave it
    // before this memory goes.
    if (record_) record_->world->RemoveBody(*this);
}

// Callers test this before they store or apply anything, so a refused value leaves the body as it
// was.
bool Rigidbody::Accept(const char* what, const Vector3& value) const {
    if (IsFinite(value)) return true;
    Log::Error(std::string("Rigidbody.") + what + " on '" + gameObject().name() +
               "': refused a value that is not finite " + Describe(value));
    return false;
}

bool Rigidbody::Accept(const char* what, const Quaternion& value) const {
    // A zero quaternion has no direction to normalize. Others need not be of unit length to pass.
    if (IsFinite(value) && glm::length(value) > 0) return true;
    Log::Error(std::string("Rigidbody.") + what + " on '" + gameObject().name() +
               "': refused a rotation that is not finite or zero");
    return false;
}

void Rigidbody::Changed() {
    // Called after the field is stored, since the world gets only the record and no value. With no
    // record the field alone keeps the setting.
    if (record_) record_->world->BodyChanged(*record_);
}

// Properties -------------------------------------------------------------------------------

void Rigidbody::SetMass(float mass) {
    // NaN compares false with everything, so mass <= 0 alone would let it through.
    if (!std::isfinite(mass) || mass <= 0) {
        Log::Error("Rigidbody.SetMass on '" + gameObject().name() + "': refused " +
                   std::to_string(mass) + " (a mass must be positive)");
        return;
    }
    mass_ = mass;
    Changed();
}

void Rigidbody::SetDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0) {
        Log::Error("Rigidbody.SetDrag on '" + gameObject().name() + "': refused " +
                   std::to_string(drag) + " (drag must be 0 or more)");
        return;
    }
    // Unlike the mass, drag is only stored: the world is not told, so whatever applies it has to
    // read it from here.
    drag_ = drag;
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    if (!std::isfinite(angularDrag) || angularDrag < 0) {
        Log::Error("Rigidbody.SetAngularDrag on '" + gameObject().name() + "': refused " +
                   std::to_string(angularDrag) + " (drag must be 0 or more)");
        return;
    }
    angularDrag_ = angularDrag;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Repeating the current value must not report a reshaped body.
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (record_) record_->world->BodyReshaped(*record_);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    Changed();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    Changed();
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation interpolation) {
    interpolation_ = interpolation;
}

void Rigidbody::SetSleepingAllowed(bool allowed) {
    sleepingAllowed_ = allowed;
    Changed();
}

bool Rigidbody::IsSleeping() const {
    // False for a body out of the world and for one that is not dynamic. A body that Bullet merely
    // wants to put to sleep still counts as awake.
    return record_ && record_->dynamic() && record_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    // The argument makes Bullet activate kinematic bodies too; its idle timer restarts from zero.
    if (record_) record_->body->activate(true);
}

// Pose and motion ------------------------------------------------------------------------

Vector3 Rigidbody::position() const {
    if (!record_) return transform().position();
    // A transform written by code has to reach the body first, or the pose from before that write
    // would come back.
    record_->world->TakeOver(*record_);
    return ToEngine(record_->ObjectPose().getOrigin());
}

Quaternion Rigidbody::rotation() const {
    if (!record_) return transform().rotation();
    record_->world->TakeOver(*record_);
    return ToEngine(record_->ObjectPose().getRotation());
}

void Rigidbody::SetPosition(const Vector3& position) {
    if (!Accept("SetPosition", position)) return;
    // The transform is written first because TakeOver gets only the record and finds the new
    // position there.
    transform().SetPosition(position);
    if (record_) record_->world->TakeOver(*record_);
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    if (!Accept("SetRotation", rotation)) return;
    transform().SetRotation(rotation);
    if (record_) record_->world->TakeOver(*record_);
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (!Accept("MovePosition", position)) return;
    if (!record_ || !isKinematic_) return SetPosition(position);
    // Starting from a target already asked for lets the two Move calls combine: MovePosition to
    // (1, 0, 0) followed by MoveRotation keeps the origin (1, 0, 0) and replaces only the
    // rotation.
    btTransform target = record_->kinematicTarget.value_or(record_->ObjectPose());
    target.setOrigin(ToBt(position));
    record_->kinematicTarget = target;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!Accept("MoveRotation", rotation)) return;
    if (!record_ || !isKinematic_) return SetRotation(rotation);
    btTransform target = record_->kinematicTarget.value_or(record_->ObjectPose());
    target.setRotation(ToBt(glm::normalize(rotation)));
    record_->kinematicTarget = target;
}

Vector3 Rigidbody::velocity() const {
    // SetVelocity leaves velocity_ alone while there is a record, so the Bullet body is the one to
    // ask then.
    return record_ ? ToEngine(record_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!Accept("SetVelocity", velocity)) return;
    if (!record_) {
        velocity_ = velocity;
        return;
    }
    btRigidBody& b = *record_->body;
    // Bullet does not apply the linear factor to a velocity set directly. With a factor of (1, 0,
    // 1), a velocity of (3, 4, 5) is set as (3, 0, 5).
    b.setLinearVelocity(ToBt(velocity) * b.getLinearFactor());
    // Setting a velocity does not wake a Bullet body, and a sleeping one would not move with it.
    b.activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return record_ ? ToEngine(record_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (!Accept("SetAngularVelocity", angularVelocity)) return;
    if (!record_) {
        angularVelocity_ = angularVelocity;
        return;
    }
    btRigidBody& b = *record_->body;
    b.setAngularVelocity(ToBt(angularVelocity) * b.getAngularFactor());
    b.activate(true);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!Accept("GetPointVelocity", worldPoint)) return Vector3(0);
    if (!record_) return velocity_;
    const btRigidBody& b = *record_->body;
    // Bullet wants the offset from the centre of mass along world axes, so the point is shifted
    // but not rotated. The spin adds its cross product with that offset: (0, 0, 2) at offset (1,
    // 0, 0) adds (0, 2, 0).
    return ToEngine(
        b.getVelocityInLocalPoint(ToBt(worldPoint) - b.getWorldTransform().getOrigin()));
}

// Mass distribution ------------------------------------------------------------------------

Vector3 Rigidbody::centerOfMass() const {
    // comOffset has the centre in use, set or computed. Without a record only a set centre is
    // known, and the object's origin stands in for a computed one.
    if (record_) return ToEngine(record_->comOffset.getOrigin());
    return centerOfMass_.value_or(Vector3(0));
}

void Rigidbody::SetCenterOfMass(const Vector3& localPoint) {
    if (!Accept("SetCenterOfMass", localPoint)) return;
    centerOfMass_ = localPoint;
    // A new centre moves the Bullet body's frame and so the place of the child shapes in it, hence
    // a reshaped body and not just Changed.
    if (record_) record_->world->BodyReshaped(*record_);
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMass_.reset();
    if (record_) record_->world->BodyReshaped(*record_);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (!record_) return transform().TransformPoint(centerOfMass());
    return ToEngine(record_->body->getWorldTransform().getOrigin());
}

Vector3 Rigidbody::inertiaTensor() const {
    // A tensor that was set is returned as given and does not follow later calls to SetMass.
    if (inertiaTensor_) return *inertiaTensor_;
    // Inertia grows in proportion to mass: a unit inertia of (0.4, 0.4, 0.4) at mass 5 gives (2,
    // 2, 2). Without a record nothing has been computed, so the answer is zero.
    return record_ ? ToEngine(record_->unitInertia) * mass_ : Vector3(0);
}

void Rigidbody::SetInertiaTensor(const Vector3& inertia) {
    if (!Accept("SetInertiaTensor", inertia)) return;
    // Bullet treats an inertia of 0 as an axis that cannot turn, so 0 is refused along with
    // negative values.
    if (inertia.x <= 0 || inertia.y <= 0 || inertia.z <= 0) {
        Log::Error("Rigidbody.SetInertiaTensor on '" + gameObject().name() + "': refused " +
                   Describe(inertia) + " (each axis must be positive)");
        return;
    }
    inertiaTensor_ = inertia;
    Changed();
}

void Rigidbody::ResetInertiaTensor() {
    inertiaTensor_.reset();
    Changed();
}

// Forces ---------------------------------------------------------------------------------

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // A force on a kinematic body, or on one out of the world, is dropped without a log line and
    // not kept for later.
    if (!Accept("AddForce", force) || !record_ || isKinematic_) return;
    btRigidBody& b = *record_->body;
    // Forces add up in Bullet until the step, while impulses change the velocity at once. Bullet
    // divides both by the mass, so the modes that ignore mass multiply by it first: a
    // VelocityChange of 3 at mass 2 is an impulse of 6, which adds 3.
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            b.applyCentralForce(ToBt(force * mass_));
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            b.applyCentralImpulse(ToBt(force * mass_));
            break;
    }
    // Bullet's apply calls do not wake a sleeping body. Even a zero force wakes it here.
    b.activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
    // Checked before the rotation so that the log shows this method's name and the value the
    // caller passed.
    if (!Accept("AddRelativeForce", localForce)) return;
    AddForce(rotation() * localForce, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!Accept("AddTorque", torque) || !record_ || isKinematic_) return;
    btRigidBody& b = *record_->body;
    // As in AddForce, but the inertia takes the place of the mass, since Bullet multiplies by its
    // inverse. Unrotated with inertia (1, 2, 3), a VelocityChange of (0, 2, 0) becomes the torque
    // impulse (0, 4, 0) and adds 2 about y.
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(ToBt(torque));
            break;
        case ForceMode::Acceleration:
            b.applyTorque(WorldInertiaTimes(b, ToBt(torque)));
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            b.applyTorqueImpulse(WorldInertiaTimes(b, ToBt(torque)));
            break;
    }
    b.activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode) {
    if (!Accept("AddRelativeTorque", localTorque)) return;
    AddTorque(rotation() * localTorque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                                   ForceMode mode) {
    if (!Accept("AddForceAtPosition", force) || !Accept("AddForceAtPosition", worldPoint) ||
        !record_ || isKinematic_)
        return;
    btRigidBody& b = *record_->body;
    // Measured from the centre of mass in world axes. A force along the arm only pushes; otherwise
    // it also turns the body: arm (1, 0, 0) with force (0, 2, 0) gives a torque of (0, 0, 2).
    const btVector3 arm = ToBt(worldPoint) - b.getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(ToBt(force), arm);
            break;
        case ForceMode::Acceleration:
            // This cancels the mass for the push only; the spin still depends on the inertia.
            b.applyForce(ToBt(force * mass_), arm);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(ToBt(force), arm);
            break;
        case ForceMode::VelocityChange:
            b.applyImpulse(ToBt(force * mass_), arm);
            break;
    }
    b.activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius,
                                  float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || radius < 0 ||
        !std::isfinite(upwardsModifier) || !IsFinite(centre)) {
        Log::Error(
            "Rigidbody.AddExplosionForce on '" + gameObject().name() +
            "': refused a force, centre or modifier that is not finite, or a negative radius");
        return;
    }
    if (!record_ || isKinematic_) return;
    const Vector3 com = worldCenterOfMass();
    const float distance = glm::length(com - centre);
    // Past the radius the falloff would turn negative and pull the body in.
    if (radius > 0 && distance > radius) return;
    // With radius 10 and distance 4 the factor is 0.6, so a force of 100 acts as 60.
    const float falloff = radius > 0 ? 1 - distance / radius : 1;
    // Only the direction uses the lowered centre; the falloff keeps the true distance. With up as
    // +y, the centre at the origin, the centre of mass at (3, 0, 0) and a modifier of 4, the
    // direction is (3, 4, 0) / 5 = (0.6, 0.8, 0).
    Vector3 direction = com - (centre - Vec3::up * upwardsModifier);
    const float length = glm::length(direction);
    // At zero length the division would give NaN, which AddForce refuses, so the push goes
    // straight up.
    direction = length > 0 ? direction / length : Vec3::up;
    AddForce(direction * (force * falloff), mode);
}

// Lifecycle ------------------------------------------------------------------------------

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->impl().AddBody(*this);
    else
        Log::Warning(
            "Rigidbody on '" + gameObject().name() +
            "': there is no physics world (the app adds a PhysicsSystem); it does nothing");
}

void Rigidbody::OnDisable() {
    // The record's own world is used because the current one may be another or none.
    if (record_) record_->world->RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
    // Asking for the current world and not the record lets it hear of a body that is already out
    // of it. With no world the flag is set here.
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->impl().BodyDestroyed(*this);
    else
        destroying_ = true;
}

}  // namespace engine
