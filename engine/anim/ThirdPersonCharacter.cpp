/*
 * Moves a capsule figure once per frame, driven by the player or by an auto move. In Update,
 * WantedVelocity picks a ground velocity, the acceleration limit smooths it, CapsuleMotor sweeps
 * the foot point, and what the sweep really allowed feeds velocity_, the facing and the animator.
 * While autoMove_ is set it takes the place of player input. Its listeners run in the middle of
 * Update, which therefore checks the enabled state and autoMove_ again afterwards.
 */
#include "engine/anim/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/WalkInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// How far an auto move must get closer to count as progress.
constexpr float kProgress = 0.05f;
// Seconds the animator's speed takes to follow the figure's (steps and slides jolt it).
constexpr float kSpeedSmoothing = 0.08f;
// Degrees from the wanted facing at which turning on the spot is done.
constexpr float kFacingTolerance = 1;

Vector3 Flat(const Vector3& v) {
    return {v.x, 0, v.z};
}

}  // namespace

void ThirdPersonCharacter::SetMoveInput(const Vector2& stick) {
    // A NaN or infinite axis counts as a released stick. The length is not limited here;
    // WalkInput::FromStick caps it.
    stick_ = std::isfinite(stick.x) && std::isfinite(stick.y) ? stick : Vector2(0, 0);
}

void ThirdPersonCharacter::SetRunInput(bool run) {
    runHeld_ = run;
}

void ThirdPersonCharacter::MoveTowards(const Vector3& target) {
    AutoMove move;
    move.target = target;
    MoveTowards(move);
}

void ThirdPersonCharacter::MoveTowards(const AutoMove& move) {
    autoMove_ = move;
    // Progress is measured from where the figure stands now. A move already under way is replaced
    // without firing either event.
    closest_ = glm::length(Flat(move.target - transform().position()));
    stalled_ = 0;
}

void ThirdPersonCharacter::CancelMove() {
    autoMove_.reset();
}

void ThirdPersonCharacter::Teleport(const Vector3& foot, const Quaternion& rotation) {
    transform().SetPositionAndRotation(foot, rotation);
    velocity_ = Vec3::zero;
    speed_ = 0;
    grounded_ = true;
}

void ThirdPersonCharacter::Awake() {
    // The motor needs its settings first, because its Center supplies the collider's centre for a
    // foot at the origin.
    motor_.SetSettings(capsule);
    auto* collider = GetComponent<CapsuleCollider>();
    if (!collider) collider = &gameObject().AddComponent<CapsuleCollider>();
    collider->SetRadius(capsule.radius);
    collider->SetHeight(capsule.height);
    collider->SetCenter(motor_.Center(Vec3::zero));
    auto* body = GetComponent<Rigidbody>();
    if (!body) body = &gameObject().AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    body_ = body;
    if (!animator) animator = GetComponentInChildren<Animator>(true);
}

void ThirdPersonCharacter::OnDisable() {
    autoMove_.reset();
    velocity_ = Vec3::zero;
    speed_ = 0;
    animatorSpeed_ = 0;
    // A zero deltaTime skips the smoothing, so the animator gets 0 at once.
    TellAnimator(0, 0);
}

void ThirdPersonCharacter::Update() {
    const float dt = Time::deltaTime();
    // Also guards the divisions by dt further down.
    if (dt <= 0) return;
    const Vector3 foot = transform().position();
    bool exact = false;
    const Vector3 wanted = WantedVelocity(foot, dt, exact);
    // OnDisable has already cleared the motion state by then; carrying on would move the figure
    // and overwrite it.
    if (!isActiveAndEnabled()) return;  // an onArrived or onBlocked listener switched it off

    // Easing changes the velocity by at most acceleration * dt: at 10 m/s² a standing figure
    // reaches 1.25 m/s in 0.125 s.
    Vector3 planar = Flat(velocity_);
    // An auto move's stop follows its own braking curve; everything else eases.
    planar = exact ? wanted : Math::MoveTowards(planar, wanted, acceleration * dt);
    const PhysicsWorld* world = PhysicsWorld::Current();
    // On the ground the fall speed starts from 0 each frame, so gravity does not pile up while
    // standing; in the air it accumulates through velocity_.
    float vertical = grounded_ || !world ? 0 : velocity_.y + world->gravity().y * dt;

    CapsuleMotor::Result r;
    if (world) {
        QueryFilter filter;
        filter.ignoreBody = body_.TryGet();
        motor_.SetFilter(filter);
        r = motor_.Move(foot, planar * dt, vertical * dt, grounded_);
    } else {
        r.foot = foot + planar * dt;
        r.grounded = true;
    }
    const Vector3 moved = Flat(r.foot - foot) / dt;
    // Walls take away what they stopped, so the figure does not lean into them at speed.
    if (r.hitWall) planar = moved;
    // Stops a rise but leaves a fall as it is.
    if (r.hitCeiling) vertical = std::min(vertical, 0.0f);
    if (r.grounded) vertical = 0;
    velocity_ = planar + Vec3::up * vertical;
    grounded_ = r.grounded;
    groundNormal_ = r.groundNormal;
    speed_ = glm::length(moved);
    transform().SetPosition(r.foot);

    // With a faceDirection, WantedVelocity returns zero at the target without finishing, and the
    // move ends here once the turn is done. At 600 degrees per second a half turn takes 0.3 s. The
    // distance test keeps other causes of a zero velocity from starting the turn.
    if (autoMove_ && autoMove_->faceDirection && glm::length(wanted) < 1e-4f &&
        glm::length(Flat(autoMove_->target - r.foot)) <= arriveTolerance) {
        Face(*autoMove_->faceDirection, dt);
        const float off = Math::Angle(Flat(transform().forward()), Flat(*autoMove_->faceDirection));
        if (off <= kFacingTolerance) FinishMove(true);
    } else if (glm::length(wanted) > 0.05f) {
        Face(wanted, dt);
    }
    TellAnimator(speed_, dt);
}

