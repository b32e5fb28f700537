#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

// The joints of a humanoid figure. Their names are the names of the joint objects, so a
// clip that animates "LeftUpperArm" and the IK that bends it find the same transform.
enum class HumanBone {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
};
inline constexpr std::size_t humanBoneCount = 17;

std::string_view BoneName(HumanBone bone);

// The four limbs an IK goal can place, and the joints that bend them.
enum class IkGoal { LeftFoot, RightFoot, LeftHand, RightHand };
inline constexpr std::size_t ikGoalCount = 4;

// Where the knee or elbow of a limb should point.
enum class IkHint { LeftKnee, RightKnee, LeftElbow, RightElbow };

// Upper joint, middle joint and end of a limb (hip, knee, ankle; shoulder, elbow, wrist).
std::array<HumanBone, 3> LimbChain(IkGoal goal);
// The hint that steers the bend of a goal's limb (same order as IkGoal).
inline IkHint HintOf(IkGoal goal) {
    return static_cast<IkHint>(static_cast<int>(goal));
}

}  // namespace engine
