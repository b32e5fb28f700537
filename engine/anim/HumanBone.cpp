/*
 * Looks up the object name of a joint and the three joints of an IK goal's limb, from fixed data
 * and with no state.
 */
#include "engine/anim/HumanBone.h"

namespace engine {
namespace {

// Indexed by the bone's value, so the order must follow HumanBone. A missing name would still
// compile and leave an empty one at the end.
constexpr std::array<std::string_view, humanBoneCount> kNames = {
    "Hips",         "Spine",    "Chest",         "Neck",          "Head",      "LeftUpperArm",
    "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg",
    "LeftLowerLeg", "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot",
};

}  // namespace

std::string_view BoneName(HumanBone bone) {
    return kNames[static_cast<std::size_t>(bone)];
}

std::array<HumanBone, 3> LimbChain(IkGoal goal) {
    switch (goal) {
        case IkGoal::LeftFoot:
            return {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot};
        case IkGoal::RightFoot:
            return {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot};
        case IkGoal::LeftHand:
            return {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand};
        // Leaves the switch for the final return, so that every path returns a chain.
        case IkGoal::RightHand:
            break;
    }
    return {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand};
}

}  // namespace engine
