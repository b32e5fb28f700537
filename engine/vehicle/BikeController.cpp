/*
 * Turns the chosen inputs into forces on the bike's Rigidbody and into motion of its visible
 * parts. Update picks one input source and passes it through the nitrous gate; FixedUpdate steps
 * the nitrous with those inputs, hands the model a snapshot of the body and applies the impulses
 * it returns. The model's state joins the two: the physics step writes it, and the frame reads it
 * for lean, wheels and sound. Tuning may arrive before or after Awake, since both finish by
 * writing it to the body when there is one.
 */
#include "engine/vehicle/BikeController.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/BikeModel.h"
#include "engine/vehicle/BikeSettings.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.283185307f;

// The probes' view of the physics world: solid colliders only (a trigger on the road must
// not lift the wheels), never the bike's own. A swept sphere holds on edges and across gaps
// a ray would fall through.
class PhysicsGround final : public BikeGround {
public:
    PhysicsGround(const Rigidbody& bike, std::uint32_t layers)
        : filter_{layers, QueryTriggerInteraction::Ignore, &bike} {}

    // Length is measured from the origin to the surface, whatever the radius. A sphere's front
    // edge is already one radius ahead of its centre, so the sweep is shortened by the radius and
    // the radius is added back to the hit. With length 0.8 and radius 0.1 the centre sweeps 0.7,
    // and a hit after 0.5 is reported as 0.6, which is comparable with a ray's distance.
    bool Cast(const Vector3& origin, const Vector3& direction, float length, float radius,
              GroundHit& out) const override {
        RaycastHit hit;
        if (radius <= 0) {
            if (!Physics::Raycast(origin, direction, hit, length, filter_)) return false;
            out = {hit.point, hit.normal, hit.distance};
            return true;
        }
        // A probe no longer than its radius leaves nothing to sweep, so it reports no ground.
        if (length <= radius ||
            !Physics::SphereCast(origin, radius, direction, hit, length - radius, filter_))
            return false;
        out = {hit.point, hit.normal, hit.distance + radius};
        return true;
    }

private:
    QueryFilter filter_;
};

// Streams the value because std::to_string would print 1 as 1.000000, and the drag log line is
// meant to read "vehicle drag 1".
std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

void BikeController::Awake() {
    body_ = GetComponent<Rigidbody>();
    if (!body_)
        Log::Error("BikeController on '" + gameObject().name() +
                   "': needs a Rigidbody on the same object; the bike will not ride");
    sounds_.Attach(transform());
    // Applies a tuning that was set before the body was found; SetTuning could store it but had no
    // body to write to.
    ApplyBody();
}

// Starts the bike's state afresh, with the engine at idle, and overwrites all four wheels and the
// down force. Changes made through SetWheel, SetDownForce or the nitrous rate setters are lost, so
// make them after this call. The amounts of nitrous held are not touched.
void BikeController::SetTuning(const BikeTuning& tuning) {
    tuning_ = tuning;
    wheels_.fill(tuning.wheels.suspension);
    nitrous_.consumptionRate = tuning.nitrous.consumptionRate;
    nitrous_.regenRate = tuning.nitrous.regenRate;
    nitrous_.speedMultiplier = tuning.nitrous.speedMultiplier;
    downForce_ = tuning.handling.downForce;
    state_ = BikeState{};
    state_.rpm = tuning.engine.idleRpm;
    ApplyBody();
}

void BikeController::ApplyBody() {
    Rigidbody* rb = body_.TryGet();
    if (!rb) return;
    rb->SetMass(tuning_.chassis.mass);
    rb->SetCenterOfMass(tuning_.chassis.centerOfMass);
    rb->SetInertiaTensor(tuning_.chassis.inertia);
    rb->SetAngularDrag(tuning_.chassis.angularDrag);
    // The bike must answer its controls the moment it stands still.
    rb->SetSleepingAllowed(false);
}

// Values ------------------------------------------------------------------------------------

float BikeController::currentSpeed() const {
    // Uses the length of the whole velocity, so falling counts as speed and the result is not
    // negative in reverse. Without a body it falls back on the speed in the model's state.
    const Rigidbody* rb = body_.TryGet();
    const float speed = rb ? glm::length(rb->velocity()) : state_.speed;
    return BikeSettings::FromMetresPerSecond(speed, BikeSettings::speedUnit());
}

float BikeController::maxSpeed() const {
    return BikeSettings::FromMetresPerSecond(tuning_.topSpeed(), BikeSettings::speedUnit());
}

