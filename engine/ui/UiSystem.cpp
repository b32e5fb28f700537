/*
 * Lays out the canvases, feeds input to the result and draws it. LayOut sorts the canvases that
 * are not nested and runs one pass for each; tap tests, draw order and rendering all read those
 * passes. Their answers are therefore as old as the last layout, and code that moves something has
 * to lay out again before asking.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowSystem.h"
#include "engine/render/Batch2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAtlas.h"

namespace engine {
namespace {

// The size a headless run's window would have.
constexpr Vector2 kHeadlessScreen{1280, 720};

// Counts the object itself as within; a null object gives false.
bool Within(const GameObject* object, const GameObject& ancestor) {
    for (const GameObject* o = object; o; o = o->parentObject())
        if (o == &ancestor) return true;
    return false;
}

}  // namespace

UiSystem::UiSystem() : events_(*this) {}

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Current() {
    return Engine::Exists() ? Engine::Current().GetSystem<UiSystem>() : nullptr;
}

Vector2 UiSystem::screenSize() const {
    // An override counts only when both sides are positive, so {0, 720} still follows the window.
    if (screenOverride_.x > 0 && screenOverride_.y > 0) return screenOverride_;
    if (Engine::Exists())
        if (WindowSystem* w = Engine::Current().GetSystem<WindowSystem>(); w && w->window())
            return {float(w->window()->width()), float(w->window()->height())};
    return kHeadlessScreen;
}

void UiSystem::LayOut() {
    order_.clear();
    for (Canvas* c : Canvas::Enabled())
        if (!c->IsNested()) order_.push_back(c);
    // Each canvas has its own sequence, so the order is total and a plain sort keeps ties in
    // the order they were enabled (stable_sort would allocate a buffer every frame).
    std::sort(order_.begin(), order_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->sequence() < b->sequence();
    });
    passes_.resize(order_.size());
    const Vector2 screen = screenSize();
    // One number for the whole layout: each canvas in it is run with the same value.
    ++pass_;
    for (std::size_t i = 0; i < order_.size(); ++i) passes_[i].Run(*order_[i], screen, pass_);
}

void UiSystem::UpdateLayout() {
    LayOut();
}

void UiSystem::BeginFrame() {
    // Comes first, so that events are tested against this frame's rectangles.
    LayOut();
    events_.Process();
}

void UiSystem::Render() {
    LayOut();
    drawList_.Clear(screenSize());
    for (const CanvasPass& p : passes_) p.Draw(drawList_);
    UiAtlas::Shared().Upload();
    if (!Engine::Exists()) return;
    RenderSystem* render = Engine::Current().GetSystem<RenderSystem>();
    if (!render || drawList_.empty()) return;
    const Vector2 screen = screenSize();
    Batch2D& batch = render->batch();
    batch.Begin(int(screen.x), int(screen.y));
    drawList_.Submit(batch);
    batch.End();
}

Graphic* UiSystem::Raycast(const Vector2& screen) const {
    // Passes are kept bottom first, so the search goes backwards and stops at the topmost hit.
    for (auto it = passes_.rbegin(); it != passes_.rend(); ++it)
        if (const CanvasPass::Element* e = it->Raycast(screen)) return e->graphic;
    return nullptr;
}

bool UiSystem::Reachable(GameObject& object) const {
    if (!object.activeInHierarchy()) return false;
    RectTransform* r = object.GetComponent<RectTransform>();
    if (!r) return false;
    const Rect bounds = r->ScreenBounds();
    if (bounds.width <= 0 || bounds.height <= 0) return false;
    const Graphic* hit = Raycast(r->ScreenCenter());
    // A hit on a child counts too, as when a button's caption takes the tap.
    return hit && Within(&hit->gameObject(), object);
}

// Numbers the elements on through all passes and keeps the last match: with the object's graphics
// at 3 and 5, the answer is 5.
long UiSystem::DrawOrder(const GameObject& object) const {
    long index = 0, last = -1;
    for (const CanvasPass& p : passes_)
        for (const CanvasPass::Element& e : p.elements()) {
            if (Within(&e.graphic->gameObject(), object)) last = index;
            ++index;
        }
    return last;
}

}  // namespace engine
