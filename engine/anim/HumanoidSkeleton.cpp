/*
 * Turns a set of body lengths into a tree of joint objects in the scene. Build lets Validate
 * reject bad lengths first, then makes the root, hangs the hips above it and adds the other joints
 * parent before child. It records the joints in a table that goes, with the lengths, to the
 * component on the root.
 */
#include "engine/anim/HumanoidSkeleton.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

std::string FigureProportions::Validate() const {
    const float lengths[] = {hipsHeight,    hipDrop,    hipWidth,   upperLeg,
                             lowerLeg,      footLength, spine,      chest,
                             upperChest,    neck,       headHeight, shoulderHeight,
                             shoulderWidth, upperArm,   lowerArm,   handLength};
    // Written as a negated test so that NaN is rejected along with zero and negative lengths.
    for (float length : lengths)
        if (!(length > 0)) return "every length of a figure must be above 0";
    // With the default lengths this is 0.96 - 0.04 - 0.42 - 0.42 = 0.08, so the ankles stay just
    // above the ground.
    if (!(ankleHeight() > 0)) return "the legs are longer than the pelvis is high";
    return {};
}

GameObject& HumanoidSkeleton::Build(std::string name, Transform* parent,
                                    const FigureProportions& p) {
    // Runs before the first object is created, so a rejected figure leaves nothing behind in the
    // scene.
    if (std::string fault = p.Validate(); !fault.empty())
        throw std::invalid_argument("figure '" + name + "': " + fault);

    GameObject& root = GameObject::Create(std::move(name), parent);
    Bones bones;
    // Finds the parent through the table, so a joint's parent must have been added earlier; the
    // calls below depend on their order.
    auto add = [&](HumanBone bone, HumanBone parentBone, Vector3 offset) {
        Transform* under = bones[static_cast<std::size_t>(parentBone)].TryGet();
        GameObject& joint = GameObject::Create(std::string(BoneName(bone)), under);
        joint.transform().SetLocalPosition(offset);
        bones[static_cast<std::size_t>(bone)] = Ref<Transform>(joint.transform());
    };
    GameObject& hips =
        GameObject::Create(std::string(BoneName(HumanBone::Hips)), &root.transform());
    hips.transform().SetLocalPosition({0, p.hipsHeight, 0});
    bones[static_cast<std::size_t>(HumanBone::Hips)] = Ref<Transform>(hips.transform());

    using B = HumanBone;
    add(B::Spine, B::Hips, {0, p.spine, 0});
    add(B::Chest, B::Spine, {0, p.chest, 0});
    add(B::Neck, B::Chest, {0, p.upperChest, 0});
    add(B::Head, B::Neck, {0, p.neck, 0});
    // The default 0.38 puts the shoulders at x = -0.19 and 0.19.
    const float shoulder = p.shoulderWidth / 2;
    add(B::LeftUpperArm, B::Chest, {-shoulder, p.shoulderHeight, 0});
    add(B::LeftLowerArm, B::LeftUpperArm, {-p.upperArm, 0, 0});
    add(B::LeftHand, B::LeftLowerArm, {-p.lowerArm, 0, 0});
    add(B::RightUpperArm, B::Chest, {shoulder, p.shoulderHeight, 0});
    add(B::RightLowerArm, B::RightUpperArm, {p.upperArm, 0, 0});
    add(B::RightHand, B::RightLowerArm, {p.lowerArm, 0, 0});
    const float hip = p.hipWidth / 2;
    add(B::LeftUpperLeg, B::Hips, {-hip, -p.hipDrop, 0});
    add(B::LeftLowerLeg, B::LeftUpperLeg, {0, -p.upperLeg, 0});
    add(B::LeftFoot, B::LeftLowerLeg, {0, -p.lowerLeg, 0});
    add(B::RightUpperLeg, B::Hips, {hip, -p.hipDrop, 0});
    add(B::RightLowerLeg, B::RightUpperLeg, {0, -p.upperLeg, 0});
    add(B::RightFoot, B::RightLowerLeg, {0, -p.lowerLeg, 0});

    // Head, hand and foot lengths place no joint; they reach the component through p.
    root.AddComponent<HumanoidSkeleton>(p, std::move(bones));
    return root;
}

}  // namespace engine
