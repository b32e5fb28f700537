#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/vehicle/BikeControl.h"
#include "engine/vehicle/BikeState.h"
#include "engine/vehicle/BikeTuning.h"
#include "engine/vehicle/WheelSuspension.h"

namespace engine {

// The chassis as the step sees it at its start.
struct BikeBody {
    Vector3 position{0, 0, 0};  // the bike's origin: on the road under it, at rest
    Quaternion rotation{1, 0, 0, 0};
    Vector3 centerOfMass{0, 0, 0};  // world space
    Vector3 velocity{0, 0, 0};      // of the centre of mass
    Vector3 angularVelocity{0, 0, 0};
    float mass = 1;
    Vector3 gravity{0, -9.81f, 0};
};

struct GroundHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};
    float distance = 0;  // from the cast's origin to the surface
};

// The world queries the step needs, injected, so the step runs against the physics world in
// play and against anything else in a test.
class BikeGround {
public:
    virtual ~BikeGround() = default;
    // A sphere of radius swept from origin along direction (unit length): the nearest solid
    // surface within length of the origin, the bike itself excluded. Radius 0 is a ray.
    virtual bool Cast(const Vector3& origin, const Vector3& direction, float length, float radius,
                      GroundHit& hit) const = 0;
};

struct BikeStepInput {
    BikeControl control;
    float driveMultiplier = 1;  // nitrous
    float topSpeedScale = 1;    // nitrous lets the bike run past its top speed
    float downForce = 0;        // N per m/s of speed
    std::array<WheelSuspension, 4> wheels;
};

// What the step asks of the chassis, all at once: a push at the centre of mass, a turning
// push, and a direct change of spin (the balance and steering controllers).
struct BikeImpulse {
    Vector3 linear{0, 0, 0};                 // N·s
    Vector3 angular{0, 0, 0};                // N·m·s
    Vector3 angularVelocityChange{0, 0, 0};  // rad/s
};

// The bike's physics step: a function of its tuning, its state, its control input, the
// chassis and the ground, and nothing else, so it runs headless and replays a run exactly.
//
// Four swept probes (front-left, front-right, rear-left, rear-right) carry the chassis on
// springs. On the ground: drive and brakes along the road, tyre grip sideways within one
// friction circle, the turn taken up as a yaw rate (a bike turns by leaning, which only the
// visible bike does: the chassis is held upright about its forward axis towards the road,
// pitch left free), throttle lifting the front and braking the rear. In the air: throttle
// (nose up) and brake (nose down) pitch the bike once let go of since take-off, so holding
// the throttle over a jump flies it straight; steering turns it; the roll is eased back to
// level and, with no pitch input, the nose towards the ground coming up.
class BikeModel {
public:
    static BikeImpulse Step(const BikeTuning& tuning, const BikeStepInput& input,
                            const BikeBody& body, const BikeGround& ground, float h,
                            BikeState& state);

    // The probe's mount on the chassis, in the bike's own space.
    static Vector3 MountPoint(const BikeTuning& tuning, int wheel);
};

}  // namespace engine