// Zero passes; a negative number, NaN or infinity is logged under the setter's name, and the false
// result makes the caller keep its old value.
bool BikeController::Accept(const char* what, float value) const {
    if (std::isfinite(value) && value >= 0) return true;
    Log::Error(std::string("BikeController.") + what + " on '" + gameObject().name() +
               "': refused " + Number(value) + " (must be a finite number, 0 or more)");
    return false;
}

void BikeController::SetNitrous(float amount) {
    if (Accept("SetNitrous", amount)) nitrous_.amount = amount;
}

void BikeController::SetManualNitrous(float amount) {
    if (Accept("SetManualNitrous", amount)) nitrous_.manualAmount = amount;
}

void BikeController::SetNitrousConsumptionRate(float perSecond) {
    if (Accept("SetNitrousConsumptionRate", perSecond)) nitrous_.consumptionRate = perSecond;
}

void BikeController::SetNitrousRegenRate(float perSecond) {
    if (Accept("SetNitrousRegenRate", perSecond)) nitrous_.regenRate = perSecond;
}

void BikeController::SetNitrousSpeedMultiplier(float multiplier) {
    if (Accept("SetNitrousSpeedMultiplier", multiplier)) nitrous_.speedMultiplier = multiplier;
}

void BikeController::SetDownForce(float force) {
    if (Accept("SetDownForce", force)) downForce_ = force;
}

void BikeController::SetCanControl(bool can) {
    canControl_ = can;
    // Whatever was held when control went away must not come back ramped up.
    if (!can) playerInput_.Release();
}

void BikeController::SetExternalControl(const BikeControl& control) {
    if (!control.IsFinite()) {
        Log::Error("BikeController.SetExternalControl on '" + gameObject().name() +
                   "': refused a control that is not finite; the last one stays");
        return;
    }
    externalControl_ = control.Clamped();
}

const WheelSuspension& BikeController::wheel(int index) const {
    // A bad index throws std::out_of_range here, negative ones included since they turn into huge
    // unsigned values; SetWheel logs and returns instead.
    return wheels_.at(std::size_t(index));
}

const WheelState& BikeController::wheelState(int index) const {
    return state_.wheels.at(std::size_t(index));
}

void BikeController::SetWheel(int index, const WheelSuspension& suspension) {
    if (index < 0 || index >= wheelCount) {
        Log::Error("BikeController.SetWheel on '" + gameObject().name() + "': no wheel " +
                   std::to_string(index) + " (the wheels are 0 to 3)");
        return;
    }
    if (!suspension.IsValid()) {
        Log::Error("BikeController.SetWheel on '" + gameObject().name() +
                   "': refused a suspension that is not finite or out of range");
        return;
    }
    wheels_[std::size_t(index)] = suspension;
}

void BikeController::SetWheelPivots(Transform* front, Transform* rear) {
    frontWheel_ = front;
    rearWheel_ = rear;
}

// The physics step -------------------------------------------------------------------------

void BikeController::UpdateDampers() {
    for (WheelSuspension& w : wheels_) {
        SuspensionSpring& s = w.suspensionSpring;
        // Critical damping is 2 * sqrt(spring * mass), with a quarter of the bike's mass on each
        // wheel. For a spring of 20000, a mass of 200 and a ratio of 0.5, this gives 0.5 * 2 *
        // sqrt(20000 * 50) = 1000.
        s.damper = tuning_.wheels.dampingRatio * 2 * std::sqrt(s.spring * tuning_.chassis.mass / 4);
    }
}

void BikeController::FixedUpdate() {
    const float h = Time::deltaTime();
    // The nitrous step works on a copy, and boost alone is written back, so the throttle, brake
    // and steering that inputs() reports stay as the frame chose them.
    BikeControl control = inputs_;
    const float multiplier = nitrous_.Step(control, h);
    inputs_.boost = control.boost;

    Rigidbody* rb = body_.TryGet();
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!rb || !world || rb->isKinematic() || !rb->isActiveAndEnabled()) return;
    if (automaticDampingUpdate_) UpdateDampers();

    // Recovers how much of the full boost is acting, from 0 to 1, to scale the top speed gain by
    // it. With a speed multiplier of 0.5, a step result of 1.25 is a share of 0.5, and a gain of
    // 0.2 then raises the top speed factor to 1.1. A multiplier of zero would divide by zero, so
    // it counts as no boost.
    const float boostShare =
        nitrous_.speedMultiplier > 0
            ? std::clamp((multiplier - 1) / nitrous_.speedMultiplier, 0.0f, 1.0f)
            : 0.0f;
    BikeStepInput input{control, multiplier, 1 + tuning_.nitrous.topSpeedGain * boostShare,
                        downForce_, wheels_};
    // The model gets plain values read before any force of this step is added. Gravity is passed
    // as zero when the body does not use it, so the model does not reckon with a pull that is
    // absent.
    const BikeBody body{rb->position(),
                        rb->rotation(),
                        rb->worldCenterOfMass(),
                        rb->velocity(),
                        rb->angularVelocity(),
                        rb->mass(),
                        rb->useGravity() ? world->gravity() : Vector3(0)};
    const BikeImpulse out =
        BikeModel::Step(tuning_, input, body, PhysicsGround(*rb, groundLayers_), h, state_);
    rb->AddForce(out.linear, ForceMode::Impulse);
    rb->AddTorque(out.angular, ForceMode::Impulse);
    // This term is a change of angular velocity, not an impulse, so it cannot be summed into the
    // torque above.
    rb->AddTorque(out.angularVelocityChange, ForceMode::VelocityChange);
    if (state_.landed) {
        sounds_.Landed(state_.landingSpeed);
        onLanded.Invoke(state_.landingSpeed);
    }
}

