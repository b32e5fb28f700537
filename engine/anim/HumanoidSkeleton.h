#pragma once

#include <array>
#include <string>

#include "engine/anim/HumanBone.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// Lengths of a standing adult figure, in metres. The figure faces +Z with +X on its right;
// in its rest pose every joint has no rotation, arms straight out to the sides and legs
// straight down (the pose clips and IK are written against).
struct FigureProportions {
    float hipsHeight = 0.96f;      // the pelvis above the ground
    float hipDrop = 0.04f;         // the hip joints below the pelvis
    float hipWidth = 0.19f;        // between the hip joints
    float upperLeg = 0.42f;        // hip to knee
    float lowerLeg = 0.42f;        // knee to ankle
    float footLength = 0.20f;      // ankle to toe tip
    float spine = 0.10f;           // pelvis to the lower back joint
    float chest = 0.16f;           // lower back to the chest joint
    float upperChest = 0.24f;      // chest joint to the base of the neck
    float neck = 0.09f;            // base of the neck to the base of the skull
    float headHeight = 0.21f;      // base of the skull to the crown
    float shoulderHeight = 0.20f;  // shoulder joints above the chest joint
    float shoulderWidth = 0.38f;   // between the shoulder joints
    float upperArm = 0.29f;        // shoulder to elbow
    float lowerArm = 0.26f;        // elbow to wrist
    float handLength = 0.18f;      // wrist to finger tips

    // The ankles' height above the ground when standing.
    float ankleHeight() const { return hipsHeight - hipDrop - upperLeg - lowerLeg; }
    float standingHeight() const {
        return hipsHeight + spine + chest + upperChest + neck + headHeight;
    }
    // Empty when every length is positive and the legs fit under the pelvis; else the fault.
    std::string Validate() const;
};

// The joint hierarchy of a humanoid figure: plain scene objects named after their HumanBone
// under one root, which carries this component. The root stands on the ground between the
// feet. The figure's look is not part of it: the figure renderer on the root reads bone()
// and proportions() to place one part per bone, so one component shows or hides it all.
class HumanoidSkeleton : public Component {
public:
    using Bones = std::array<Ref<Transform>, humanBoneCount>;

    // A new figure root (under parent, or at the scene root) with its 17 joints in the rest
    // pose. Throws std::invalid_argument for proportions that do not Validate().
    static GameObject& Build(std::string name, Transform* parent = nullptr,
                             const FigureProportions& proportions = {});

    HumanoidSkeleton(const FigureProportions& proportions, Bones bones)
        : proportions_(proportions), bones_(std::move(bones)) {}

    // The joint, or null once it has been destroyed.
    Transform* bone(HumanBone b) const { return bones_[static_cast<std::size_t>(b)].TryGet(); }
    const FigureProportions& proportions() const { return proportions_; }

private:
    FigureProportions proportions_;
    Bones bones_;
};

}  // namespace engine
