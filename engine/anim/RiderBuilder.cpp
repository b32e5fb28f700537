/*
 * Puts a rider together in a fixed order: the skeleton first, then the outfit on its joints, then
 * the Animator. BuildWalker hangs such a rider under a moving object, and a registered template
 * runs BuildRider again for each instance.
 */
#include "engine/anim/RiderBuilder.h"

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/FigureRenderer.h"
#include "engine/anim/ThirdPersonCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject& BuildRider(Transform* parent, const RiderLook& look, std::string_view controller,
                       const FigureProportions& proportions) {
    GameObject& rider = HumanoidSkeleton::Build("Rider", parent, proportions);
    FigureRenderer::Dress(rider, look);
    rider.AddComponent<Animator>(AnimationAssets::LoadController(controller));
    return rider;
}

ThirdPersonCharacter& BuildWalker(Transform* parent, const RiderLook& look) {
    GameObject& walker = GameObject::Create("Walker", parent);
    BuildRider(&walker.transform(), look, "Walker");
    // Added after the rider, so the Animator that ThirdPersonCharacter searches its children for
    // is already there.
    return walker.AddComponent<ThirdPersonCharacter>();
}

void RegisterRiderTemplate(std::string name, RiderLook look, std::string controller) {
    // The lambda owns look and controller because it runs after this call's parameters are gone.
    Templates::Register(
        std::move(name),
        [look = std::move(look), controller = std::move(controller)](
            Transform* parent) -> GameObject& { return BuildRider(parent, look, controller); });
}

}  // namespace engine
