#pragma once

#include <array>

#include "engine/anim/HumanBone.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

// The IK goals of one pass over a humanoid figure and their solve: the head (and, by its
// body weight, the spine) turns towards a look-at point, then each limb bends towards its
// goal position and its end turns towards its goal rotation, each by its own weight.
// A goal rotation is a world rotation: the figure's own rotation gives the hand or foot its
// rest orientation.
class HumanoidIk {
public:
    using Bones = std::array<Transform*, humanBoneCount>;

    // Every weight back to 0: goals last one pass.
    void Clear();
    // The setters of positions and rotations ignore values that are not finite and say so.
    bool SetGoalPosition(IkGoal goal, const Vector3& position);
    bool SetGoalRotation(IkGoal goal, const Quaternion& rotation);
    void SetGoalPositionWeight(IkGoal goal, float weight);
    void SetGoalRotationWeight(IkGoal goal, float weight);
    bool SetHintPosition(IkHint hint, const Vector3& position);
    void SetHintWeight(IkHint hint, float weight);
    bool SetLookAtPosition(const Vector3& position);
    // weight scales it all; body and head share the turn; clamp 0 lets the head turn all the
    // way round, 1 not at all (0.5: up to 90 degrees from where the animation points it).
    void SetLookAtWeight(float weight, float bodyWeight, float headWeight, float clampWeight);

    bool active() const;
    void Solve(const Bones& bones) const;

private:
    void SolveLookAt(const Bones& bones) const;
    void SolveLimb(const Bones& bones, IkGoal goal) const;

    struct Goal {
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        float positionWeight = 0, rotationWeight = 0;
    };
    struct Hint {
        Vector3 position{0, 0, 0};
        float weight = 0;
    };
    std::array<Goal, ikGoalCount> goals_;
    std::array<Hint, ikGoalCount> hints_;
    Vector3 lookAt_{0, 0, 0};
    float lookWeight_ = 0, bodyWeight_ = 0, headWeight_ = 1, clampWeight_ = 0.5f;
};

}  // namespace engine
