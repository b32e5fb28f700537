#include "engine/vehicle/BikeModel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kReversing = 0.5f;        // m/s backwards before the bike counts as reversing
constexpr float kReverseEngage = 0.3f;    // below this forward speed the brake backs up
constexpr float kLandingAirTime = 0.25f;  // a shorter hop is no landing
constexpr float kRpmSmoothing = 0.15f;    // seconds
constexpr float kInputDeadBand = 0.05f;
// The probes are cast from this far above their mounts, so that a bike sunk onto its
// chassis (a hard landing, a stunt animation that left it low) still finds the road under
// its wheels and climbs back out.
constexpr float kProbeLift = 0.4f;
constexpr float kBumpRate = 2;      // m/s
constexpr float kRoadCone = 0.82f;  // cos 35°

struct Frame {
    Vector3 forward, up, right;
};

// The change that takes current towards target at the given rate per second, whatever the
// step length.
float Approach(float current, float target, float response, float h) {
    return (target - current) * (1 - std::exp(-response * h));
}

// The change of spin about an axis that drives an angle error to 0: a spring and damper
// solved implicitly, so it stays stable at any gain and any step length.
float Hold(float angle, float rate, float stiffness, float damping, float h) {
    float next = (rate - stiffness * h * angle) / (1 + damping * h + stiffness * h * h);
    return next - rate;
}

float SafeAsin(float x) {
    return std::asin(std::clamp(x, -1.0f, 1.0f));
}

// A wheel's arm from the centre of mass, on the bike's centre line: a bike stands on two
// in-line wheels, so the springs pitch it but never roll it (one side on a bump and the other
// off does not tip it; the upright hold alone keeps the roll).
Vector3 CentreLineArm(const Vector3& point, const BikeBody& body, const Frame& frame) {
    const Vector3 arm = point - body.centerOfMass;
    return arm - frame.right * glm::dot(arm, frame.right);
}

// The four probes: springs push the chassis off the road along its normal, and a wheel past
// its travel stops the chassis dead there. Returns the total load the road carries; fills
// the wheels, grounded and the normal.
float Suspend(const BikeTuning& t, const BikeStepInput& in, const BikeBody& body,
              const BikeGround& ground, float h, const Frame& frame, BikeState& s,
              BikeImpulse& out) {
    const float g = glm::length(body.gravity);
    const float share = body.mass * g / 4;
    const Vector3 road = s.grounded ? s.groundNormal : (g > 0 ? -body.gravity / g : Vec3::up);
    std::array<Vector3, 4> velocities{};
    Vector3 normals(0);
    s.grounded = false;
    for (int i = 0; i < 4; ++i) {
        const WheelSuspension& suspension = in.wheels[i];
        const SuspensionSpring& spring = suspension.suspensionSpring;
        WheelState& wheel = s.wheels[i];
        const WheelState before = wheel;
        wheel = WheelState{};
        const float reach = suspension.suspensionDistance + t.wheels.radius;
        const Vector3 mount = body.position + body.rotation * BikeModel::MountPoint(t, i);
        GroundHit hit;
        if (!ground.Cast(mount + frame.up * kProbeLift, -frame.up, reach + kProbeLift,
                         t.wheels.probeRadius, hit))
            continue;

        const float compression = reach + kProbeLift - hit.distance;
        const Vector3 pointVelocity =
            body.velocity + glm::cross(body.angularVelocity, hit.point - body.centerOfMass);
        velocities[i] = pointVelocity;
        // The damper answers how fast the wheel's travel closes: measured step to step while
        // the wheel rolls (road seams and the normals at their edges leave it alone), and
        // from the chassis' speed onto the road when it touches down. A step in the road
        // (a kerb, a ridge's slanted face met at speed) closes the travel at once; the damper
        // takes that at most at the speed the chassis itself moves onto the road, or
        // kBumpRate, so a bump is a jolt, not a launch.
        const float onto = -glm::dot(pointVelocity, road);
        const float most = std::max(kBumpRate, std::abs(onto));
        const float closing = before.grounded
                                  ? std::clamp((compression - before.compression) / h, -most, most)
                                  : std::max(onto, 0.0f);
        const float rest = (1 - spring.targetPosition) * suspension.suspensionDistance;
        // A quarter of the weight is carried at the rest point, so a softer spring does not
        // sag the bike; never more than the spring gives at full extension, so a wheel
        // touching at the top of its travel does not throw the bike off the road. The spring
        // is capped too, so a bump rammed up the travel in one step jolts the bike rather
        // than launching it.
        const float preload = std::min(share, spring.spring * rest);
        const float springForce =
            std::min(preload + spring.spring * (compression - rest), share * t.wheels.springLimit);
        const float force = std::max(springForce + spring.damper * closing, 0.0f);
        wheel = {true, compression, force, hit.point, hit.normal};
        if (glm::dot(hit.normal, frame.up) > kRoadCone) normals += hit.normal;
        s.grounded = true;
    }
    if (!s.grounded) return 0;
    // The road is what the probes found, leaving out the faces they only grazed (the end of
    // a kerb, a wall beside the road): those far off the bike's own up say nothing about the
    // road it rides on.
    const Vector3 n = glm::dot(normals, normals) > 1e-8f ? glm::normalize(normals) : frame.up;
    s.groundNormal = n;
    float load = 0;
    for (int i = 0; i < 4; ++i) {
        WheelState& wheel = s.wheels[i];
        if (!wheel.grounded) continue;
        // Every wheel pushes along the road's normal: square to the road in a wheelie (so the
        // springs never hold the bike back), and a bump's slanted face lifts the bike over it
        // instead of throwing it back as a wall would.
        const Vector3 arm = CentreLineArm(wheel.contactPoint, body, frame);
        float impulse = wheel.load * h;
        // Past its travel the wheel is on its bump stop, and that is a dead stop: it takes
        // away the chassis' speed onto the road at that wheel (and eases it back out), so a
        // ramp met at speed lifts the bike onto it without a bounce. Each of an axle's two
        // wheels carries half of that end of the bike.
        const float past = wheel.compression - in.wheels[i].suspensionDistance;
        if (past > 0) {
            const float lever = glm::dot(arm, frame.forward);
            const float endMass = 1 / (1 / body.mass + lever * lever / t.chassis.inertia.x);
            const float onto = -glm::dot(velocities[i], n) + t.wheels.bumpRecovery * past;
            impulse = std::max(impulse, endMass / 2 * onto);
        }
        wheel.load = impulse / h;
        load += wheel.load;
        out.linear += n * impulse;
        out.angular += glm::cross(arm, n * impulse);
    }
    return load;
}

