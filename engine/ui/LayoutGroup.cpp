/*
 * Registers a group with its element and filters the children that its subclasses measure and
 * place.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Register(UiParts& parts, bool attach) {
    UiParts::Assign(parts.layoutGroup, this, attach);
}

std::vector<RectTransform*>& LayoutGroup::CollectChildren(RectTransform& self) {
    children_.clear();
    for (RectTransform* r : self.ChildRects()) {
        if (!r || !r->gameObject().activeInHierarchy()) continue;
        const LayoutElement* e = r->parts().layoutElement;
        // A disabled LayoutElement has no say, so its ignoreLayout is skipped and the child takes
        // part.
        if (e && e->enabled() && e->ignoreLayout) continue;
        children_.push_back(r);
    }
    return children_;
}

}  // namespace engine
