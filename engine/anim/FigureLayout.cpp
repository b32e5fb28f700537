/*
 * Lists the primitives that make up a figure, computed afresh from its proportions on each call.
 * The central pieces come first, then one set of limb pieces for the left side and the same set
 * for the right. Each entry places its piece in the frame of one joint, and FigureRenderer makes a
 * child object of that joint from it, keeping this order. Nothing is remembered between calls, so
 * figures already dressed do not follow later changes to the proportions.
 */
#include "engine/anim/FigureLayout.h"

#include "engine/anim/HumanoidSkeleton.h"

namespace engine {

// Left and right pieces carry the same names, so the bone, not the name, tells them apart.
std::vector<FigurePart> FigureLayout::Parts(const FigureProportions& p) {
    // Thicknesses are picked for the default 1.76 m figure and grow with its height; lengths
    // come from the joints themselves.
    const float k = p.standingHeight() / 1.76f;
    const Quaternion none = Math::Identity();
    // Arm parts lie along the bone's X, the direction the arm points in the rest pose.
    const Quaternion alongX = Math::Euler(0, 0, 90);
    using B = HumanBone;
    using S = PartShape;
    using F = FigureSlot;

    // Lengths taken from p are already at the figure's own scale, so only the constants are
    // multiplied by k; scaling both would count the height twice. At 1.936 m, k is 1.1 and the
    // belt is 0.295 * 1.1 = 0.3245 wide. The waist capsule is centred half of p.chest above its
    // joint and is 0.16k longer than p.chest, so it reaches 0.08k past both ends and runs into the
    // torso. The helmet stripe is narrower than the shell but slightly larger in y and z, which
    // lets it show through as a band.
    std::vector<FigurePart> parts = {
        {"Pelvis",
         B::Hips,
         S::Sphere,
         F::Trousers,
         {0, -0.03f * k, -0.005f * k},
         none,
         Vector3(p.hipWidth + 0.14f * k, 0.2f * k, 0.215f * k)},
        {"Belt",
         B::Hips,
         S::Cylinder,
         F::Soles,
         {0, 0.05f * k, -0.005f * k},
         none,
         Vector3(0.295f, 0.035f, 0.205f) * k},
        // The torso is two flattened capsules, broad at the chest and narrower at the waist,
        // so its sides run straight and taper rather than bulge.
        {"Waist",
         B::Spine,
         S::Capsule,
         F::Jacket,
         {0, p.chest * 0.5f, -0.005f * k},
         none,
         Vector3(0.285f * k, p.chest + 0.16f * k, 0.195f * k)},
        {"Torso",
         B::Chest,
         S::Capsule,
         F::Jacket,
         {0, p.upperChest * 0.47f, -0.005f * k},
         none,
         Vector3(p.shoulderWidth - 0.005f * k, p.upperChest + 0.19f * k, 0.235f * k)},
        {"Yoke",
         B::Chest,
         S::Sphere,
         F::Accent,
         {0, p.upperChest, -0.005f * k},
         none,
         Vector3(p.shoulderWidth + 0.03f * k, 0.2f * k, 0.25f * k)},
        {"Collar",
         B::Neck,
         S::Capsule,
         F::Undersuit,
         {0, p.neck * 0.45f, 0},
         none,
         Vector3(0.105f * k, p.neck + 0.07f * k, 0.105f * k)},
        // A full-face helmet: the shell with its chin bar, a stripe over the top, and a
        // dark visor across the opening.
        {"Helmet",
         B::Head,
         S::Sphere,
         F::Helmet,
         {0, p.headHeight * 0.48f, 0.005f * k},
         none,
         Vector3(0.285f, 0.3f, 0.315f) * k},
        {"ChinBar",
         B::Head,
         S::Sphere,
         F::Helmet,
         {0, p.headHeight * 0.17f, 0.075f * k},
         none,
         Vector3(0.2f, 0.11f, 0.165f) * k},
        {"HelmetStripe",
         B::Head,
         S::Sphere,
         F::HelmetAccent,
         {0, p.headHeight * 0.49f, 0.003f * k},
         none,
         Vector3(0.075f, 0.305f, 0.32f) * k},
        {"Visor",
         B::Head,
         S::Sphere,
         F::Visor,
         {0, p.headHeight * 0.52f, 0.07f * k},
         none,
         Vector3(0.24f, 0.12f, 0.205f) * k},
    };

    // side is the sign of X: -1 for left, 1 for right. It mirrors the arm offsets, while leg
    // pieces sit at x = 0 on their own joints and need no mirroring.
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        const B upperArm = left ? B::LeftUpperArm : B::RightUpperArm;
        const B lowerArm = left ? B::LeftLowerArm : B::RightLowerArm;
        const B hand = left ? B::LeftHand : B::RightHand;
        const B upperLeg = left ? B::LeftUpperLeg : B::RightUpperLeg;
        const B lowerLeg = left ? B::LeftLowerLeg : B::RightLowerLeg;
        const B foot = left ? B::LeftFoot : B::RightFoot;
        // These are diameters, and the first four are also added to their limb's length. A
        // capsule's caps take up one diameter in all, so its straight run equals the bone and the
        // cap centres fall on the joints: an upper arm of 0.28 with arm 0.115 gives a capsule
        // 0.395 long, with cap centres at 0 and 0.28. The boot shaft is wider than the shin so
        // that it encloses the trouser leg.
        const float arm = 0.115f * k, forearm = 0.095f * k, thigh = 0.165f * k, shin = 0.125f * k,
                    shaft = 0.14f * k;
        // Arm pieces are offset along X and leg pieces down Y, following the rest pose. The sole's
        // centre is half its 0.025k thickness above -ankleHeight, which puts its underside exactly
        // at that level. With a foot length of 0.26 and k = 1 it runs from z = -0.105 behind the
        // ankle to 0.235 in front.
        const std::vector<FigurePart> limbs = {
            {"Sleeve",
             upperArm,
             S::Capsule,
             F::Jacket,
             {side * p.upperArm * 0.5f, 0, 0},
             alongX,
             Vector3(arm, p.upperArm + arm, arm)},
            {"ShoulderCap",
             upperArm,
             S::Sphere,
             F::Accent,
             {side * 0.015f * k, 0.005f * k, 0},
             none,
             Vector3(0.15f * k)},
            {"Forearm",
             lowerArm,
             S::Capsule,
             F::Jacket,
             {side * p.lowerArm * 0.5f, 0, 0},
             alongX,
             Vector3(forearm, p.lowerArm + forearm, forearm)},
            {"Cuff",
             lowerArm,
             S::Cylinder,
             F::Gloves,
             {side * (p.lowerArm - 0.035f * k), 0, 0},
             alongX,
             Vector3(0.115f, 0.09f, 0.115f) * k},
            {"Glove",
             hand,
             S::Sphere,
             F::Gloves,
             {side * p.handLength * 0.33f, -0.005f * k, 0},
             none,
             Vector3(p.handLength * 0.72f, 0.07f * k, 0.095f * k)},
            {"Thumb",
             hand,
             S::Capsule,
             F::Gloves,
             {side * p.handLength * 0.2f, 0, 0.045f * k},
             alongX,
             Vector3(0.036f * k, p.handLength * 0.4f, 0.036f * k)},
            {"Thigh",
             upperLeg,
             S::Capsule,
             F::Trousers,
             {0, -p.upperLeg * 0.5f, 0},
             none,
             Vector3(thigh, p.upperLeg + thigh, thigh)},
            {"Shin",
             lowerLeg,
             S::Capsule,
             F::Trousers,
             {0, -p.lowerLeg * 0.5f, 0},
             none,
             Vector3(shin, p.lowerLeg + shin, shin)},
            {"KneePad",
             lowerLeg,
             S::Sphere,
             F::Accent,
             {0, -0.03f * k, 0.055f * k},
             none,
             Vector3(0.12f, 0.15f, 0.075f) * k},
            {"BootShaft",
             lowerLeg,
             S::Capsule,
             F::Boots,
             {0, -p.lowerLeg + 0.13f * k, 0},
             none,
             Vector3(shaft, 0.3f * k, shaft)},
            {"BootBand",
             lowerLeg,
             S::Cylinder,
             F::Accent,
             {0, -p.lowerLeg + 0.25f * k, 0},
             none,
             Vector3(0.148f, 0.03f, 0.148f) * k},
            // The boot's sole ends at the ground under the ankle, heel to toe tip.
            {"Boot",
             foot,
             S::Sphere,
             F::Boots,
             {0, -0.02f * k, p.footLength * 0.25f},
             none,
             Vector3(0.12f * k, 0.12f * k, p.footLength + 0.09f * k)},
            {"Sole",
             foot,
             S::Box,
             F::Soles,
             {0, -p.ankleHeight() + 0.0125f * k, p.footLength * 0.25f},
             none,
             Vector3(0.12f * k, 0.025f * k, p.footLength + 0.08f * k)},
        };
        // Copying is cheap and the names stay valid, since each part holds plain values and a
        // pointer to a string literal.
        parts.insert(parts.end(), limbs.begin(), limbs.end());
    }
    return parts;
}

}  // namespace engine
