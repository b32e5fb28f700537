/*
 * Bends a figure's joints towards look-at and limb targets, on top of the pose they already hold.
 * The setters just record targets and clamped weights; Solve then reads them and writes world
 * rotations to the joints, the look first and the limbs after it. A target has no effect until its
 * weight is above 0, and Clear drops the weights but keeps the targets. Solve blends from the
 * current pose, so a second run on the same pose moves partly weighted joints further.
 */
#include "engine/anim/HumanoidIk.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/anim/TwoBoneIk.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

float Weight(float w) {
    // The test comes before std::min because std::min would hand a NaN first argument straight
    // back.
    return w > 0 ? std::min(w, 1.0f) : 0.0f;  // NaN reads as 0
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::size_t Index(IkGoal g) {
    return static_cast<std::size_t>(g);
}

Transform* Bone(const HumanoidIk::Bones& bones, HumanBone b) {
    return bones[static_cast<std::size_t>(b)];
}

// Where a straight limb bends: knees forward, elbows back, down and out, in the axes of the
// body part the limb hangs from.
Vector3 NaturalBend(const HumanoidIk::Bones& bones, IkGoal goal) {
    const bool leg = goal == IkGoal::LeftFoot || goal == IkGoal::RightFoot;
    const Transform* base = Bone(bones, leg ? HumanBone::Hips : HumanBone::Chest);
    // Without the base joint the bend falls back to world axes.
    const Quaternion frame = base ? base->rotation() : Math::Identity();
    if (leg) return frame * Vec3::forward;
    const float side = goal == IkGoal::LeftHand ? -0.4f : 0.4f;
    return frame * Vector3(side, -0.4f, -1.0f);
}

}  // namespace

void HumanoidIk::Clear() {
    for (Goal& g : goals_) g.positionWeight = g.rotationWeight = 0;
    for (Hint& h : hints_) h.weight = 0;
    lookWeight_ = 0;
}

bool HumanoidIk::SetGoalPosition(IkGoal goal, const Vector3& position) {
    if (!Finite(position)) return false;
    goals_[Index(goal)].position = position;
    return true;
}

bool HumanoidIk::SetGoalRotation(IkGoal goal, const Quaternion& rotation) {
    const float length = glm::length(rotation);
    // A NaN or infinite component shows up in the length, and a quaternion near zero cannot be
    // normalized. A refused value leaves the earlier rotation in place.
    if (!std::isfinite(length) || length < 1e-6f) return false;
    goals_[Index(goal)].rotation = rotation / length;
    return true;
}

void HumanoidIk::SetGoalPositionWeight(IkGoal goal, float weight) {
    goals_[Index(goal)].positionWeight = Weight(weight);
}

void HumanoidIk::SetGoalRotationWeight(IkGoal goal, float weight) {
    goals_[Index(goal)].rotationWeight = Weight(weight);
}

bool HumanoidIk::SetHintPosition(IkHint hint, const Vector3& position) {
    if (!Finite(position)) return false;
    hints_[static_cast<std::size_t>(hint)].position = position;
    return true;
}

void HumanoidIk::SetHintWeight(IkHint hint, float weight) {
    hints_[static_cast<std::size_t>(hint)].weight = Weight(weight);
}

bool HumanoidIk::SetLookAtPosition(const Vector3& position) {
    if (!Finite(position)) return false;
    lookAt_ = position;
    return true;
}

void HumanoidIk::SetLookAtWeight(float weight, float bodyWeight, float headWeight,
                                 float clampWeight) {
    lookWeight_ = Weight(weight);
    bodyWeight_ = Weight(bodyWeight);
    headWeight_ = Weight(headWeight);
    clampWeight_ = Weight(clampWeight);
}

// Hints do not count: they merely steer a limb that has a position weight.
bool HumanoidIk::active() const {
    if (lookWeight_ > 0) return true;
    for (const Goal& g : goals_)
        if (g.positionWeight > 0 || g.rotationWeight > 0) return true;
    return false;
}

