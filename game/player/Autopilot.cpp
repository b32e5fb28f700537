#include "game/player/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/vehicle/BikeController.h"
#include "engine/vehicle/BikeInput.h"
#include "engine/vehicle/BikeTuning.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/Mission.h"
#include "game/player/AutopilotLine.h"

using namespace engine;

namespace {

constexpr float kGravity = 9.81f;
constexpr float kLost = 10;             // metres off the line before the whole line is searched
constexpr float kStopped = 0.5f;        // m/s
constexpr float kUpright = 0.9f;        // the bike's up, against world up, on level ground
constexpr float kSteepFace = 0.5f;      // a face this close to vertical stands in the way
constexpr float kProbePiece = 5;        // metres of line per swept probe
constexpr float kMinProbe = 12;         // metres of line searched ahead, at least
constexpr float kProbeTime = 2.5f;      // seconds of travel searched ahead
constexpr float kPassClearance = 4;     // metres past an obstacle before coming back in
constexpr float kCrawl = 3;             // m/s with no way round an obstacle
constexpr float kBrakeMargin = 1;       // m/s over the target before braking
constexpr float kBrakeGain = 0.3f;      // brake per m/s over the margin
constexpr float kProportional = 0.25f;  // throttle per m/s under the target
constexpr float kIntegral = 0.15f;      // throttle per m/s per second
constexpr float kBoostLook = 30;        // metres of line that must be straight, at least
constexpr float kBoostStart = 3;        // m/s under the target to start boosting
constexpr float kBoostKeep = 1;         // and to keep boosting

// The bike's stick reads with a dead zone; this is the deflection that reads as value.
float Deflection(float value) {
    if (value == 0) return 0;
    const float dz = BikeInput::deadZone;
    return std::copysign(dz + (1 - dz) * std::min(std::abs(value), 1.0f), value);
}

// A mode's scene holds every level: the line of the level being played, else any line.
AutopilotLine* FindLine() {
    const GamePlayManager* driver = GamePlayManager::instance.TryGet();
    if (const Mission* mission = driver ? driver->activeMission.TryGet() : nullptr)
        if (AutopilotLine* own = mission->gameObject().GetComponentInChildren<AutopilotLine>())
            return own;
    return GameObject::FindObjectOfType<AutopilotLine>();
}

bool IsObstacle(const RaycastHit& hit) {
    const Collider* collider = hit.collider.TryGet();
    if (!collider) return false;
    const Rigidbody* body = hit.rigidbody.TryGet();
    if (collider->CompareTag("Hurdle") || (body && body->CompareTag("Hurdle"))) return true;
    // Roads and ramps face up; barrels, hurdles and boxes stand across the way.
    return std::abs(hit.normal.y) < kSteepFace;
}

}  // namespace

void Autopilot::LateUpdate() {
    BikeController* bike = GetComponent<BikeController>();
    Rigidbody* body = bike ? bike->body() : nullptr;
    driving_ = bike && body && TakeLine();
    // Once the ending drift rides the bike the run is over: hands off the pad.
    if (!driving_ || bike->pauseMainInput()) {
        control_ = {};
        ReleasePad();
        return;
    }
    control_ = Drive(*bike, *body);
    if (finished_ && control_ == BikeControl{})
        ReleasePad();
    else
        Feed(control_);
}

void Autopilot::OnDisable() {
    driving_ = false;
    control_ = {};
    ReleasePad();
}

bool Autopilot::TakeLine() {
    if (!line && Time::unscaledTime() >= nextSearch_) {
        nextSearch_ = Time::unscaledTime() + 1;
        line = FindLine();
    }
    AutopilotLine* wanted = line.TryGet();
    if (!wanted) {
        taken_.Reset();
        return false;
    }
    if (taken_ != wanted) {
        taken_ = wanted;
        racing_ = wanted->Line();
        segment_ = -1;
        distance_ = offset_ = offsetTarget_ = passUntil_ = throttleHold_ = 0;
        boosting_ = obstacleAhead_ = blocked_ = finished_ = false;
    }
    return !racing_.empty();
}

