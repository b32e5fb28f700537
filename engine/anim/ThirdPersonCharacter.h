#pragma once

#include <optional>
#include <string>

#include "engine/anim/CapsuleMotor.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;
class Rigidbody;

// A walk the figure makes on its own (to the bike, round a showroom), on the same capsule
// and at the same speeds as the player's walk.
struct AutoMove {
    Vector3 target{0, 0, 0};
    bool run = false;
    // False: a waypoint of a longer walk, passed through without slowing (onArrived once
    // within passRadius); true: walk up to it and stop on it.
    bool stopAtTarget = true;
    // Once stopped there, turn on the spot to face this way (flattened) before arriving.
    std::optional<Vector3> faceDirection;
};

// A figure walking and running on the ground, moved by the player relative to the view:
// keys (WASD or arrows, Shift runs), a gamepad's left stick, or an on-screen joystick that
// feeds SetMoveInput. It is a capsule (a CapsuleCollider and a kinematic Rigidbody, added in
// Awake when missing, so triggers see it) that CapsuleMotor sweeps through the world: it
// walks up slopes to 45 degrees and onto steps to 0.3 m, stops at walls, falls under the
// world's gravity. It turns to face where it goes, and tells its animator its speed in m/s
// (the Walker controller's "speed": Walk at 1.25, Run at 4, blended between).
//
// The object's position is the foot point, on the ground between the feet: put the figure
// (RiderBuilder's BuildWalker does) under it at the origin. It moves in Update, so the
// animation that follows and the camera see where it is this frame. Without a physics world
// it walks on the level it stands on.
class ThirdPersonCharacter : public Component {
public:
    // The capsule's size and limits, taken in Awake (the collider is fitted to them).
    CapsuleSettings capsule;
    float walkSpeed = 1.25f;
    float runSpeed = 4;
    float acceleration = 10;  // m/s per second, speeding up and slowing down
    float turnSpeed = 600;    // degrees per second while turning to face where it goes
    // Reads the keys, pads and SetMoveInput; false leaves only auto moves.
    bool playerControlled = true;
    // Moves are relative to this view's heading (the third-person camera); none: the main
    // camera's, or the world's axes when there is no camera.
    Ref<Transform> view;
    // Gets the walking speed; none: the first animator in the object's tree.
    Ref<Animator> animator;
    std::string speedParameter = "speed";
    float passRadius = 0.35f;       // a waypoint counts as passed this close
    float arriveTolerance = 0.01f;  // a stop is reached this close
    float blockedAfter = 1.5f;      // seconds without getting 5 cm closer that end an auto move

    // An on-screen joystick's deflection: x right, y forward, length up to 1. It holds until
    // set again (set zero when the finger lifts).
    void SetMoveInput(const Vector2& stick);
    // A run button beside the joystick.
    void SetRunInput(bool run);

    // Walks there on its own, the player's input set aside until it arrives (onArrived),
    // gets stuck (onBlocked) or CancelMove.
    void MoveTowards(const Vector3& target);
    void MoveTowards(const AutoMove& move);
    void CancelMove();
    bool isAutoMoving() const { return autoMove_.has_value(); }
    Event<> onArrived;
    Event<> onBlocked;

    // Stands the figure there at once, at rest (a respawn, the start of a scene).
    void Teleport(const Vector3& foot, const Quaternion& rotation);

    bool isGrounded() const { return grounded_; }
    Vector3 groundNormal() const { return groundNormal_; }
    Vector3 velocity() const { return velocity_; }
    // Along the ground, as it moved this frame.
    float speed() const { return speed_; }

    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    // This frame's wanted velocity on the ground; exact: an auto move's stop, not eased.
    Vector3 WantedVelocity(const Vector3& foot, float deltaTime, bool& exact);
    Vector3 ToWorld(const Vector2& direction) const;
    void Face(const Vector3& direction, float deltaTime);
    void TellAnimator(float speed, float deltaTime);
    void FinishMove(bool arrived);

    CapsuleMotor motor_;
    Ref<Rigidbody> body_;
    Vector2 stick_{0, 0};
    bool runHeld_ = false;
    std::optional<AutoMove> autoMove_;
    float closest_ = 0;  // of the auto move's target so far
    float stalled_ = 0;  // seconds without getting closer
    bool grounded_ = true;
    Vector3 groundNormal_{0, 1, 0};
    Vector3 velocity_{0, 0, 0};
    float speed_ = 0;
    float animatorSpeed_ = 0;
};

}  // namespace engine
