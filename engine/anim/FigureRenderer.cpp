#include "engine/anim/FigureRenderer.h"

#include <stdexcept>
#include <string>

#include "engine/anim/FigureAssets.h"
#include "engine/anim/HumanoidSkeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

FigureRenderer& FigureRenderer::Dress(GameObject& figureRoot, const RiderLook& look) {
    const auto* skeleton = figureRoot.GetComponent<HumanoidSkeleton>();
    if (!skeleton)
        throw std::invalid_argument("figure '" + figureRoot.name() +
                                    "' has no HumanoidSkeleton to dress");
    if (figureRoot.GetComponent<FigureRenderer>())
        throw std::invalid_argument("figure '" + figureRoot.name() + "' is already dressed");

    FigureRenderer& figure = figureRoot.AddComponent<FigureRenderer>(look);
    for (const FigurePart& part : FigureLayout::Parts(skeleton->proportions())) {
        Transform* bone = skeleton->bone(part.bone);
        if (!bone) continue;
        // Named apart from the joints, so clips and IK that look joints up by name never
        // land on a part.
        GameObject& o = GameObject::Create(std::string("Figure.") + part.name, bone);
        o.transform().SetLocalPosition(part.position);
        o.transform().SetLocalRotation(part.rotation);
        FigureAssets::Shape shape = FigureAssets::ShapeOf(part);
        o.transform().SetLocalScale(shape.scale);
        auto& renderer = o.AddComponent<MeshRenderer>(std::move(shape.mesh),
                                                      FigureAssets::MaterialOf(part.slot, look));
        // Parts draw only while the figure renderer is enabled: they start hidden and its
        // OnEnable shows them, so a figure switched off while inactive stays hidden.
        renderer.SetEnabled(false);
        figure.parts_.push_back({Ref<MeshRenderer>(renderer), part.slot});
    }
    if (figure.isActiveAndEnabled()) figure.ShowParts(true);
    return figure;
}

void FigureRenderer::SetLook(const RiderLook& look) {
    look_ = look;
    for (Part& part : parts_)
        if (MeshRenderer* r = part.renderer.TryGet())
            r->material = FigureAssets::MaterialOf(part.slot, look_);
}

void FigureRenderer::SetCastShadows(bool cast) {
    for (Part& part : parts_)
        if (MeshRenderer* r = part.renderer.TryGet()) r->castShadows = cast;
}

void FigureRenderer::OnEnable() {
    ShowParts(true);
}

void FigureRenderer::OnDisable() {
    ShowParts(false);
}

void FigureRenderer::ShowParts(bool show) {
    for (Part& part : parts_)
        if (MeshRenderer* r = part.renderer.TryGet()) r->SetEnabled(show);
}

}  // namespace engine