BikeControl Autopilot::Drive(BikeController& bike, Rigidbody& body) {
    const Vector3 position = body.position();
    const Vector3 forward = body.rotation() * Vec3::forward;
    const Vector3 up = body.rotation() * Vec3::up;
    const float speed = std::max(0.0f, glm::dot(body.velocity(), forward));

    RacingLine::Place place;
    if (segment_ >= 0) place = racing_.Nearest(position, segment_ - 1, 4);
    // After a respawn, a scripted path or a fall the bike may be anywhere on the line.
    if (segment_ < 0 || glm::distance(place.point, position) > kLost)
        place = racing_.Nearest(position);
    segment_ = place.segment;
    distance_ = place.distance;
    // Once at the end it stays finished, unless the bike is put back well before it (a
    // respawn at a checkpoint).
    const float end = racing_.length() - endTolerance;
    finished_ = distance_ >= end || (finished_ && distance_ >= end - kLost);
    // At the end it stops; held on at a standstill the brake would back the bike up.
    if (finished_) return speed > kStopped ? BikeControl{.brake = 1} : BikeControl{};

    const float dt = Time::deltaTime();
    const bool grounded = bike.isGrounded();
    const bool level = grounded && up.y > kUpright;
    Avoid(body, speed, level);
    offset_ = Math::MoveTowards(offset_, offsetTarget_, lateralSpeed * dt);

    float curvature = 0;
    BikeControl c;
    // In the air the stick would yaw the bike: it lands straighter left alone.
    c.steering = grounded ? Steering(bike, position, forward, up, speed, curvature) : 0;

    float target = TargetSpeed(speed, curvature, bike.tuning().handling.grip);
    if (blocked_) target = std::min(target, kCrawl);
    const float error = target - speed;
    if (error < -kBrakeMargin) {
        c.brake = std::clamp((-error - kBrakeMargin) * kBrakeGain, 0.0f, 1.0f);
        throttleHold_ = std::max(0.0f, throttleHold_ - dt);
    } else {
        throttleHold_ = std::clamp(throttleHold_ + kIntegral * error * dt, 0.0f, 1.0f);
        c.throttle = std::clamp(kProportional * error + throttleHold_, 0.0f, 1.0f);
    }

    const float straightFor = std::max(kBoostLook, 2 * speed);
    const bool straight = racing_.TurnBetween(distance_, distance_ + straightFor) < straightDegrees;
    boosting_ = level && straight && offset_ == 0 && offsetTarget_ == 0 &&
                std::abs(c.steering) < 0.3f && bike.nitrous() > nitrousReserve &&
                error > (boosting_ ? kBoostKeep : kBoostStart);
    if (boosting_) {
        c.boost = 1;
        c.throttle = 1;  // nitrous burns only at full throttle
    }
    return c;
}

float Autopilot::Steering(const BikeController& bike, const Vector3& position,
                          const Vector3& forward, const Vector3& up, float speed,
                          float& curvature) const {
    const float length = racing_.length();
    const float s = distance_ + std::max(minLookAhead, lookAheadTime * speed);
    // Past the last point it aims straight on along the line's last direction.
    Vector3 aim = racing_.PointAt(s) + racing_.DirectionAt(s) * std::max(0.0f, s - length) +
                  racing_.RightAt(s) * offset_;
    Vector3 toAim = aim - position;
    toAim -= up * glm::dot(toAim, up);
    Vector3 ahead = forward - up * glm::dot(forward, up);
    const float reach = glm::length(toAim);
    if (reach < 1e-3f || glm::length(ahead) < 1e-3f) return 0;
    ahead = glm::normalize(ahead);
    // Pure pursuit: the arc through the aim point tangent to the heading.
    const float alpha = std::atan2(glm::dot(glm::cross(ahead, toAim), up), glm::dot(ahead, toAim));
    curvature = 2 * std::sin(alpha) / reach;
    const BikeTuning& t = bike.tuning();
    const float steer = std::atan(curvature * t.wheelbase()) * Math::Rad2Deg;
    const float share = std::clamp(speed / t.topSpeed(), 0.0f, 1.0f);
    const float most = Math::Lerp(t.handling.steerAngle, t.handling.highSpeedSteerAngle, share);
    return most > 0 ? std::clamp(steer / most, -1.0f, 1.0f) : 0.0f;
}