void HumanoidIk::Solve(const Bones& bones) const {
    // The look turns the chest, which carries the shoulders: the arms reach from there.
    SolveLookAt(bones);
    for (IkGoal goal : {IkGoal::LeftFoot, IkGoal::RightFoot, IkGoal::LeftHand, IkGoal::RightHand})
        SolveLimb(bones, goal);
}

void HumanoidIk::SolveLookAt(const Bones& bones) const {
    Transform* head = Bone(bones, HumanBone::Head);
    if (lookWeight_ <= 0 || !head) return;
    const Vector3 toTarget = lookAt_ - head->position();
    // A target at the head itself gives no direction to normalize.
    if (glm::length(toTarget) < 1e-4f) return;
    Vector3 want = glm::normalize(toTarget);
    const Vector3 animated = head->forward();
    // Measured from where the animation points the head, before any joint is turned: a clamp of
    // 0.75 allows 45 degrees.
    const float limit = 180.0f * (1 - clampWeight_);
    const float angle = Math::Angle(animated, want);
    if (limit <= 0) return;
    // Shortens the turn along the same arc: 120 degrees wanted with a limit of 90 takes 0.75 of
    // it.
    if (angle > limit)
        want = Math::Slerp(Math::Identity(), Math::FromToRotation(animated, want), limit / angle) *
               animated;

    // Each joint takes its share of the turn still left when its turn comes.
    const struct {
        HumanBone bone;
        float share;
    } chain[] = {{HumanBone::Spine, 0.3f * bodyWeight_},
                 {HumanBone::Chest, 0.4f * bodyWeight_},
                 {HumanBone::Neck, 0.5f * headWeight_},
                 {HumanBone::Head, headWeight_}};
    // With weight 1, body 0.5 and head 1 the shares are 0.15, 0.2, 0.5 and 1. A 40 degree turn is
    // then split into 6, 6.8, 13.6 and 13.6, the head taking all that is left.
    for (const auto& link : chain) {
        Transform* joint = Bone(bones, link.bone);
        const float share = link.share * lookWeight_;
        // A missing joint's share is not lost, as the later joints work on what remains.
        if (!joint || share <= 0) continue;
        // Taken again for each joint, because the joints before it have already carried the head
        // part of the way.
        const Quaternion turn = Math::FromToRotation(head->forward(), want);
        // The turn is in world axes, so it multiplies the joint's world rotation from the left.
        joint->SetRotation(Math::Slerp(Math::Identity(), turn, share) * joint->rotation());
    }
}

void HumanoidIk::SolveLimb(const Bones& bones, IkGoal goal) const {
    const Goal& g = goals_[Index(goal)];
    if (g.positionWeight <= 0 && g.rotationWeight <= 0) return;
    const auto chain = LimbChain(goal);
    Transform* upper = Bone(bones, chain[0]);
    Transform* middle = Bone(bones, chain[1]);
    Transform* end = Bone(bones, chain[2]);
    // A limb lacking any of its joints is skipped whole, its goal rotation included.
    if (!upper || !middle || !end) return;

    if (g.positionWeight > 0) {
        // A goal 0.4 away at weight 0.25 moves the target by 0.1.
        const Vector3 target = Math::Lerp(end->position(), g.position, g.positionWeight);
        const Hint& hint = hints_[static_cast<std::size_t>(HintOf(goal))];
        if (hint.weight > 0) {
            const Vector3 knee = middle->position();
            // The bend direction runs from the upper joint to a point between the present knee and
            // the hint: weight 1 aims it at the hint, and a small weight stays near the animated
            // bend.
            TwoBoneIk::Solve(*upper, *middle, *end, target,
                             knee - upper->position() + hint.weight * (hint.position - knee),
                             false);
        } else {
            TwoBoneIk::Solve(*upper, *middle, *end, target, NaturalBend(bones, goal), true);
        }
    }
    // Comes after the position solve, which turns the joints above and carries the end with them;
    // set earlier, this rotation would be lost.
    if (g.rotationWeight > 0)
        end->SetRotation(Math::Slerp(end->rotation(), g.rotation, g.rotationWeight));
}

}  // namespace engine
