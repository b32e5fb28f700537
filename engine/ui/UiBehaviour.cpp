/*
 * Finds or adds the object's RectTransform, remembers it, and keeps the component registered there
 * from Awake to OnDestroy.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& UiBehaviour::rectTransform() {
    if (RectTransform* r = rect_.TryGet()) return *r;
    RectTransform* found = GetComponent<RectTransform>();
    if (!found) found = &gameObject().AddComponent<RectTransform>();
    rect_ = found;
    return *found;
}

void UiBehaviour::Awake() {
    Register(rectTransform().parts(), true);
    registered_ = true;
}

void UiBehaviour::OnDestroy() {
    if (!registered_) return;
    registered_ = false;
    // Reads the handle instead of calling rectTransform(), which could add a new component during
    // teardown.
    if (RectTransform* r = rect_.TryGet()) Register(r->parts(), false);
}

}  // namespace engine