float Autopilot::TargetSpeed(float speed, float curvature, float grip) const {
    float target = racing_.SpeedAt(distance_);
    // A slower segment ahead is met at its speed: brake for it in time.
    const float horizon = speed * speed / (2 * brakingDeceleration) + minLookAhead;
    for (int i = racing_.SegmentAt(distance_) + 1; i < racing_.segmentCount(); ++i) {
        const float d = racing_.SegmentStart(i) - distance_;
        if (d > horizon) break;
        const float v = racing_.SegmentSpeed(i);
        target = std::min(target, std::sqrt(v * v + 2 * brakingDeceleration * std::max(d, 0.0f)));
    }
    // And it comes to a stop at the line's end.
    const float left = std::max(0.0f, racing_.length() - endTolerance - distance_);
    target = std::min(target, std::sqrt(2 * brakingDeceleration * left));
    // The turn steered now must stay within the tyres.
    if (std::abs(curvature) > 1e-4f)
        target = std::min(target, std::sqrt(gripShare * grip * kGravity / std::abs(curvature)));
    return target;
}

void Autopilot::Avoid(const Rigidbody& body, float speed, bool level) {
    if (distance_ > passUntil_) offsetTarget_ = 0;
    obstacleAhead_ = blocked_ = false;
    if (!level) return;
    const float reach = std::max(kMinProbe, kProbeTime * speed);
    float at = 0;
    if (!BlockedAlong(body, offsetTarget_, distance_, distance_ + reach, &at)) return;
    obstacleAhead_ = true;
    // The nearest clear way past, the side it already leans to first.
    float sides[] = {passOffset, -passOffset, 2 * passOffset, -2 * passOffset};
    std::ranges::stable_sort(
        sides, [&](float a, float b) { return std::abs(a - offset_) < std::abs(b - offset_); });
    const Vector3 from = body.position() + Vec3::up * probeHeight;
    for (float side : sides) {
        if (side == offsetTarget_) continue;
        const Vector3 beside =
            racing_.PointAt(at) + racing_.RightAt(at) * side + Vec3::up * probeHeight;
        if (Blocked(body, from, beside, nullptr) ||
            BlockedAlong(body, side, at, at + kPassClearance, nullptr))
            continue;
        offsetTarget_ = side;
        passUntil_ = at + kPassClearance;
        return;
    }
    blocked_ = true;
}

bool Autopilot::Blocked(const Rigidbody& body, const Vector3& from, const Vector3& to,
                        float* at) const {
    const Vector3 way = to - from;
    const float length = glm::length(way);
    if (length < 1e-3f) return false;
    RaycastHit hit;
    const QueryFilter filter{AllLayers, QueryTriggerInteraction::Ignore, &body};
    if (!Physics::SphereCast(from, probeRadius, way, hit, length, filter) || !IsObstacle(hit))
        return false;
    if (at) *at = hit.distance / length;
    return true;
}

bool Autopilot::BlockedAlong(const Rigidbody& body, float offset, float from, float to,
                             float* at) const {
    const auto probe = [&](float s) {
        return racing_.PointAt(s) + racing_.RightAt(s) * offset + Vec3::up * probeHeight;
    };
    for (float a = from; a < to;) {
        const float b = std::min(to, a + kProbePiece);
        float share = 0;
        if (Blocked(body, probe(a), probe(b), &share)) {
            if (at) *at = a + share * (b - a);
            return true;
        }
        a = b;
    }
    return false;
}

void Autopilot::Feed(const BikeControl& control) const {
    if (!Input::GetGamepad(gamepadId)) Input::GamepadAdded(gamepadId, "Autopilot");
    Input::SetGamepadAxis(gamepadId, GamepadAxis::RightTrigger, control.throttle);
    Input::SetGamepadAxis(gamepadId, GamepadAxis::LeftTrigger, control.brake);
    Input::SetGamepadAxis(gamepadId, GamepadAxis::LeftX, Deflection(control.steering));
    // The shoulders, not A and X: those also press the interface's buttons.
    Input::SetGamepadButton(gamepadId, GamepadButton::RightShoulder, control.boost >= 0.5f);
    Input::SetGamepadButton(gamepadId, GamepadButton::LeftShoulder, control.handbrake >= 0.5f);
}

void Autopilot::ReleasePad() {
    if (Input::GetGamepad(gamepadId)) Input::GamepadRemoved(gamepadId);
}
