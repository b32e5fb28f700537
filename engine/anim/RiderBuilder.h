#pragma once

#include <string>
#include <string_view>

#include "engine/anim/HumanoidSkeleton.h"
#include "engine/anim/RiderLook.h"

namespace engine {

class GameObject;
class ThirdPersonCharacter;
class Transform;

// A rider figure: the joints (HumanoidSkeleton), its outfit (FigureRenderer, the one
// component that shows or hides it) and an Animator playing the named controller
// (Animations/Controllers/<controller>.json; a controller that does not load is logged and
// the animator waits for SetController). The root stands on the ground between the feet,
// facing +Z, under parent (or at the scene root).
GameObject& BuildRider(Transform* parent, const RiderLook& look,
                       std::string_view controller = "Idle",
                       const FigureProportions& proportions = {});

// A walking rider: an object named "Walker" with a ThirdPersonCharacter (its capsule and
// kinematic body) and, under it, a rider playing the Walker controller.
ThirdPersonCharacter& BuildWalker(Transform* parent, const RiderLook& look);

// A template ("prefab") of a rider, so level content and pools can instantiate it by name.
void RegisterRiderTemplate(std::string name, RiderLook look, std::string controller = "Idle");

}  // namespace engine