// On the road: drive, brakes and grip, the steered turn, the upright hold, wheelies.
void Ride(const BikeTuning& t, const BikeStepInput& in, const BikeBody& body, float load, float h,
          const Frame& frame, BikeState& s, BikeImpulse& out) {
    const BikeControl& c = in.control;
    const Vector3 n = s.groundNormal;
    Vector3 along = Math::ProjectOnPlane(frame.forward, n);
    along = glm::dot(along, along) > 1e-6f ? glm::normalize(along) : frame.forward;
    const Vector3 side = glm::cross(n, along);
    const float m = body.mass;
    const float g = glm::length(body.gravity);
    const float vf = glm::dot(body.velocity, along);
    const float vs = glm::dot(body.velocity, side);
    s.forwardSpeed = vf;

    // Along the road, as a change of speed this step. Whatever slows the bike never takes
    // it through a standstill; only the engine (and the brake held at a standstill) move it.
    float resist = c.handbrake * t.brakes.handbrakeDeceleration;
    if (c.throttle <= 0 && c.brake <= 0) resist += t.engine.coastDeceleration;
    if (vf > kReverseEngage) resist += c.brake * t.brakes.deceleration;
    float dl = -std::copysign(std::min(std::abs(vf), resist * h), vf);
    if (c.throttle > 0) {
        const float top = t.topSpeed() * in.topSpeedScale;
        const float share = std::clamp(std::max(vf, 0.0f) / top, 0.0f, 1.0f);
        const float curve = 1 - std::pow(share, t.engine.curveExponent);
        dl += c.throttle * t.engine.driveForce * in.driveMultiplier * curve / m * h;
    }
    if (c.brake > 0 && vf <= kReverseEngage) {
        const float room = std::max(0.0f, vf + t.engine.reverseTopSpeedKmh / 3.6f);
        dl -= std::min(c.brake * t.engine.reverseForce / m * h, room);
    }

    // Sideways the tyres kill the slide at once; on the handbrake the tail lets go and the
    // slide dies slowly. Both share what the tyres can give (the friction circle).
    const float sideShare =
        Math::Lerp(1.0f, 1 - std::exp(-t.handling.handbrakeSideResponse * h), c.handbrake);
    float ds = -vs * sideShare;
    const float budget = t.handling.grip * load / m * h;
    const float need = std::hypot(dl, ds);
    const bool sliding = need > budget;
    if (sliding) {
        dl *= budget / need;
        ds *= budget / need;
    }
    out.linear += (along * dl + side * ds) * m;

    // Throttle lifts the front and braking the rear, fading out towards the wheelie limit.
    const float pitch = SafeAsin(glm::dot(frame.forward, n));  // nose up positive
    const float limit = t.balance.wheelieLimit * Math::Deg2Rad;
    const float lifted = dl > 0 ? std::max(pitch, 0.0f) : std::max(-pitch, 0.0f);
    const float lift = std::max(0.0f, 1 - lifted / limit);
    const float height = dl > 0 ? t.balance.wheelieHeight : t.balance.stoppieHeight;
    out.angular += side * (-m * dl * height * lift);
    // A wheelie or a stoppie rises and settles instead of pumping up and down.
    out.angularVelocityChange +=
        side * Approach(glm::dot(body.angularVelocity, side), 0, t.balance.pitchDamping, h);

    out.linear -= n * (in.downForce * s.speed * h);

    // The turn the steering asks for, at most what the tyres hold, taken up as a yaw rate.
    const float speedShare = std::clamp(std::abs(vf) / t.topSpeed(), 0.0f, 1.0f);
    const float maxSteer =
        Math::Lerp(t.handling.steerAngle, t.handling.highSpeedSteerAngle, speedShare);
    s.steerAngle = c.steering * maxSteer;
    float yaw = vf * std::tan(s.steerAngle * Math::Deg2Rad) / t.wheelbase();
    if (std::abs(vf) > 0.1f) {
        const float most = 0.9f * t.handling.grip * g / std::abs(vf);
        yaw = std::clamp(yaw, -most, most);
    }
    yaw *= 1 + c.handbrake * (t.handling.handbrakeYawBoost - 1);
    const float yawNow = glm::dot(body.angularVelocity, n);
    out.angularVelocityChange += n * Approach(yawNow, yaw, t.handling.yawResponse, h);

    const float roll = SafeAsin(glm::dot(frame.right, n));
    const float rollRate = glm::dot(body.angularVelocity, frame.forward);
    out.angularVelocityChange += frame.forward * Hold(roll, rollRate, t.balance.uprightStiffness,
                                                      t.balance.uprightDamping, h);

    // A rider leans so that gravity balances the turn: tan(lean) = v·yaw rate / g.
    const float lean = -std::atan2(vf * yawNow, g) * Math::Rad2Deg;
    s.leanTarget = std::clamp(lean, -t.handling.maxLean, t.handling.maxLean);
    const float slide = std::max(std::abs(vs) - 0.5f, 0.0f) / 3;
    const float locked = c.handbrake * std::clamp(std::abs(vf) / 5, 0.0f, 1.0f);
    s.skid = std::clamp(slide + locked + (sliding && std::abs(vf) > 1 ? 0.5f : 0.0f), 0.0f, 1.0f);
}

