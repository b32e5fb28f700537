#pragma once

#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Shows or hides what a scene reference points at: the object itself, or a component's
// object. A reference never set, or to something destroyed, changes nothing.
template <class T>
void SetObjectActive(const engine::Ref<T>& target, bool active) {
    T* t = target.TryGet();
    if (!t) return;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        t->SetActive(active);
    else
        t->gameObject().SetActive(active);
}
