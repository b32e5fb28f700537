/*
 * Passes the three contact callbacks through one filter, Detects, and invokes the matching event
 * for a collider that gets through.
 */
#include "game/common/Trigger.h"

#include <algorithm>

#include "engine/physics/Collider.h"

using namespace engine;

bool Trigger::Detects(Collider& other) const {
    // The root's tag covers colliders nested deep inside a tagged object. The other tags are
    // compared with the collider's own object, so a tag on its parent does not count.
    if (other.transform().root().gameObject().CompareTag(tagToDetect)) return true;
    const GameObject& own = other.gameObject();
    return std::any_of(otherTagsToDetect.begin(), otherTagsToDetect.end(),
                       [&](const std::string& tag) { return own.CompareTag(tag); });
}

void Trigger::OnTriggerEnter(Collider& other) {
    if (Detects(other) && other.gameObject().name() != "Detector") events.onTriggerEnter.Invoke();
}

void Trigger::OnTriggerStay(Collider& other) {
    if (Detects(other)) events.onTriggerStay.Invoke();
}

void Trigger::OnTriggerExit(Collider& other) {
    if (Detects(other)) events.onTriggerExit.Invoke();
}