// In the air: the rider pitches and turns the bike; the roll is eased back to level.
void Fly(const BikeTuning& t, const BikeStepInput& in, const BikeBody& body,
         const BikeGround& ground, float h, const Frame& frame, BikeState& s, BikeImpulse& out) {
    const BikeControl& c = in.control;
    const float g = glm::length(body.gravity);
    const Vector3 worldUp = g > 0 ? -body.gravity / g : Vec3::up;
    GroundHit below;
    const bool seen =
        t.air.landingAssistDistance > 0 &&
        ground.Cast(body.centerOfMass, -worldUp, t.air.landingAssistDistance, 0, below);
    const Vector3 level = seen ? below.normal : worldUp;
    const Vector3& w = body.angularVelocity;

    s.airThrottleReady = s.airThrottleReady || c.throttle < kInputDeadBand;
    s.airBrakeReady = s.airBrakeReady || c.brake < kInputDeadBand;
    const float pitchInput =
        (s.airThrottleReady ? c.throttle : 0.0f) - (s.airBrakeReady ? c.brake : 0.0f);
    const float pitchRate = glm::dot(w, frame.right);
    if (std::abs(pitchInput) > kInputDeadBand) {
        // Throttle spins the rear wheel up and the bike back (nose up, a negative pitch).
        out.angularVelocityChange +=
            frame.right *
            Approach(pitchRate, -pitchInput * t.air.pitchRate, t.air.pitchResponse, h);
    } else if (seen && glm::dot(frame.up, level) > 0.5f) {
        const float nose = SafeAsin(glm::dot(frame.forward, level));
        const float k = t.air.landingAssist;
        out.angularVelocityChange += frame.right * Hold(-nose, pitchRate, k, 2 * std::sqrt(k), h);
    }
    // The right axis is what a flip turns about, so holding it level never fights a flip.
    const float roll = SafeAsin(glm::dot(frame.right, level));
    out.angularVelocityChange +=
        frame.forward * Hold(roll, glm::dot(w, frame.forward), t.balance.airUprightStiffness,
                             t.balance.airUprightDamping, h);
    if (std::abs(c.steering) > kInputDeadBand)
        out.angularVelocityChange +=
            frame.up *
            Approach(glm::dot(w, frame.up), c.steering * t.air.yawRate, t.air.pitchResponse, h);

    s.forwardSpeed = glm::dot(body.velocity, frame.forward);
    s.steerAngle = c.steering * t.handling.steerAngle;
    s.leanTarget = 0;
    s.skid = 0;
}