// The frame ---------------------------------------------------------------------------------

void BikeController::ChooseInputs() {
    if (pauseMainInput_) {
        inputs_ = BikeControl{.steering = 1, .handbrake = 1};
        if (Rigidbody* rb = body_.TryGet()) {
            // Testing first keeps the log to one line per change, though this branch runs on every
            // paused frame.
            if (rb->drag() != 1) {
                rb->SetDrag(1);
                Log::Info("vehicle drag " + Number(rb->drag()));
            }
            rb->SetAngularDrag(0);
        }
    } else if (externalInput_) {
        inputs_ = externalControl_;
    } else if (!canControl_) {
        inputs_ = BikeControl{};
    } else {
        // Unscaled time lets the controls ramp at their usual pace while the game runs in slow
        // motion.
        const BikeControl read = playerInput_.Read(Time::unscaledDeltaTime());
        if (read.IsFinite())
            inputs_ = read;
        else
            Log::Error("BikeController on '" + gameObject().name() +
                       "': a device gave inputs that are not finite; kept the last ones");
    }
    // Runs after the choice so that scripted and replayed inputs meet the same nitrous rules as
    // the player's.
    nitrous_.Gate(inputs_);
}

void BikeController::Update() {
    ChooseInputs();
    const float dt = Time::deltaTime();
    const float tau = tuning_.handling.leanSmoothing;
    // Closes a share of the gap that depends on elapsed time, so the lean settles alike at
    // different frame rates. With tau 0.1 and dt 0.1 it covers about 63% of the gap; a tau of zero
    // jumps straight to the target and avoids the division.
    lean_ += (state_.leanTarget - lean_) * (tau > 0 ? 1 - std::exp(-dt / tau) : 1.0f);
    UpdateVisuals(dt);
    sounds_.Update(tuning_, state_, inputs_.throttle);
}

void BikeController::UpdateVisuals(float dt) {
    if (Transform* pivot = leanPivot_.TryGet())
        pivot->SetLocalRotation(Math::AngleAxis(lean_, Vec3::forward));
    // Distance rolled over radius gives radians: 10 m/s on a 0.5 m wheel for 0.02 s adds 0.4.
    // Wrapping at a full turn keeps the float precise on long rides, and fmod keeps the sign when
    // reversing.
    wheelSpin_ = std::fmod(wheelSpin_ + state_.forwardSpeed / tuning_.wheels.radius * dt, kTwoPi);
    // One visible wheel stands for a left and right pair of probes, first and first + 1, and shows
    // their average.
    const auto place = [&](Transform* wheel, int first, float axle, float steer) {
        if (!wheel) return;
        const WheelSuspension& s = wheels_[std::size_t(first)];
        const float travel =
            (s.suspensionDistance + wheels_[std::size_t(first) + 1].suspensionDistance) / 2;
        // Capped at the travel so the wheel does not rise above its mount. With a mount height of
        // 0.5, travel 0.2 and compression 0.05, it sits at 0.35.
        const float compression = std::min((state_.wheels[std::size_t(first)].compression +
                                            state_.wheels[std::size_t(first) + 1].compression) /
                                               2,
                                           travel);
        wheel->SetLocalPosition({0, tuning_.wheels.mountHeight - travel + compression, axle});
        // The right-hand rotation acts first, so the wheel spins about its own axle and the
        // spinning wheel is then steered. The other order would tilt the steering axis round with
        // the spin.
        wheel->SetLocalRotation(Math::AngleAxis(steer, Vec3::up) *
                                Math::AngleAxis(wheelSpin_ * Math::Rad2Deg, Vec3::right));
    };
    place(frontWheel_.TryGet(), 0, tuning_.wheels.frontAxle, state_.steerAngle);
    place(rearWheel_.TryGet(), 2, tuning_.wheels.rearAxle, 0);
}

}  // namespace engine