Vector3 ThirdPersonCharacter::WantedVelocity(const Vector3& foot, float dt, bool& exact) {
    exact = false;
    if (!autoMove_) {
        if (!playerControlled) return Vec3::zero;
        const WalkIntent intent =
            WalkIntent::Stronger(WalkInput::FromDevices(walkSpeed, runSpeed),
                                 WalkInput::FromStick(stick_, runHeld_, walkSpeed, runSpeed));
        return ToWorld(intent.direction) * intent.speed;
    }
    // Refers into autoMove_, which FinishMove resets, so nothing may read move after that call.
    const AutoMove& move = *autoMove_;
    const Vector3 to = Flat(move.target - foot);
    const float distance = glm::length(to);
    const float top = move.run ? runSpeed : walkSpeed;
    // Tested before the arrival and stall checks, so a waypoint is passed at passRadius and its
    // pace is never cut to zero.
    if (!move.stopAtTarget && distance <= passRadius) {
        // Keeps its pace through the waypoint; the next leg (if onArrived gives one) steers
        // from the next frame.
        FinishMove(true);
        return Flat(velocity_);
    }
    if (distance <= arriveTolerance) {
        if (move.stopAtTarget) exact = true;
        if (!move.faceDirection) FinishMove(true);
        return Vec3::zero;
    }
    // Compared with the closest distance so far, not the last frame's, so sliding to and fro along
    // a wall counts as stuck. With closest_ at 2 m, only getting below 1.95 m restarts the clock.
    if (distance < closest_ - kProgress) {
        closest_ = distance;
        stalled_ = 0;
    } else if ((stalled_ += dt) > blockedAfter) {
        FinishMove(false);
        return Vec3::zero;
    }
    const Vector3 direction = to / distance;
    if (!move.stopAtTarget) return direction * top;
    // Brakes as hard as it may accelerate, and never steps past the point in one frame.
    exact = true;
    // From v² = 2as: at 10 m/s² a 4 m/s run starts braking 0.8 m out and a 1.25 m/s walk about
    // 0.08 m out. The distance / dt limit takes over on long frames, such as within 0.2 m when dt
    // is 0.1 s.
    const float braking = std::sqrt(2 * acceleration * distance);
    return direction * std::min({top, braking, distance / dt});
}

Vector3 ThirdPersonCharacter::ToWorld(const Vector2& direction) const {
    if (glm::length(direction) < 1e-6f) return Vec3::zero;
    const Transform* eye = view.TryGet();
    if (!eye)
        if (const Camera* main = Camera::main()) eye = &main->transform();
    Vector3 forward = eye ? Flat(eye->forward()) : Vec3::forward;
    // A camera looking straight down: its top edge is the way ahead.
    if (eye && glm::length(forward) < 1e-3f) forward = Flat(eye->up());
    forward = glm::length(forward) < 1e-6f ? Vec3::forward : glm::normalize(forward);
    // A quarter turn on the ground: forward (0, 0, 1) gives right (1, 0, 0).
    const Vector3 right(forward.z, 0, -forward.x);
    return right * direction.x + forward * direction.y;
}

void ThirdPersonCharacter::Face(const Vector3& direction, float deltaTime) {
    const Vector3 flat = Flat(direction);
    // A vertical or zero direction has no heading and could not be normalised, so the figure keeps
    // its facing.
    if (glm::length(flat) < 1e-6f) return;
    const Quaternion wanted = Math::LookRotation(glm::normalize(flat));
    transform().SetRotation(
        Math::RotateTowards(transform().rotation(), wanted, turnSpeed * deltaTime));
}

void ThirdPersonCharacter::TellAnimator(float speed, float deltaTime) {
    // Searched again while empty, so an animator added after Awake is still found.
    if (!animator) animator = GetComponentInChildren<Animator>(true);
    Animator* a = animator.TryGet();
    if (!a || !a->HasParameter(speedParameter)) return;
    // Exponential smoothing closes about 63% of the gap in kSpeedSmoothing seconds, whatever the
    // frame rate.
    animatorSpeed_ = deltaTime > 0
                         ? animatorSpeed_ + (speed - animatorSpeed_) *
                                                (1 - std::exp(-deltaTime / kSpeedSmoothing))
                         : speed;
    a->SetFloat(speedParameter, animatorSpeed_);
}

void ThirdPersonCharacter::FinishMove(bool arrived) {
    // Cleared before the event fires, so a listener can call MoveTowards for the next leg without
    // having it wiped.
    autoMove_.reset();
    (arrived ? onArrived : onBlocked).Invoke();
}

}  // namespace engine