// Gears from speed bands and an engine speed that the engine sound follows.
void Drivetrain(const BikeTuning& t, const BikeControl& c, float h, BikeState& s) {
    const BikeTuning::Engine& e = t.engine;
    const float span = e.redlineRpm - e.idleRpm;
    float share;
    if (s.reversing) {
        s.gear = -1;
        share = std::abs(s.forwardSpeed) / (e.reverseTopSpeedKmh / 3.6f);
    } else if (s.grounded) {
        const float x = std::max(s.forwardSpeed, 0.0f) / t.topSpeed();
        int gear = 0;
        while (gear + 1 < int(e.gears.size()) && x >= e.gears[gear]) ++gear;
        const float low = gear > 0 ? e.gears[gear - 1] : 0.0f;
        s.gear = gear;
        share = (x - low) / (e.gears[gear] - low);
    } else {
        share = c.throttle;  // the rear wheel spins free
    }
    const float target = e.idleRpm + span * std::clamp(share, 0.0f, 1.0f);
    s.rpm += (target - s.rpm) * (1 - std::exp(-h / kRpmSmoothing));
}

}  // namespace

Vector3 BikeModel::MountPoint(const BikeTuning& t, int wheel) {
    const bool left = wheel % 2 == 0;
    const bool front = wheel < 2;
    return {left ? -t.wheels.halfTrack : t.wheels.halfTrack, t.wheels.mountHeight,
            front ? t.wheels.frontAxle : t.wheels.rearAxle};
}

BikeImpulse BikeModel::Step(const BikeTuning& tuning, const BikeStepInput& input,
                            const BikeBody& body, const BikeGround& ground, float h,
                            BikeState& state) {
    BikeImpulse out;
    const Frame frame{body.rotation * Vec3::forward, body.rotation * Vec3::up,
                      body.rotation * Vec3::right};
    const bool wasGrounded = state.grounded;
    state.speed = glm::length(body.velocity);
    const float load = Suspend(tuning, input, body, ground, h, frame, state, out);
    state.landed = false;
    if (state.grounded) {
        if (!wasGrounded && state.airTime >= kLandingAirTime) {
            state.landed = true;
            state.landingSpeed = std::max(0.0f, -glm::dot(body.velocity, state.groundNormal));
        }
        state.airTime = 0;
        Ride(tuning, input, body, load, h, frame, state, out);
    } else {
        if (wasGrounded) state.airThrottleReady = state.airBrakeReady = false;
        state.airTime += h;
        Fly(tuning, input, body, ground, h, frame, state, out);
    }
    state.reversing = state.forwardSpeed < -kReversing;
    Drivetrain(tuning, input.control, h, state);
    return out;
}

}  // namespace engine
