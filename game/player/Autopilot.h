#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/BikeControl.h"
#include "game/player/RacingLine.h"

namespace engine {
class BikeController;
class Rigidbody;
}  // namespace engine

class AutopilotLine;

// Rides the bike along a level's racing line as a player would: it holds a gamepad of its own
// (Input's virtual pad gamepadId) and works its triggers, stick and shoulder buttons once a
// frame, so the bike takes it through the same path as the player's keys and pads. The
// count-down, a bike that may not be controlled, a scripted path and the ending drift all
// hold it back exactly as they hold the player.
//
// Steering aims at a point on the line a little ahead (further the faster it goes); the
// speed follows each segment's target, braking early for slower ones and never asking more
// of the tyres than they hold; nitrous is used on straights while the tank allows; a barrel
// or a hurdle on the line ahead (a solid face found by a sphere swept along it, or anything
// tagged "Hurdle") is passed on whichever side is clear. It lets go of the pad once its
// line ends, when the bike's ending drift takes over, and when it is switched off.
//
// One autopilot rides at a time (the player's bike): they all share the one pad.
class Autopilot : public engine::Component {
public:
    // The executable's --autopilot: the bike templates switch their autopilot on with it.
    static inline bool enabledByCommandLine = false;
    static constexpr int gamepadId = 0xA070;

    // None: the line of the level being played (under the active mission), else the first
    // found in the loaded scenes; looked for once a second until there is one.
    engine::Ref<AutopilotLine> line;

    float lookAheadTime = 0.5f;     // seconds of travel ahead the steering aims at
    float minLookAhead = 4;         // metres
    float brakingDeceleration = 5;  // m/s², planning the slowdown for a slower segment
    float gripShare = 0.8f;         // of the tyres' grip a turn may use
    float straightDegrees = 8;      // turn of the line ahead that still counts as straight
    float nitrousReserve = 5;       // nitrous left in the tank, not spent on straights
    float probeHeight = 0.6f;       // above the line, where barrels and hurdles are met
    float probeRadius = 0.35f;
    float passOffset = 1.8f;  // metres to one side of the line an obstacle is passed
    float lateralSpeed = 3;   // m/s at which the bike moves out and back in
    float endTolerance = 1;   // metres before its last point the line has ended

    bool driving() const { return driving_; }
    bool finished() const { return finished_; }
    // What it asked of the bike this frame.
    const engine::BikeControl& control() const { return control_; }
    float distanceAlongLine() const { return distance_; }
    // Metres to the right of the line it rides at (negative: left) to pass an obstacle.
    float lateralOffset() const { return offset_; }
    bool obstacleAhead() const { return obstacleAhead_; }
    // An obstacle ahead with no clear side: it crawls up to it.
    bool blocked() const { return blocked_; }

    void LateUpdate() override;
    void OnDisable() override;

private:
    bool TakeLine();
    engine::BikeControl Drive(engine::BikeController& bike, engine::Rigidbody& body);
    float Steering(const engine::BikeController& bike, const engine::Vector3& position,
                   const engine::Vector3& forward, const engine::Vector3& up, float speed,
                   float& curvature) const;
    float TargetSpeed(float speed, float curvature, float grip) const;
    void Avoid(const engine::Rigidbody& body, float speed, bool level);
    bool Blocked(const engine::Rigidbody& body, const engine::Vector3& from,
                 const engine::Vector3& to, float* at) const;
    bool BlockedAlong(const engine::Rigidbody& body, float offset, float from, float to,
                      float* at) const;
    void Feed(const engine::BikeControl& control) const;
    void ReleasePad();

    engine::Ref<AutopilotLine> taken_;
    RacingLine racing_;
    double nextSearch_ = 0;
    int segment_ = -1;
    float distance_ = 0;
    float offset_ = 0;
    float offsetTarget_ = 0;
    float passUntil_ = 0;
    float throttleHold_ = 0;  // the speed control's integral
    bool boosting_ = false;
    bool obstacleAhead_ = false;
    bool blocked_ = false;
    bool driving_ = false;
    bool finished_ = false;
    engine::BikeControl control_;
};
