/*
 * Computes a canvas's pixel scale and keeps a process-wide list of enabled canvases, which
 * OnEnable and OnDisable maintain.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct Registry {
    std::vector<Canvas*> canvases;
    std::uint64_t sequence = 0;
};

Registry& Canvases() {
    static Registry registry;
    return registry;
}

}  // namespace

float Canvas::ScaleFor(const Vector2& screen, const Vector2& reference, float match) {
    // A zero or negative size has no usable logarithm, so the scale falls back to 1.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float m = Math::Clamp01(match);
    // A 3840x1080 screen on a 1920x1080 reference gives logs 1 and 0; match 0.5 blends them to
    // 0.5, a scale of about 1.41.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(Math::Lerp(logWidth, logHeight, m));
}

bool Canvas::IsNested() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return true;
    return false;
}

void Canvas::OnEnable() {
    Registry& r = Canvases();
    // Enabling again takes a new, higher number and moves the canvas to the end of the list.
    sequence_ = ++r.sequence;
    r.canvases.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Canvases().canvases, this);
}

const std::vector<Canvas*>& Canvas::Enabled() {
    return Canvases().canvases;
}

void Canvas::Register(UiParts& parts, bool attach) {
    UiParts::Assign(parts.canvas, this, attach);
}

}  // namespace engine
