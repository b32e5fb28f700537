#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/vehicle/BikeControl.h"
#include "engine/vehicle/BikeInput.h"
#include "engine/vehicle/BikeNitrous.h"
#include "engine/vehicle/BikeSounds.h"
#include "engine/vehicle/BikeState.h"
#include "engine/vehicle/BikeTuning.h"
#include "engine/vehicle/WheelSuspension.h"

namespace engine {

class Rigidbody;

// The bike's physics controller: the component on a bike's root object, beside its
// Rigidbody, that rides it. Once a physics step it runs BikeModel (four ground probes, drive,
// brakes, grip, the upright hold, air control) and the nitrous rules; once a frame it picks
// whose inputs ride the bike, smooths the lean the visible bike shows, turns the wheels and
// plays the sounds.
//
// Whose inputs, each frame, first match wins:
//   pause-main-input  the ending drift: no throttle, full right steering, the handbrake, and
//                     the body's drag set to 1 and its angular drag to 0 (logged as
//                     "vehicle drag 1" when it changes), so it slides to a stop;
//   external input    the control set with SetExternalControl (autopilot, replay, a script);
//   no control        nothing held;
//   otherwise         the player's devices through BikeInput (see there).
//
// Disabling the component stops it riding the bike (a stunt animation moves it instead). A
// kinematic body (on a path) is left alone, though the nitrous rules go on. Every value taken
// from outside is checked: one that is not finite is refused with a log line.
class BikeController : public Component {
public:
    static constexpr int wheelCount = 4;  // front-left, front-right, rear-left, rear-right

    // The bike's tuning: mass, centre of mass and inertia go to the body, the suspension to
    // the four wheels, the nitrous rates to the nitrous. The builder sets it once.
    void SetTuning(const BikeTuning& tuning);
    const BikeTuning& tuning() const { return tuning_; }

    // Speeds in the unit of BikeSettings, read at the time of the call.
    float currentSpeed() const;
    float maxSpeed() const;
    bool isGrounded() const { return state_.grounded; }
    bool isReversing() const { return state_.reversing; }
    int currentGear() const { return state_.gear; }  // -1 reverse, 0 first gear, ...
    float engineRpm() const { return state_.rpm; }
    // The inputs riding the bike this frame, whoever gave them.
    const BikeControl& inputs() const { return inputs_; }
    // Degrees about the bike's forward axis the visible bike leans, negative into a right
    // turn (AngleAxis(leanAngle, forward) on the leaning part).
    float leanAngle() const { return lean_; }
    float steerAngle() const { return state_.steerAngle; }
    float skid() const { return state_.skid; }
    const BikeState& state() const { return state_; }
    Rigidbody* body() const { return body_.TryGet(); }

    // Nitrous (see BikeNitrous for the rules).
    float nitrous() const { return nitrous_.amount; }
    void SetNitrous(float amount);
    float manualNitrous() const { return nitrous_.manualAmount; }
    void SetManualNitrous(float amount);
    float nitrousConsumptionRate() const { return nitrous_.consumptionRate; }
    void SetNitrousConsumptionRate(float perSecond);
    float nitrousRegenRate() const { return nitrous_.regenRate; }
    void SetNitrousRegenRate(float perSecond);
    float nitrousSpeedMultiplier() const { return nitrous_.speedMultiplier; }
    void SetNitrousSpeedMultiplier(float multiplier);
    // Raised with the amount left each step nitrous is spent.
    Event<float>& onNitrousConsumed() { return nitrous_.onConsumed; }
    // Raised when the manual nitrous runs out.
    Event<>& onManualNitrousEnd() { return nitrous_.onManualNitrousEnd; }
    // Raised with the speed (m/s) the bike came down at, on each landing after a flight.
    Event<float> onLanded;

    // Who rides (see above).
    bool canControl() const { return canControl_; }
    void SetCanControl(bool can);
    bool externalInput() const { return externalInput_; }
    void SetExternalInput(bool external) { externalInput_ = external; }
    const BikeControl& externalControl() const { return externalControl_; }
    void SetExternalControl(const BikeControl& control);
    bool pauseMainInput() const { return pauseMainInput_; }
    void SetPauseMainInput(bool pause) { pauseMainInput_ = pause; }
    // The player's devices and the on-screen controls' feed.
    BikeInput& playerInput() { return playerInput_; }

    // N per m/s of speed, pressing the bike onto the road while a wheel touches it.
    float downForce() const { return downForce_; }
    void SetDownForce(float force);

    // The four probes' suspension, in wheel order. With automatic damping on, each step sets
    // every damper to the tuning's share of critical damping for its spring, so a spring
    // changed by code stays well damped; with it off, dampers keep what was written.
    const WheelSuspension& wheel(int index) const;
    void SetWheel(int index, const WheelSuspension& suspension);
    const WheelState& wheelState(int index) const;
    bool automaticDampingUpdate() const { return automaticDampingUpdate_; }
    void SetAutomaticDampingUpdate(bool automatic) { automaticDampingUpdate_ = automatic; }

    // The low-beam headlights' switch, read by the bike's lights.
    bool lowBeamHeadlights() const { return lowBeamHeadlights_; }
    void SetLowBeamHeadlights(bool on) { lowBeamHeadlights_ = on; }

    // Layers the probes stand on.
    std::uint32_t groundLayers() const { return groundLayers_; }
    void SetGroundLayers(std::uint32_t mask) { groundLayers_ = mask; }

    // What the controller moves on the visible bike, each optional: the part that leans and
    // the two wheels (spun, the front one steered, both following their suspension).
    void SetLeanPivot(Transform* pivot) { leanPivot_ = pivot; }
    void SetWheelPivots(Transform* front, Transform* rear);
    // The point a chase camera follows and looks at.
    Transform* cameraTarget() const { return cameraTarget_.TryGet(); }
    void SetCameraTarget(Transform* target) { cameraTarget_ = target; }
    // The child named "All Audio Sources".
    Transform* audioSourcesContainer() const { return sounds_.container(); }
    const BikeSounds& sounds() const { return sounds_; }

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    bool Accept(const char* what, float value) const;
    void ApplyBody();
    void ChooseInputs();
    void UpdateDampers();
    void UpdateVisuals(float dt);

    BikeTuning tuning_;
    BikeState state_;
    BikeNitrous nitrous_;
    BikeInput playerInput_;
    BikeSounds sounds_;
    Ref<Rigidbody> body_;
    std::array<WheelSuspension, wheelCount> wheels_;
    BikeControl inputs_;
    BikeControl externalControl_;
    bool canControl_ = true;
    bool externalInput_ = false;
    bool pauseMainInput_ = false;
    bool automaticDampingUpdate_ = true;
    bool lowBeamHeadlights_ = false;
    float downForce_ = 0;
    std::uint32_t groundLayers_ = AllLayers;
    float lean_ = 0;
    float wheelSpin_ = 0;  // radians
    Ref<Transform> leanPivot_;
    Ref<Transform> frontWheel_;
    Ref<Transform> rearWheel_;
    Ref<Transform> cameraTarget_;
};

}  // namespace engine
