#pragma once

#include <vector>

#include "engine/anim/FigureLayout.h"
#include "engine/anim/RiderLook.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class MeshRenderer;

// Draws a humanoid figure: one part (capsule, ellipsoid, box, cylinder) per piece of its
// outfit, each on its joint, so the figure moves as its joints are animated. This one
// component shows or hides the whole figure: the parts draw only while it is enabled on an
// active object, and disabling it hides every one of them while the figure's object, its
// animator and its clip events go on. Parts that share a mesh and a material (both arms,
// riders dressed alike) are drawn in one instanced call.
class FigureRenderer : public Component {
public:
    // Dresses the figure whose root carries a HumanoidSkeleton (HumanoidSkeleton::Build) and
    // puts this component on that root. Throws std::invalid_argument for an object with no
    // skeleton or one that is already dressed.
    static FigureRenderer& Dress(GameObject& figureRoot, const RiderLook& look);

    explicit FigureRenderer(RiderLook look) : look_(std::move(look)) {}

    const RiderLook& look() const { return look_; }
    // Another outfit on the same parts (a rider picked in the garage).
    void SetLook(const RiderLook& look);
    void SetCastShadows(bool cast);

    // The parts, in FigureLayout's order; a part whose object was destroyed reads as none.
    struct Part {
        Ref<MeshRenderer> renderer;
        FigureSlot slot;
    };
    const std::vector<Part>& parts() const { return parts_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowParts(bool show);

    RiderLook look_;
    std::vector<Part> parts_;
};

}  // namespace engine
